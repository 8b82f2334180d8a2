// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scanner and options the user chose last, kept for the next scan in the per-user registry
// file beside the settings (key <RegistryBase>\Scanner: "Device", "Resolution", "Mode"), the
// way a scanner library remembers its default source.
// Thread: UI thread (or the command line's main thread).
#include "capture/scan_types.h"

namespace quillo {

// What was stored; empty fields when nothing was.
TScanRequest LoadScanChoice();
// Stores Device, Resolution and Mode of Choice (the area is chosen anew each time).
void SaveScanChoice(const TScanRequest& Choice);

} // namespace quillo
