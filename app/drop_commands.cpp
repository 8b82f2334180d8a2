// SPDX-License-Identifier: GPL-3.0-or-later
// TDropCommands: drag and drop between the picture lists and the album list.
#include "app/drop_commands.h"

#include "album/album.h"
#include "album/dropped_files.h"
#include "album/picture_item.h"
#include "album/pictures.h"
#include "base/messagebox.h"
#include "base/progress.h"
#include "lists/album_list.h"
#include "lists/picture_list.h"
#include "lists/picture_list_model.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <vector>

namespace quillo {

TDropCommands::TDropCommands(TDropCommandTargets Targets) : F(std::move(Targets)) {}

TPictureList* TDropCommands::SourcePictureList(QObject* Source) const {
    if (!Source) return nullptr;
    for (TPictureList* list : {F.Explorer(), F.AlbumViewer(), F.SearchResults()})
        if (list && Source == list) return list;
    return nullptr;
}

bool TDropCommands::AlbumListDragOver(QObject* Source, const QPoint& Pos) const {
    TAlbumList* albums = F.AlbumList();
    return SourcePictureList(Source) && albums && albums->indexAt(Pos).isValid();
}

void TDropCommands::AlbumListDragDrop(QObject* Source, const QPoint& Pos) {
    TPictureList* source = SourcePictureList(Source);
    TAlbumList* albums = F.AlbumList();
    if (!source || !albums) return;
    const QModelIndex entry = albums->indexAt(Pos);
    if (!entry.isValid()) return;
    if (TAlbum* album = albums->AlbumAt(entry.row())) AddSelectedToAlbum(source, album);
}

bool TDropCommands::AlbumViewerDragOver(QObject* Source) const {
    TPictureList* source = SourcePictureList(Source);
    if (!source) return false;
    return source == F.AlbumViewer() || F.Album() != nullptr;
}

void TDropCommands::AlbumViewerDragDrop(QObject* Source, const QPoint& Pos) {
    TPictureList* source = SourcePictureList(Source);
    TPictureList* viewer = F.AlbumViewer();
    if (!source || !viewer) return;
    if (source != viewer) {
        if (TAlbum* album = F.Album()) AddSelectedToAlbum(source, album);
        return;
    }

    // Reordering: the selected entries move, in their order, to the entry dropped on.
    QItemSelectionModel* selection = viewer->selectionModel();
    if (!selection || !selection->hasSelection()) return;
    const QModelIndex target = viewer->indexAt(Pos);
    if (!target.isValid() || selection->isSelected(target)) return;

    const int count = viewer->ItemCount();
    // 0: stays, 1: selected and still to move, 2: moved. A mark travels with its entry.
    std::vector<int> marks(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        if (selection->isSelected(viewer->model()->index(i, 0))) marks[size_t(i)] = 1;

    TAlbum* album = F.Album();
    TPictures* pictures = viewer->Pictures();
    if (!pictures) return;
    // The order before the moves, to go back to when the album file cannot be written.
    std::vector<TPictureItem*> before;
    for (int i = 0; i < pictures->Count(); ++i)
        before.push_back(pictures->Items(i));
    viewer->setUpdatesEnabled(false);
    const auto repaint = qScopeGuard([viewer] { viewer->setUpdatesEnabled(true); });

    // The album file is written once, after the last move. When it cannot be written, the
    // pictures go back to the order the file still holds and the command shows the error.
    if (album) album->BeginUpdate();
    try {
        // The first entry goes to the target's place; each further one right after the entry
        // moved before it, so a selection from both sides of the target keeps its order too.
        int last = -1;
        for (;;) {
            int from = -1;
            for (int i = 0; i < count && from < 0; ++i)
                if (marks[size_t(i)] == 1) from = i;
            if (from < 0) break;
            const int to = last < 0 ? target.row() : (from < last ? last : last + 1);
            MovePictureEntry(from, to);
            marks.erase(marks.begin() + from);
            marks.insert(marks.begin() + to, 2);
            last = to;
        }
        if (album) album->EndUpdate();
    } catch (...) {
        if (album && !album->Updating()) album->BeginUpdate();
        for (int i = 0; i < int(before.size()); ++i)
            MovePictureEntry(pictures->IndexOf(before[size_t(i)]), i);
        try {
            if (album) album->EndUpdate(); // the same order as on disk: nothing to lose
        } catch (...) {
            // The same file failing again: the first error, shown by the command, tells it.
        }
        throw;
    }

    QItemSelection moved;
    for (int i = 0; i < count; ++i)
        if (marks[size_t(i)] == 2) {
            const QModelIndex entry = viewer->model()->index(i, 0);
            moved.select(entry, entry);
        }
    selection->select(moved, QItemSelectionModel::ClearAndSelect);
}

bool TDropCommands::FilesDragOver(const QList<QUrl>& Urls) const {
    return SortDroppedFiles(Urls).Accepted();
}

void TDropCommands::DropFiles(const QList<QUrl>& Urls, TAlbum* Album) {
    if (!Album) return;
    const QStringList notAdded = AddDroppedFiles(*Album, SortDroppedFiles(Urls));
    if (!notAdded.isEmpty()) ShowMessageBox(DroppedFilesMessage(notAdded), TMsgKind::mkWarning);
}

void TDropCommands::MovePictureEntry(int From, int To) {
    TPictureList* viewer = F.AlbumViewer();
    if (From == To || !viewer || !viewer->Pictures()) return;
    const int count = viewer->ItemCount();
    if (From < 0 || To < 0 || From >= count || To >= count) return;
    viewer->Pictures()->Move(From, To);
    // Entry i keeps showing picture i: the entries in between show other pictures now.
    viewer->Model()->PicturesChanged(qMin(From, To), qMax(From, To));
}

void TDropCommands::AddSelectedToAlbum(TPictureList* List, TAlbum* Album) {
    if (!List || !Album) return;
    const QList<int> selected = List->SelectedIndexes();
    if (selected.isEmpty()) return;
    // The files to copy are taken first: adding to the album shown may change List's entries.
    QStringList files;
    for (int index : selected)
        if (TPictureItem* picture = List->Picture(index)) files << picture->FileName();
    ProgressGuard progress(QCoreApplication::translate("App", "Copying images..."), false);
    TPictureList* viewer = F.AlbumViewer();
    int done = 0;
    for (const QString& file : files) {
        Album->AddImage(file, QFileInfo(file).completeBaseName());
        if (viewer && viewer->ItemCount() > 0)
            viewer->scrollTo(viewer->model()->index(viewer->ItemCount() - 1, 0));
        ++done;
        SetProgress(done * 100 / int(files.size()));
    }
}

} // namespace quillo
