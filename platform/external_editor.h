// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Editing a picture in another program: the program chosen in the settings
// ("UseExternalEditor", "ExternalEditor") with the file as its one argument, else the program
// the desktop opens the file's type with. Started directly (never through a shell) and waited
// for; meanwhile Block takes no input but still repaints.
// Thread: UI thread only.
#include <QString>

class QWidget;

namespace quillo {

// True when the editor started (and has ended); false when nothing could be started.
bool LaunchEditor(const QString& FileName, QWidget* Block);

} // namespace quillo
