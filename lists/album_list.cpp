// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/album_list.h"

#include "album/album.h"
#include "album/album_watcher.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/messagebox.h"
#include "lists/album_delegate.h"
#include "lists/album_list_model.h"

#include <QHeaderView>
#include <QScrollBar>

namespace quillo {

// Shows a collection's albums as rows and keeps the rows, the selection and the file watcher in
// step with it. SetAlbums installs two callbacks: a change of the collection leads to
// RefreshAlbums, which refills the model, and a change of one album to AlbumUpdated, which patches
// its row. Edits travel the other way, from the model's setData through AlbumEdited to the album.
// Row numbers follow the model's order, so albums are matched to rows by pointer.
TAlbumList::TAlbumList(QWidget* Owner) : QTreeView(Owner) {
    FModel = new TAlbumListModel(this);
    FWatcher = new TAlbumWatcher(this);
    FDelegate = new TAlbumDelegate(this);
    setModel(FModel);
    setItemDelegate(FDelegate);
    setFrameShape(QFrame::NoFrame);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setIconSize(QSize(16, 16));
    setMouseTracking(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    header()->setStretchLastSection(false);
    FitColumn();
}

TAlbumList::~TAlbumList() {
    // The collection may live on: it must not call into a list that is gone.
    if (FAlbums) {
        FAlbums->SetOnChange(nullptr);
        FAlbums->SetOnAlbumChange(nullptr);
    }
    FWatcher->Follow(nullptr);
}

// The old collection's callbacks go first: they capture this list and would keep refreshing it for
// a collection it no longer shows.
void TAlbumList::SetAlbums(TAlbums* Albums) {
    if (Albums == FAlbums) return;
    if (FAlbums) {
        FAlbums->SetOnChange(nullptr);
        FAlbums->SetOnAlbumChange(nullptr);
    }
    FAlbums = Albums;
    if (FAlbums) {
        FAlbums->SetOnChange([this](TAlbums*) { RefreshAlbums(); });
        FAlbums->SetOnAlbumChange(
            [this](TAlbums* sender, TAlbum* album) { AlbumUpdated(sender, album); });
    }
    RefreshAlbums();
}

void TAlbumList::RefreshAlbums() {
    if (!parentWidget()) return;
    // Read before Rebuild, because the model reset drops the current index and the selection.
    int remembered = ItemIndex();
    std::vector<TAlbum*> albums;
    if (FAlbums)
        for (int i = 0; i < FAlbums->Count(); ++i)
            albums.push_back(FAlbums->Items(i));
    FModel->Rebuild(albums);
    FWatcher->Follow(FAlbums);
    if (remembered >= 0 && FModel->rowCount() > 0) {
        // The position is kept, not the album: with row 4 of five selected and one album deleted,
        // row 3 is selected next.
        remembered = qMin(remembered, FModel->rowCount() - 1);
        const QModelIndex i = FModel->index(remembered);
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    }
}

void TAlbumList::AlbumUpdated(TAlbums* Albums, TAlbum* Album) {
    // An album without a row gives -1 and skips only the renaming; the watcher, the repaint and
    // OnAlbumChange still follow.
    const int row = FModel->RowOf(Album);
    if (row >= 0) FModel->SetCaption(row, Album->Title());
    FWatcher->Follow(FAlbums); // a new title is a new album file
    viewport()->update();      // a damaged album is drawn apart
    if (OnAlbumChange) OnAlbumChange(Albums, Album);
}

int TAlbumList::ItemCount() const {
    return FModel->rowCount();
}

// The current row counts only while it is selected; otherwise the first selected row is taken, and
// -1 means none.
int TAlbumList::ItemIndex() const {
    if (!selectionModel()) return -1;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current)) return current.row();
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

TAlbum* TAlbumList::SelectedAlbum() const {
    // With nothing selected, -1 fails the model's range check and comes back as null.
    return FModel->Album(ItemIndex());
}

void TAlbumList::SelectAlbum(TAlbum* Album) {
    const int row = FModel->RowOf(Album);
    if (row < 0) return;
    const QModelIndex i = FModel->index(row);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                             QItemSelectionModel::Rows);
    scrollTo(i, QAbstractItemView::EnsureVisible);
}

void TAlbumList::AddAlbum(TAlbum* Album) {
    FAlbums->Add(Album);
    // Finds the album only if the collection's change event has already rebuilt the rows during
    // Add; otherwise nothing is selected.
    SelectAlbum(Album);
}

void TAlbumList::DeleteAlbum(int Index) {
    TAlbum* album = FModel->Album(Index);
    if (!album || !FAlbums) return;
    // Index is a row in title order, so the album is looked up again for its place in the
    // collection: row 0 may be item 3 there.
    FAlbums->Delete(FAlbums->IndexOf(album));
}

int TAlbumList::IndexOfAlbum(const TAlbum* Album) const {
    return FModel->RowOf(Album);
}

TAlbum* TAlbumList::AlbumAt(int Index) const {
    return FModel->Album(Index);
}

QString TAlbumList::GetInfoTip(const TAlbum* Album) const {
    if (!Album) return QString();
    // Damage comes before the description, which is then left out.
    if (Album->Damaged()) return Album->Title() + QStringLiteral("\r\n\r\n") + Album->DamageText();
    if (Album->Description().isEmpty()) return Album->Title();
    return Album->Title() + QStringLiteral("\r\n\r\n") + Album->Description();
}

void TAlbumList::AlbumEdited(TAlbum* Album, QString& NewCaption) {
    const QString old = FModel->Caption(FModel->RowOf(Album));
    if (!Album || NewCaption == old) return;
    try {
        Album->SetTitle(NewCaption);
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkWarning);
        // The model's setData writes this value into the row, so a refused title disappears from
        // the list.
        NewCaption = old;
    }
}

void TAlbumList::FitColumn() {
    // Room for the scroll bar is always taken off: a viewport of 300 with a bar of 16 gives a
    // column of 283. qMax keeps a very narrow list from asking for a negative width.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setColumnWidth(0, qMax(0, viewport()->width() - scrollBar - 1));
}

void TAlbumList::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    FitColumn();
}

} // namespace quillo
