// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-alone routines the whole program shares: paths, files, the name check, temporary files,
// platform detection. None keeps state. Paths use '/'; "trailing backslash" means a trailing '/'.
// The desktop services (wallpaper, file type registration, password protection, folder chooser)
// live in platform/.
#include "base/datetime.h"

#include <QString>

namespace quillo {

// Empty stays empty; a path ending in '/' is returned unchanged; otherwise '/' is appended.
QString AddBackslash(const QString& Path);

// Deletes a folder with all its files and subfolders, hidden ones included. Read-only files are
// made writable first. Links are never followed: a link to a folder, be it Path itself or an
// entry inside it, is removed as a link and its target stays untouched. Stops at the first
// failure and returns false, leaving the rest in place.
bool DeleteFolderTree(const QString& Path);

// Size in bytes of the first file matching FileName (wildcards '*' and '?' allowed in the name
// part); 0 when none. Files above 2 GiB wrap as a 32-bit signed value would.
qint32 GetFileSize32(const QString& FileName);

// Last-write time of the first matching file; the current time when none.
TDateTime GetFileDate(const QString& FileName);

// The album title and keyword check: true when empty, starting or ending with a space, holding a
// character below U+0020, '/' or '\\'.
bool HasInvalidChars(const QString& Text);

// The platform's temporary folder with a trailing separator.
QString GetTempFolder();

// Creates a new, uniquely named empty file "$$$XXXXXX.tmp" in GetTempFolder() and returns its
// path without extension; callers add their own extension. The placeholder file stays.
QString MakeTempFileName();

// 6 ("any other platform") here.
int GetWindowsKind();

// The sockets layer is always there on this platform.
bool IsSocketsAvailable();

} // namespace quillo
