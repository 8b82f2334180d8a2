// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Editing a picture in another program: the program chosen in the settings
// ("UseExternalEditor", "ExternalEditor") with the file as its one argument, else the program
// the desktop opens the file's type with. Started directly (never through a shell); the call
// returns once it runs, and Block takes no input (it still repaints) until the editor ends.
// Thread: UI thread only; Ended runs there, from the event loop.
#include <QString>
#include <functional>

class QWidget;

namespace quillo {

// True when the editor started; false when nothing could be started (Ended is not called then).
// When the editor has ended, Block is enabled again and Ended is called; not when Block has
// gone meanwhile.
bool LaunchEditor(const QString& FileName, QWidget* Block, std::function<void()> Ended = {});

} // namespace quillo
