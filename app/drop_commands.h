// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drag and drop in the main window: pictures dragged from the folder list, the album viewer
// list or the search results onto an album in the album list or into the album viewer (copied
// into that album), entries of the album viewer dragged within it (the album's order changes
// with them), and files dragged from other programs. Errors go out as Exception; the window's
// command runner shows them.
// It owns nothing: TDropCommandTargets asks the window for the lists each time, since they come
// and go with the window's start and shutdown.
// Thread: UI thread only.
#include <QList>
#include <QPoint>
#include <QUrl>
#include <functional>

class QObject;

namespace quillo {

class TAlbum;
class TAlbumList;
class TPictureList;

struct TDropCommandTargets {
    std::function<TPictureList*()> Explorer;      // the folder picture list, or null
    std::function<TPictureList*()> AlbumViewer;   // the album viewer's list, or null
    std::function<TPictureList*()> SearchResults; // the search results list, or null
    std::function<TAlbumList*()> AlbumList;       // the album list, or null
    std::function<TAlbum*()> Album;               // the album shown, or null
};

class TDropCommands {
public:
    explicit TDropCommands(TDropCommandTargets Targets);

    // Source is the list the dragged entries come from; Pos is in the target's viewport.
    bool AlbumListDragOver(QObject* Source, const QPoint& Pos) const;
    void AlbumListDragDrop(QObject* Source, const QPoint& Pos);
    bool AlbumViewerDragOver(QObject* Source) const;
    void AlbumViewerDragDrop(QObject* Source, const QPoint& Pos);
    // Files dragged from other programs: taken when at least one is a picture or a folder.
    bool FilesDragOver(const QList<QUrl>& Urls) const;
    // Adds the dropped pictures (and folders' pictures) to Album; names the rest in a warning.
    void DropFiles(const QList<QUrl>& Urls, TAlbum* Album);
    // Moves one entry of the album viewer list, and the album's picture with it.
    void MovePictureEntry(int From, int To);
    // Copies the pictures of List's selected entries into Album, with progress.
    void AddSelectedToAlbum(TPictureList* List, TAlbum* Album);

private:
    // The list Source names among the three picture lists, or null.
    TPictureList* SourcePictureList(QObject* Source) const;

    TDropCommandTargets F;
};

} // namespace quillo
