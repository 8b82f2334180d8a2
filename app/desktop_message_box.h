// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's message-box hook: a real top-most box titled ProgramName with the
// kind's icon and buttons. A silent start shows nothing: boxes go to standard error, OK boxes
// answer OK and questions No. When the environment variable QUILLO_MESSAGE_LOG names a file,
// no box is shown either and each one is appended to that file as "<kind>\t<text>" (texts with
// line breaks keep them escaped as "\n"), with the same answers; outside checks read it.
// Thread: UI thread only.
namespace quillo {
void InstallDesktopMessageBoxes(bool Silent);
} // namespace quillo
