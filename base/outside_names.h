// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names from outside (the command line, folders) that are not valid UTF-8, such as
// "bad\xff\xfename.jpg" written by an old program or another system. The toolkit turns every
// name into text and cannot turn that text back into the same bytes, so it could never open
// such a file. The file is reached through an alias instead: a symbolic link in a private folder
// of this process (removed when the process ends), named by the decoded text (a replacement
// character for each byte that is not UTF-8; the extension kept), pointing at the real bytes.
// Everything else sees an ordinary path: the picture can be read, added and converted.
//
// Thread: any; the alias folder is made once, aliases are made under a lock.
#include <QByteArray>
#include <QFileInfoList>
#include <QString>

namespace quillo {

bool IsUtf8(const QByteArray& Bytes);

// The path to use for RawPath: its text when it is valid UTF-8, an alias when it names an
// existing file or folder, else the decoded text (which then fails as a missing file would, or
// as a name with a replacement character is refused).
QString PathFromOutside(const QByteArray& RawPath);

// The entries of Folder but "." and "..", unsorted, as QDir::entryInfoList lists them, except
// that an entry whose name is not UTF-8 comes as its alias (a symbolic link, so a folder so named
// is not descended into by scans that skip links).
QFileInfoList FolderEntries(const QString& Folder);

// The bytes of the file system's own name of Entry: an alias's target, else the path encoded.
QByteArray RawPathOf(const QFileInfo& Entry);
// Whether the file system entry behind Entry (an alias's target, or Entry itself, links not
// followed) is a regular file.
bool IsRegularEntry(const QFileInfo& Entry);

} // namespace quillo
