// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the build's web addresses (globals.h) in the user's default browser. The opener is
// replaceable so that tests see the address instead of starting a browser.
// Thread: UI thread only.
#include <QString>
#include <functional>

namespace quillo {

// Hands Url to the desktop's handler for web addresses; failures are not reported (the desktop
// shows its own error when no browser is configured).
void OpenWebAddress(const QString& Url);

// Installs an opener and returns the previous one; an empty opener restores the desktop's.
using OpenWebAddressHook = std::function<void(const QString& Url)>;
OpenWebAddressHook SetOpenWebAddressHook(OpenWebAddressHook Hook);

} // namespace quillo
