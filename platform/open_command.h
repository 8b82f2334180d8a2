// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program the desktop opens a file with, as a program and its arguments, so that the
// caller can start it directly (never through a shell) and wait for it: the default application
// of the file's type (xdg-mime, the application's desktop entry), else xdg-open.
// Thread: any (runs xdg-mime and waits for it, a few seconds at most).
#include <QString>
#include <QStringList>

namespace quillo {

// Program followed by its arguments; empty when the desktop offers nothing.
QStringList DefaultOpenCommand(const QString& FileName);

// The argument list of a desktop entry's Exec value (already unescaped as a desktop string):
// split at blanks, double-quoted arguments taken whole with their \" \` \$ \\ escapes; the field
// codes %f %F %u %U become FileName as one argument (FileName is appended when none is
// present), %% becomes %, and the other field codes are dropped. Empty for a malformed value.
QStringList ExpandDesktopExec(const QString& Exec, const QString& FileName);

} // namespace quillo
