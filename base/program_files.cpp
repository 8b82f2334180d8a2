// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/program_files.h"

#include "base/helper.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

namespace quillo {

namespace {

// Finds the folder that holds the program's files by looking first beside the program and then in
// the data folder at a fixed relative path from it; either Templates or help is enough to accept a
// folder. Both candidates are made absolute, cleaned and given a closing slash, so names can be
// appended directly and two folders compared as text.
bool holdsProgramFiles(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("Templates")).isDir() ||
           QFileInfo(folder + QStringLiteral("help")).isDir();
}

QString ownFolder(const QString& ProgramFolder) {
    return AddBackslash(QDir::cleanPath(QDir(ProgramFolder).absolutePath()));
}

QString installedFolder(const QString& ProgramFolder) {
    // cleanPath folds the ".." parts as text: with a relative path of "../share/quillo",
    // "/usr/bin/" gives "/usr/share/quillo/".
    return AddBackslash(
        QDir::cleanPath(ownFolder(ProgramFolder) + QStringLiteral(QUILLO_DATA_FROM_BIN)));
}

} // namespace

QString ProgramFilesFolder(const QString& ProgramFolder) {
    const QString own = ownFolder(ProgramFolder);
    if (holdsProgramFiles(own)) return own;
    const QString installed = installedFolder(ProgramFolder);
    return holdsProgramFiles(installed) ? installed : own;
}

bool IsInstalledProgram(const QString& ProgramFolder) {
    // A program whose files are found in neither place gets its own folder back and so counts as
    // not installed.
    return ProgramFilesFolder(ProgramFolder) != ownFolder(ProgramFolder);
}

} // namespace quillo
