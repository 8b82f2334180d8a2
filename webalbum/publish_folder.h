// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a web album goes: the folder the publishing wizard proposes, the folder made from one
// the user browsed to, the refusal of folders that would write into a template, and the album
// whose web album a folder already holds. Every album gets a folder of its own, named after
// its title, so that publishing one album never silently replaces another's web album.
// A title becomes a folder name only after SafeFolderName. Thread: any (pure text and
// file-system queries).
#include <QString>

namespace quillo {

// Name as one folder name: separators and control characters become '_', surrounding blanks
// and leading dots go, and what is left is cut to 100 characters; "Web Album" when nothing is
// left (empty, blanks only, "..", "/").
QString SafeFolderName(const QString& Name);

// The user's documents folder (AppFolder when the desktop names none), "Web Albums/", the safe
// album title and '/'.
QString ProposedWebAlbumFolder(const QString& AlbumTitle);
// The same under an explicit documents folder (tests, the command line).
QString ProposedWebAlbumFolder(const QString& Documents, const QString& AlbumTitle);
// The folder chosen with "Browse...", '/', the safe album title and '/'.
QString BrowsedWebAlbumFolder(const QString& Chosen, const QString& AlbumTitle);

// The album named by the record of Folder when that is not Album (titles compared without
// letter case); empty when the folder holds no record, Album's own web album or one whose
// album is unknown.
QString OtherAlbumInFolder(const QString& Folder, const QString& Album);
// The question asked before a web album of Album replaces Other's in Folder.
QString ReplaceWebAlbumQuestion(const QString& Folder, const QString& Other, const QString& Album);

// True when Folder is Parent or lies below it, compared after resolving symbolic links of the
// parts that exist (the rest need not exist yet).
bool IsSameOrInsideFolder(const QString& Folder, const QString& Parent);

// Throws Exception when Folder is, or lies inside, TemplatesRoot or TemplateFolder: the
// generator copies the template's files into its output and would otherwise overwrite them.
void CheckWebAlbumFolder(const QString& Folder, const QString& TemplatesRoot,
                         const QString& TemplateFolder);

} // namespace quillo
