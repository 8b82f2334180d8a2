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

namespace quillo {

namespace {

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

// To the desktop's Trash where the file's file system has one, else for good; the questions
// before say which. A folder is no picture: it is never deleted from a list.
bool deleteFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink()) return true;
    if (file.isDir() && !file.isSymLink()) return false;
    try {
        RemoveToTrash(path);
    } catch (const Exception& e) {
        qCWarning(lcLists) << e.message();
        return false;
    }
    ForgetThumbnails(path); // the desktop's thumbnails of the file go with it
    return true;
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
}

TPictureList::~TPictureList() = default;

TPictureList::ViewerOpener TPictureList::SetViewerOpener(ViewerOpener Opener) {
    return std::exchange(viewerOpener(), std::move(Opener));
}

void TPictureList::updateGrid() {
    const int textLines = 2;
    const int textHeight = fontMetrics().height() * textLines;
    setGridSize(QSize(FThumbWidth + 2 + 24, FThumbHeight + 2 + textHeight + 10));
    setIconSize(QSize(FThumbWidth + 1, FThumbHeight + 1));
    viewport()->update();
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
        FModel->RemoveAll();
        SyncItems();
    }
}

int TPictureList::ItemCount() const {
    return FModel->rowCount();
}

TPictureItem* TPictureList::Picture(int Index) const {
    if (!FPictures) return nullptr;
    return Index >= 0 && Index < FPictures->Count() ? FPictures->Items(Index) : nullptr;
}

QList<int> TPictureList::SelectedIndexes() const {
    QList<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        rows << i.row();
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
    return state() == QAbstractItemView::EditingState;
}

void TPictureList::ShowViewer(int Index) {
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
    QStringList captions;
    for (int i = FModel->rowCount(); i < FPictures->Count(); ++i) {
        TPictureItem* p = FPictures->Items(i);
        p->AttachToList(this);
        captions << p->Caption();
    }
    if (captions.isEmpty()) return;
    FModel->AppendEntries(captions);
    Changed();
}

void TPictureList::appendAdded() {
    FAppendTimer.stop();
    const int before = FModel->rowCount();
    PicturesAdded();
    if (FModel->rowCount() > before) FLastAppend.start();
}

void TPictureList::ClearPictures() {
    FModel->RemoveAll();
    Changed();
}

void TPictureList::ThumbnailReady(TPictureItem* Item) {
    QCoreApplication::postEvent(this, new TListMessage(WM_THUMBNAILREADY, Item));
}

void TPictureList::RepaintPicture(TPictureItem* Item) {
    if (!Item || !FPictures) return;
    const int index = FPictures->IndexOf(Item);
    if (index < 0 || index >= FModel->rowCount()) return;
    viewport()->update(visualRect(FModel->index(index)));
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
        RepaintPicture(message->Item);
        break;
    default:
        QListView::customEvent(Event);
    }
}

void TPictureList::RemoveEntry(int Index) {
    // The entry goes with its picture also when the collection's change handler fails after
    // the picture left (an album file that cannot be written): entry i keeps showing picture i.
    const int before = FPictures->Count();
    const auto inStep = qScopeGuard([&] {
        if (FPictures->Count() < before) FModel->RemoveEntry(Index);
    });
    FPictures->Delete(Index);
}

void TPictureList::DeletePicture(int Index, bool Confirm) {
    TPictureItem* p = Picture(Index);
    if (!p) return;
    if (Confirm &&
        ShowMessageBox(
            (HasTrash(p->FileName())
                 ? QStringLiteral("This will move the file \"%1\" to the Trash. Continue?")
                 : QStringLiteral("This will remove the file \"%1\". Continue?"))
                .arg(p->Caption()),
            TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    if (!deleteFile(p->FileName())) {
        ShowMessageBox(QStringLiteral("Error deleting \"%1\".").arg(p->Caption()),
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
    if (Confirm &&
        ShowMessageBox((first && HasTrash(first->FileName())
                            ? QStringLiteral("This will move %1 selected files to the Trash. "
                                             "Continue?")
                            : QStringLiteral("This will remove %1 selected files. Continue?"))
                           .arg(total),
                       TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    int done = 0;
    if (WithProgress) ShowProgress(QStringLiteral("Removing pictures..."), false);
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
        SetProgressText(QStringLiteral("Removing \"%1\"").arg(p ? p->Caption() : QString()));
        ++done;
        if (p && deleteFile(p->FileName()))
            RemoveEntry(i);
        else
            ++i;
        SetProgress(done * 100 / total);
    }
}

void TPictureList::paintEvent(QPaintEvent* Event) {
    // Thumbnails asked for in this paint are on screen: they load before all that wait.
    ThumbnailScheduler::instance().BeginPaint();
    QListView::paintEvent(Event);
}

// Far thumbnails go 400 ms after scrolling starts, and again every 400 ms while it goes on: a
// long fast scroll (cached thumbnails come at hundreds a second) must not hold them all.
void TPictureList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    if (!FReleaseTimer.isActive()) FReleaseTimer.start();
}

void TPictureList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (!FReleaseTimer.isActive()) FReleaseTimer.start();
}

void TPictureList::releaseFarThumbnails() {
    const int rows = FModel->rowCount();
    if (rows < kReleaseFrom || !FPictures) return;
    const int keep = viewport()->height() * kKeepScreens;
    const QRect near = viewport()->rect().adjusted(0, -keep, 0, keep);
    for (int i = 0; i < rows; ++i) {
        if (visualRect(FModel->index(i)).intersects(near)) continue;
        if (TPictureItem* p = Picture(i)) p->ReleaseThumbnail();
    }
}

} // namespace quillo
