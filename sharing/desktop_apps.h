#pragma once
// The applications of this desktop, as the program chooser lists them: the XDG desktop entries
// ("applications/" under $XDG_DATA_HOME and each of $XDG_DATA_DIRS, earlier folders winning
// for the same desktop file id). Entries that are hidden (NoDisplay, Hidden), not of type
// Application, or whose program cannot be found are left out; so is a second entry for a
// program path already listed. Thread: any (reads files only).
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

// The folders searched, in order of precedence.
QStringList DesktopApplicationFolders();

// The listed applications of Folders (all of DesktopApplicationFolders() by default), in the
// order of the folders and, within one, of the file names; one per program path. Relative
// programs are looked up in PATH.
std::vector<TDesktopApp> ReadDesktopApps(const QStringList& Folders = DesktopApplicationFolders());

} // namespace quillo
