// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The applications of this desktop, as the program chooser lists them: the XDG desktop entries
// ("applications/" under $XDG_DATA_HOME and each of $XDG_DATA_DIRS, earlier folders winning
// for the same desktop file id). Entries that are hidden (NoDisplay, Hidden), not of type
// Application, run in a terminal (Terminal=true) or whose program cannot be found are left
// out. One entry per program path: the first that starts the program with nothing but field
// codes (its own entry), else the first. Thread: any (reads files only).
#include <QString>
#include <QStringList>
#include <vector>

namespace quillo {

struct TDesktopApp {
    QString Name; // the entry's Name, localised for the system's locale when it has one
    QString Path; // absolute path of the program
    QString Icon; // icon name of the theme, or an absolute icon file; may be empty
};

// The program of a command line (an Exec value, or a registered open command):
//  - a command starting with a double quote and holding another one: the text between them;
//  - otherwise the text before the first blank (desktop entries separate arguments with blanks
//    and quote a program whose path holds one), then before the first '%' (a field code such
//    as %f or %U glued to it) and before a double quote;
//  - a leading "env" and the VAR=value words after it are skipped, so the program they start
//    is the one found;
//  - surrounding blanks removed. Hyphens and slashes stay: they belong to program names and
//    paths here.
QString ExtractProgramPath(const QString& CommandLine);

// True when an Exec value starts its program with no arguments but field codes (%f %U ...).
bool LaunchesPlainly(const QString& Exec);

// The folders searched, in order of precedence.
QStringList DesktopApplicationFolders();

// The listed applications of Folders (all of DesktopApplicationFolders() by default), in the
// order of the folders and, within one, of the file names; one per program path. Relative
// programs are looked up in PATH.
std::vector<TDesktopApp> ReadDesktopApps(const QStringList& Folders = DesktopApplicationFolders());

} // namespace quillo
