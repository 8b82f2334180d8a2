// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder chooser: a modal dialog over the active window (every other window of the program
// is blocked while it is open). It opens on Path when that is an existing folder, otherwise on
// RootPath. True with Path set to the chosen folder (no trailing separator) when the user
// confirms; false and Path unchanged on cancel. The chooser cannot be limited to RootPath's tree.
// Thread: UI thread only.
#include <QString>

namespace quillo {

bool BrowseForFolder(const QString& Title, const QString& RootPath, QString& Path);

} // namespace quillo
