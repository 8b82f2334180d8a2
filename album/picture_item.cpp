// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/picture_item.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtMath>

#include "Source/resources.h"
#include "imaging/thumbnail_cache.h"

namespace quillo {

// Keeps a picture's path, caption, pixel size and thumbnail, and requests decodes from the shared
// scheduler. RequestThumbnail sizes the image for the attached list and schedules the work;
// FinishLoad later stores the result and notifies the list. FLoad is the ticket of the current
// request, FLoaded says that no decode is due, and FSizeRead that only the size is known. Changes
// that make a result outdated go through InvalidateLoad, which resets all three.
TPictureItem::TPictureItem(const QString& FileName)
    : FFileName(FileName), FCaption(FileName.mid(FileName.lastIndexOf(QLatin1Char('/')) + 1)) {}

TPictureItem::~TPictureItem() {
    // The scheduled callback captures this, so it must not run after the item is gone.
    if (FLoad) ThumbnailScheduler::instance().Cancel(*FLoad);
}

void TPictureItem::SetCaption(const QString& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Changed();
}

void TPictureItem::Changed() {
    if (FOnChange) FOnChange(this);
}

QString TPictureItem::GetInfoText() {
    return QString();
}

void TPictureItem::SetFileName(const QString& NewPath) {
    if (NewPath == FFileName) return;
    FFileName = NewPath;
    // A pending request still carries the old path.
    InvalidateLoad();
}

int TPictureItem::ImageWidth() {
    WaitLoaded();
    return FImageWidth;
}

int TPictureItem::ImageHeight() {
    WaitLoaded();
    return FImageHeight;
}

void TPictureItem::WaitLoaded() {
    if (FLoaded || FSizeRead) return;
    const QSize size = ReadPictureSize(FFileName);
    if (size.isValid()) {
        FImageWidth = size.width();
        FImageHeight = size.height();
    }
    // The flag is set even when the header gave no valid size, so an unreadable file is not opened
    // again on each size query.
    if (List())
        FSizeRead = true; // the thumbnail still comes from the list's decode
    else
        FLoaded = true;
}

bool TPictureItem::RenameTo(const QString& NewPath) {
    // Like a platform file move: an existing target is never replaced.
    if (QFileInfo::exists(NewPath) || !QFile::rename(FFileName, NewPath)) return false;
    MoveThumbnails(FFileName, NewPath); // the desktop's thumbnails follow the file
    FFileName = NewPath;
    return true;
}

TThumbnailTarget* TPictureItem::List() const {
    // The handle guards a pointer to the list, not the list itself: locking it shows whether the
    // list still exists but does not keep it alive.
    const std::shared_ptr<TThumbnailTarget* const> list = FList.lock();
    return list ? *list : nullptr;
}

void TPictureItem::InvalidateLoad() {
    if (FLoad) ThumbnailScheduler::instance().Cancel(*FLoad);
    FLoad.reset();
    FLoaded = false;
    FSizeRead = false;
}

bool TPictureItem::Loading() const {
    return FLoad && FLoad->pending();
}

QImage TPictureItem::GetThumbnail() {
    RequestThumbnail();
    return FThumbnail;
}

bool TPictureItem::RequestThumbnail() {
    bool made = false;
    if (TThumbnailTarget* list = List()) {
        const qreal ratio = list->ThumbPixelRatio();
        // Rounded up to whole device pixels: a 100 x 75 box at ratio 1.25 gives 125 x 94.
        const QSize box(qCeil(list->ThumbWidth() * ratio), qCeil(list->ThumbHeight() * ratio));
        if (FThumbnail.size() != box || FThumbnail.devicePixelRatio() != ratio) {
            FThumbnail = QImage(box, QImage::Format_RGB32);
            FThumbnail.setDevicePixelRatio(ratio);
            FThumbWidth = list->ThumbWidth();
            FThumbHeight = list->ThumbHeight();
            // A new QImage has uninitialized pixels, so it is filled before the mark is drawn over
            // it.
            ClearThumbnail();
            // Drops a request for the old box size and clears FLoaded, so that the block below
            // schedules a new one.
            InvalidateLoad();
            DrawLoadingMark();
            made = true;
        }
    }
    if (!FLoaded) {
        ThumbnailScheduler& scheduler = ThumbnailScheduler::instance();
        if (Loading())
            scheduler.Touch(*FLoad); // asked again: it moves up to the latest pass's place
        else
            FLoad = scheduler.Schedule(
                {FFileName, FThumbnail.size(), SharedThumbnailCache(),
                 FThumbnail.devicePixelRatio()},
                [this](const ThumbnailOutcome& Outcome) { FinishLoad(Outcome); });
    }
    return made;
}

void TPictureItem::FinishLoad(const ThumbnailOutcome& Outcome) {
    // Reset first, so Loading() is already false when the list is told.
    FLoad.reset();
    // A failed decode or one of another size leaves the present image in place; the item still
    // counts as loaded and is not retried by itself.
    if (!Outcome.Thumbnail.isNull() && Outcome.Thumbnail.size() == FThumbnail.size() &&
        Outcome.Thumbnail.devicePixelRatio() == FThumbnail.devicePixelRatio())
        FThumbnail = Outcome.Thumbnail;
    if (Outcome.ImageSize.isValid()) {
        FImageWidth = Outcome.ImageSize.width();
        FImageHeight = Outcome.ImageSize.height();
    }
    FLoaded = true;
    if (TThumbnailTarget* list = List()) list->ThumbnailReady(this);
}

void TPictureItem::Reload() {
    DrawLoadingMark();
    // Must come before GetThumbnail, which requests nothing while FLoaded is set.
    InvalidateLoad();
    GetThumbnail();
}

void TPictureItem::AttachToList(TThumbnailTarget* List) {
    if (List == this->List()) return;
    FList = List ? List->Handle() : std::weak_ptr<TThumbnailTarget* const>();
    FThumbWidth = List ? List->ThumbWidth() : 0;
    FThumbHeight = List ? List->ThumbHeight() : 0;
    InvalidateLoad();
}

void TPictureItem::ClearThumbnail() {
    FThumbnail.fill(Qt::white);
}

void TPictureItem::DrawLoadingMark() {
    if (FThumbnail.isNull()) return;
    const QSizeF size = FThumbnail.deviceIndependentSize(); // the mark is 32 x 32 box pixels
    QPainter p(&FThumbnail);
    // Positions are in box pixels, not device pixels: for a 100 x 75 box the mark starts at (34,
    // 21).
    p.drawImage(QPointF(int(size.width() - 32) / 2, int(size.height() - 32) / 2),
                LoadImageResource(TResource::ThumbnailLoading, FThumbnail.devicePixelRatio()));
}

void TPictureItem::ReleaseThumbnail() {
    // FinishLoad accepts only an image of FThumbnail's size; with the pixels freed, the running
    // decode's result would be dropped and the item marked loaded.
    if (Loading()) return;
    FThumbnail = QImage();
    FLoaded = false;
    FSizeRead = false;
}

} // namespace quillo
