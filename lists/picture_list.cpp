// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/picture_list.h"

#include "album/picture_item.h"
#include "album/pictures.h"
#include "base/exception.h"
#include "base/messagebox.h"
#include "base/one_at_a_time.h"
#include "base/progress.h"
#include "imaging/thumbnail_cache.h"
#include "imaging/thumbnail_scheduler.h"
#include "lists/list_message.h"
#include "lists/lists_log.h"
#include "lists/picture_delegate.h"
#include "lists/picture_list_model.h"
#include "platform/trash.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScrollBar>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace quillo {

namespace {

// One opener serves every list in the process. Being a local static, it is built on first use,
// whatever the order of static initialisation.
TPictureList::ViewerOpener& viewerOpener() {
    static TPictureList::ViewerOpener opener;
    return opener;
}

// Entries beyond this many screens from the visible ones give their thumbnail pixels back.
constexpr int kKeepScreens = 3;
// Below this many entries nothing is released: the thumbnails are cheap to keep.
constexpr int kReleaseFrom = 300;
// Shortest time between two appends for posted WM_PICTURESADDED, in ms.
constexpr int kAppendInterval = 100;
// From a change of the entries on screen to asking for their thumbnails, in ms: a scroll or a
// scan's appends come in bursts, and the entries shown at the end of one are what is asked for.
constexpr int kRequestDelay = 10;

// To the desktop's Trash where the file's file system has one, else for good; the questions
// before say which. A folder is no picture: it is never deleted from a list. Empty when done,
// else the system's reason.
QString deleteFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink()) return {};
    if (file.isDir() && !file.isSymLink()) return QString::fromLocal8Bit(std::strerror(EISDIR));
    const QString reason = TryRemoveToTrash(path);
    if (!reason.isEmpty()) {
        qCWarning(lcLists) << "cannot delete" << path << ":" << reason;
        return reason;
    }
    ForgetThumbnails(path); // the desktop's thumbnails of the file go with it
    return {};
}

} // namespace

TPictureList::TPictureList(QWidget* Owner) : QListView(Owner) {
    FModel = new TPictureListModel(this);
    FDelegate = new TPictureDelegate(this);
    setModel(FModel);
    setItemDelegate(FDelegate);
    setFrameShape(QFrame::NoFrame);
    setViewMode(QListView::IconMode);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWrapping(true);
    setWordWrap(true);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setMouseTracking(true);
    updateGrid();

    FReleaseTimer.setSingleShot(true);
    FReleaseTimer.setInterval(400);
    connect(&FReleaseTimer, &QTimer::timeout, this, &TPictureList::releaseFarThumbnails);
    FAppendTimer.setSingleShot(true);
    connect(&FAppendTimer, &QTimer::timeout, this, &TPictureList::appendAdded);
    FRequestTimer.setSingleShot(true);
    FRequestTimer.setInterval(kRequestDelay);
    connect(&FRequestTimer, &QTimer::timeout, this, &TPictureList::RequestVisibleThumbnails);
    // New entries, or entries that show another picture: the visible ones are asked for. An
    // arrived thumbnail changes nothing to ask for.
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TPictureList::requestSoon);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TPictureList::requestSoon);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TPictureList::requestSoon);
    connect(FModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& Roles) {
                if (Roles != QList<int>{TPictureListModel::ThumbnailRole}) requestSoon();
            });
}

TPictureList::~TPictureList() = default;

// Hands back the previous opener, so a caller can put it back later.
TPictureList::ViewerOpener TPictureList::SetViewerOpener(ViewerOpener Opener) {
    return std::exchange(viewerOpener(), std::move(Opener));
}

void TPictureList::updateGrid() {
    const int textLines = 2;
    const int textHeight = fontMetrics().height() * textLines;
    setGridSize(QSize(FThumbWidth + 2 + 24, FThumbHeight + 2 + textHeight + 10));
    setIconSize(QSize(FThumbWidth + 1, FThumbHeight + 1));
    viewport()->update();
    requestSoon(); // every thumbnail has a new box
}

void TPictureList::SetThumbWidth(int W) {
    if (W == FThumbWidth) return;
    FThumbWidth = W;
    updateGrid();
}

void TPictureList::SetThumbHeight(int H) {
    if (H == FThumbHeight) return;
    FThumbHeight = H;
    updateGrid();
}

void TPictureList::SetPictures(TPictures* P) {
    if (P == FPictures) return;
    FPictures = P;
    if (FModel->rowCount() > 0) {
        // The old rows must go before SyncItems: appending starts at the row count, so rows left
        // over would stand for the new collection's first pictures. With a null collection the
        // list just ends up empty.
        FModel->RemoveAll();
        SyncItems();
    }
}

int TPictureList::ItemCount() const {
    return FModel->rowCount();
}

// The range is that of the collection, not of the rows, so a picture whose row is still to be
// appended is found as well.
TPictureItem* TPictureList::Picture(int Index) const {
    if (!FPictures) return nullptr;
    return Index >= 0 && Index < FPictures->Count() ? FPictures->Items(Index) : nullptr;
}

