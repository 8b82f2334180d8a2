// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's own files (Templates/, help/) are. Both programs ask this once, through
// InitPaths(), which stores the answer in AppFolder.
//   - A program in a build folder (or unpacked into a folder of its own) has them beside it.
//   - An installed program has them under its prefix: <prefix>/bin/quillo finds
//     <prefix>/share/quillo/ (the path relative to the executable comes from the build).
// Thread: any; reads the file system only.
#include "version.h"

#include <QString>

namespace quillo {

// The reverse-DNS application id: the installed desktop entry and MIME package are
// ApplicationId + ".desktop" and ".xml", the icon is named ApplicationId, and so is the
// AppStream component.
inline const QString ApplicationId = QStringLiteral(QUILLO_APP_ID);

// The folder holding the program's files for a program in ProgramFolder, ending in '/':
// ProgramFolder itself when Templates/ or help/ is there, else the installed data folder when
// they are there, else ProgramFolder (a program without its files still starts).
QString ProgramFilesFolder(const QString& ProgramFolder);

// True when the files of a program in ProgramFolder come from the installed data folder.
bool IsInstalledProgram(const QString& ProgramFolder);

} // namespace quillo
