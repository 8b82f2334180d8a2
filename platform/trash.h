// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's Trash (the freedesktop.org Trash standard, as QFile::moveToTrash keeps
// it): the home Trash ($XDG_DATA_HOME/Trash) for files on the file system of the user's home
// folder, a ".Trash/<uid>" or ".Trash-<uid>" folder at the top of another file system. A file
// goes into a Trash by a rename, so only a Trash on the file's own file system can take it.
// Thread: any.
#include <QString>

namespace quillo {

// True when Path (a file or a folder that exists) can be moved to a Trash of its file system;
// the questions before a delete say which way the file goes.
bool HasTrash(const QString& Path);

// Moves Path (a file, or a folder with everything in it) to the Trash when its file system has
// one, else deletes it for good (a folder tree without following links). A missing Path is
// no failure. Throws Exception "Cannot delete "<path>". <the system's reason>" on failure; the
// file is then where it was (a folder tree may be partly deleted when it had no Trash).
void RemoveToTrash(const QString& Path);
// The same without the exception: empty when done, else the system's reason alone.
QString TryRemoveToTrash(const QString& Path);

} // namespace quillo
