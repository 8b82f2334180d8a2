#pragma once
// Where a web album goes: the folder the publishing wizard proposes, the folder made from one
// the user browsed to, and the refusal of folders that would write into a template.
// A template's Name comes from a file anyone may ship, so it becomes a folder name only after
// SafeFolderName. Thread: any (pure text and file-system queries).
#include <QString>

namespace quillo {

// Name as one folder name: separators and control characters become '_', surrounding blanks
// and leading dots go, and what is left is cut to 100 characters; "Web Album" when nothing is
// left (empty, blanks only, "..", "/").
QString SafeFolderName(const QString& Name);

// The user's documents folder (AppFolder when the desktop names none), "Web Albums/", the safe
// template name and '/'.
QString ProposedWebAlbumFolder(const QString& TemplateName);
// The same under an explicit documents folder (tests, the command line).
QString ProposedWebAlbumFolder(const QString& Documents, const QString& TemplateName);
// The folder chosen with "Browse...", '/', the safe template name and '/'.
QString BrowsedWebAlbumFolder(const QString& Chosen, const QString& TemplateName);

// True when Folder is Parent or lies below it, compared after resolving symbolic links of the
// parts that exist (the rest need not exist yet).
bool IsSameOrInsideFolder(const QString& Folder, const QString& Parent);

// Throws Exception when Folder is, or lies inside, TemplatesRoot or TemplateFolder: the
// generator copies the template's files into its output and would otherwise overwrite them.
void CheckWebAlbumFolder(const QString& Folder, const QString& TemplatesRoot,
                         const QString& TemplateFolder);

} // namespace quillo