QList<int> TPictureList::SelectedIndexes() const {
    QList<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        rows << i.row();
    // The selection model gives its indexes in no promised order; ItemIndex relies on the lowest
    // row coming first.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TPictureList::ItemIndex() const {
    const QList<int> rows = SelectedIndexes();
    return rows.isEmpty() ? -1 : rows.first();
}

TPictureItem* TPictureList::SelectedPicture() const {
    const int i = ItemIndex();
    return i < 0 ? nullptr : Picture(i);
}

bool TPictureList::EditCaption(int Index) {
    const QModelIndex i = FModel->index(Index);
    if (!i.isValid()) return false;
    setCurrentIndex(i);
    edit(i);
    // The answer is whether an editor really opened, not merely whether the row exists.
    return state() == QAbstractItemView::EditingState;
}

void TPictureList::ShowViewer(int Index) {
    // Shared by all lists, so a viewer opened from one list also blocks a second one from another.
    static bool open = false;
    if (!viewerOpener()) return;
    TOneAtATime once(open);
    if (!once.Acquired()) return;
    viewerOpener()(this, Index);
}

void TPictureList::DoFinished() {
    if (OnFinished) OnFinished(this);
}

void TPictureList::SyncItems() {
    PicturesAdded();
}

void TPictureList::Changed() {
    if (OnChange) OnChange(this);
}

QString TPictureList::GetInfoTip(int Index) const {
    TPictureItem* p = Picture(Index);
    return p ? p->GetInfoText() : QString();
}

void TPictureList::CaptionEdited(int, QString&) {}

void TPictureList::PicturesAdded() {
    if (!FPictures) return;
    const int first = FModel->rowCount();
    for (int i = first; i < FPictures->Count(); ++i)
        FPictures->Items(i)->AttachToList(this);
    if (FPictures->Count() <= first) return;
    FModel->AppendEntries(FPictures->Count() - first);
    Changed();
}

void TPictureList::appendAdded() {
    // Also called while the timer still runs, when the scan ends; stopping it avoids a second,
    // pointless append. The interval restarts only if rows were added, so an empty round does not
    // delay the next one.
    FAppendTimer.stop();
    const int before = FModel->rowCount();
    PicturesAdded();
    if (FModel->rowCount() > before) FLastAppend.start();
}

// Takes away the rows but leaves the collection alone. If its pictures stay, the next
// PicturesAdded appends them all again from row 0.
void TPictureList::ClearPictures() {
    FModel->RemoveAll();
    Changed();
}

void TPictureList::ThumbnailReady(TPictureItem* Item) {
    QCoreApplication::postEvent(this, new TListMessage(WM_THUMBNAILREADY, Item));
}

void TPictureList::ThumbnailArrived(TPictureItem* Item) {
    if (!Item || !FPictures) return;
    const int index = FPictures->IndexOf(Item);
    FModel->PicturesChanged(index, index, {TPictureListModel::ThumbnailRole});
}

QList<int> TPictureList::VisibleRows() const {
    QList<int> rows;
    if (!isVisible()) return rows;
    const QRect view = viewport()->rect();
    const int count = FModel->rowCount();
    const auto cell = [&](int Row) { return visualRect(FModel->index(Row)); };
    // Cells are laid out in entry order, line after line, so a cell never ends above the one
    // before it; entries not laid out yet (an empty cell) come after all laid-out ones. The first
    // cell not wholly above the view is found by halving.
    int first = 0, end = count;
    while (first < end) {
        const int mid = first + (end - first) / 2;
        const QRect r = cell(mid);
        if (r.isValid() && r.bottom() < view.top())
            first = mid + 1;
        else
            end = mid;
    }
    for (int row = first; row < count; ++row) {
        const QRect r = cell(row);
        if (!r.isValid() || r.top() > view.bottom()) break;
        if (r.intersects(view)) rows << row;
    }
    return rows;
}

void TPictureList::requestSoon() {
    if (!FRequestTimer.isActive()) FRequestTimer.start();
}

void TPictureList::RequestVisibleThumbnails() {
    FRequestTimer.stop();
    const QList<int> rows = VisibleRows();
    if (rows.isEmpty()) return;
    // Asked in entry order: top left first.
    ThumbnailScheduler::instance().BeginPass();
    int firstMade = -1, lastMade = -1;
    for (int row : rows) {
        TPictureItem* p = Picture(row);
        if (!p || !p->RequestThumbnail()) continue;
        if (firstMade < 0) firstMade = row;
        lastMade = row;
    }
    if (firstMade >= 0)
        FModel->PicturesChanged(firstMade, lastMade, {TPictureListModel::ThumbnailRole});
}

