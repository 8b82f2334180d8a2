// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files dropped on an album from another program (a file manager's text/uri-list): which of them
// the album takes, and adding them.
// Thread: UI thread only (adding copies files behind the progress window).
#include <QList>
#include <QStringList>
#include <QUrl>

namespace quillo {

class TAlbum;

struct TDroppedFiles {
    QStringList Pictures; // local files named as pictures (PictureExtensions), in the order given
    QStringList Folders;  // local folders: their pictures, as "Create Album from this Folder" takes
    QStringList Refused;  // anything else: other files, missing files, remote addresses
    // True when the drop brings at least one picture or folder.
    bool Accepted() const { return !Pictures.isEmpty() || !Folders.isEmpty(); }
};

TDroppedFiles SortDroppedFiles(const QList<QUrl>& Urls);

// Copies the pictures into Album (the album file is written once, captions are the file names
// without extension), then the pictures of each folder and its subfolders in name order.
// Returns the files that were refused or could not be copied, for the message.
QStringList AddDroppedFiles(TAlbum& Album, const TDroppedFiles& Files);

// The message for files an album did not take: one line "Cannot copy "FILE" into the album."
// per file; empty when there are none.
QString DroppedFilesMessage(const QStringList& NotAdded);

} // namespace quillo
