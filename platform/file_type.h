// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File type registration the freedesktop way, for the current user:
//   $XDG_DATA_HOME/mime/packages/<type>-<ext>.xml  a shared-mime-info entry "*<ext>"
//   $XDG_DATA_HOME/applications/<type>.desktop      a desktop entry running Command
// then update-mime-database and "xdg-mime default". The type is "application/x-<type>-<ext>"
// (lower case). Files that already hold the same text are not rewritten and the tools are not
// run again, so a registration at every start costs two small reads. Tools that are missing or
// fail are passed over: the routine never reports and never blocks for long.
// Thread: any (it runs child processes and waits for them, a few seconds at most).
#include <QString>

namespace quillo {

// Command is the desktop entry's Exec line, e.g. DesktopExecArgument(program) + " /I:%f".
// IconFile is used when it is an image file; IconIndex is kept for callers and unused here.
// Returns whether the entries are in place.
bool RegisterFileType(const QString& Extension, const QString& TypeName, const QString& Command,
                      int IconIndex, const QString& IconFile);

// A desktop entry $XDG_DATA_HOME/applications/<Name>-pictures.desktop that offers the program
// for the picture types it reads ("Open With"), running Command (an Exec line with %f); it does
// not make the program their default. Returns whether the entry is in place.
bool RegisterPictureViewer(const QString& Name, const QString& Command);

// The per-user registration is for a program run from its build folder (or a folder of its
// own): an installed program's desktop entry, MIME package and icon come with its package.
// True when a program in ProgramFolder is not installed (IsInstalledProgram) and no installed
// desktop entry ApplicationId + ".desktop" exists in the system data folders.
bool RegistersForUser(const QString& ProgramFolder);

// True when applications/<DesktopFileName> exists in a folder of $XDG_DATA_DIRS
// (/usr/local/share:/usr/share when unset); the user's own $XDG_DATA_HOME is not looked at.
bool InstalledDesktopEntryExists(const QString& DesktopFileName);

// The MIME type name RegisterFileType registers.
QString FileTypeMimeName(const QString& Extension, const QString& TypeName);

// One argument of an Exec line, quoted by the desktop entry rules when it needs it.
QString DesktopExecArgument(const QString& Argument);

} // namespace quillo