void TPictureList::customEvent(QEvent* Event) {
    auto* message = static_cast<TListMessage*>(Event);
    switch (int(Event->type())) {
    case WM_PICTURESADDED:
        // Acknowledged first: pictures added while this runs get a new message. Shortly after an
        // append, the next one waits for the timer, which then appends whatever came meanwhile.
        message->Acknowledge();
        TakeFoundPictures();
        if (FAppendTimer.isActive()) break;
        if (FLastAppend.isValid() && FLastAppend.elapsed() < kAppendInterval)
            FAppendTimer.start(int(kAppendInterval - FLastAppend.elapsed()));
        else
            appendAdded();
        break;
    case WM_CLEARPICTURES:
        FAppendTimer.stop(); // the entries it would append go now anyway
        ClearPictures();
        message->Acknowledge();
        break;
    case WM_PICTURESDONE:
        if (FAppendTimer.isActive()) appendAdded(); // the complete list before the notice
        DoFinished();
        break;
    case WM_THUMBNAILREADY:
        ThumbnailArrived(message->Item);
        break;
    default:
        QListView::customEvent(Event);
    }
}

void TPictureList::RemoveEntry(int Index) {
    if (Index < 0 || Index >= FModel->rowCount() || Index >= FPictures->Count()) {
        FPictures->Delete(Index); // no entry to go with it (a bad index raises)
        return;
    }
    // The entry goes with its picture in one removal, also when the collection's change handler
    // fails after the picture left (an album file that cannot be written): entry i keeps
    // showing picture i.
    FModel->RemoveEntry(Index, [&] { FPictures->Delete(Index); });
}

void TPictureList::DeletePicture(int Index, bool Confirm) {
    TPictureItem* p = Picture(Index);
    if (!p) return;
    if (Confirm &&
        ShowMessageBox((HasTrash(p->FileName())
                            ? tr("This will move the file \"%1\" to the Trash. Continue?")
                            : tr("This will remove the file \"%1\". Continue?"))
                           .arg(p->Caption()),
                       TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    if (const QString why = deleteFile(p->FileName()); !why.isEmpty()) {
        ShowMessageBox(tr("Error deleting \"%1\".").arg(p->Caption()) + QLatin1Char(' ') + why,
                       TMsgKind::mkWarning);
        return;
    }
    RemoveEntry(Index);
    Changed();
}

void TPictureList::DeleteSelected(bool Confirm, bool WithProgress) {
    const QList<int> selected = SelectedIndexes();
    if (selected.isEmpty()) return;
    if (selected.size() == 1) {
        DeletePicture(selected.first(), Confirm);
        return;
    }
    const int total = int(selected.size());
    const TPictureItem* first = Picture(selected.first());
    if (Confirm && ShowMessageBox((first && HasTrash(first->FileName())
                                       ? tr("This will move %1 selected files to the Trash. "
                                            "Continue?")
                                       : tr("This will remove %1 selected files. Continue?"))
                                      .arg(total),
                                  TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    int done = 0;
    int failed = 0;
    QString firstFailed, firstWhy;
    // After the progress has gone: one message for the files that stayed.
    const auto report = qScopeGuard([&] {
        if (failed == 0 || std::uncaught_exceptions() > 0) return;
        ShowMessageBox(tr("%1 of %2 files could not be deleted. Error deleting \"%3\". %4")
                           .arg(failed)
                           .arg(total)
                           .arg(firstFailed, firstWhy),
                       TMsgKind::mkWarning);
    });
    if (WithProgress) ShowProgress(tr("Removing pictures..."), false);
    setUpdatesEnabled(false);
    // Also when a progress call throws (the user stopped): the list repaints and reports.
    const auto restore = qScopeGuard([&] {
        setUpdatesEnabled(true);
        if (WithProgress) HideProgress();
        Changed();
    });
    int i = 0;
    while (i < FModel->rowCount()) {
        if (!selectionModel()->isSelected(FModel->index(i))) {
            ++i;
            continue;
        }
        TPictureItem* p = Picture(i);
        SetProgressText(tr("Removing \"%1\"").arg(p ? p->Caption() : QString()));
        ++done;
        const QString why = p ? deleteFile(p->FileName()) : QString();
        if (p && why.isEmpty()) {
            RemoveEntry(i);
        } else {
            if (p && failed++ == 0) {
                firstFailed = p->Caption();
                firstWhy = why;
            }
            ++i;
        }
        SetProgress(done * 100 / total);
    }
}

// Far thumbnails go 400 ms after scrolling starts, and again every 400 ms while it goes on: a
// long fast scroll (cached thumbnails come at hundreds a second) must not hold them all.
void TPictureList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    if (!FReleaseTimer.isActive()) FReleaseTimer.start();
    requestSoon();
}

void TPictureList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (!FReleaseTimer.isActive()) FReleaseTimer.start();
    requestSoon();
}

void TPictureList::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    requestSoon();
}

void TPictureList::releaseFarThumbnails() {
    const int rows = FModel->rowCount();
    if (rows < kReleaseFrom || !FPictures) return;
    const int keep = viewport()->height() * kKeepScreens;
    // Entry rectangles are relative to the viewport, with negative positions above it. A viewport
    // 600 high keeps three screens each way, about -1800 to 2400; an entry starting at 2500 gives
    // its pixels back.
    const QRect near = viewport()->rect().adjusted(0, -keep, 0, keep);
    for (int i = 0; i < rows; ++i) {
        if (visualRect(FModel->index(i)).intersects(near)) continue;
        if (TPictureItem* p = Picture(i)) p->ReleaseThumbnail();
    }
}

} // namespace quillo
