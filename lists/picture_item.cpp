/*
 * Keeps a picture's thumbnail and pixel size and obtains them on demand. GetThumbnail fits the
 * image to the list's box, starts or touches a loader and returns what is there; FinishLoad later
 * stores the result from the worker. FLoadGeneration links the two: each invalidation raises it,
 * so a result begun under an older number is dropped. FThumbLock is not recursive, so a method
 * holding it must not call another that takes it.
 */
#include "lists/picture_item.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QThread>

#include "Source/resources.h"
#include "imaging/thumbnail.h"
#include "lists/load_picture_thread.h"
#include "lists/thumbnail_target.h"

namespace quillo {

TPictureItem::TPictureItem(const QString& FileName)
    : FFileName(FileName), FCaption(FileName.mid(FileName.lastIndexOf(QLatin1Char('/')) + 1)) {}

TPictureItem::~TPictureItem() {
    // The loader holds a plain pointer to this item, so a running job must end before the members
    // go.
    if (FLoader) FLoader->CancelAndWait();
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
    if (FLoaded) return;
    if (FList && !TThumbnailTarget::Alive(FList)) FList = nullptr;
    if (FList) {
        // Shown in a list: the list's loader decodes it; poll until it has ended.
        GetThumbnail();
        while (!FLoaded) {
            QThread::msleep(10);
            // A loader can end without setting FLoaded, when its generation went stale or its job
            // was dropped; asking again starts a new one, or this loop would not end.
            if (!Loading()) GetThumbnail();
        }
        return;
    }
    const QSize size = PictureSize(FFileName); // upright, as the picture is shown
    if (size.isValid()) {
        FImageWidth = size.width();
        FImageHeight = size.height();
    }
    // Set even when no size could be read, so the header is not read again on each call; the size
    // then keeps its earlier value, initially 0.
    FLoaded = true;
}

bool TPictureItem::RenameTo(const QString& NewPath) {
    // Like a platform file move: an existing target is never replaced.
    if (QFileInfo::exists(NewPath) || !QFile::rename(FFileName, NewPath)) return false;
    // The contents are the same, so the thumbnail and size stay valid and no reload is marked.
    FFileName = NewPath;
    return true;
}

void TPictureItem::InvalidateLoad() {
    QMutexLocker lock(&FThumbLock);
    // Number and flag change under one lock, so FinishLoad cannot set FLoaded for the old number
    // in between.
    ++FLoadGeneration;
    FLoaded = false;
}

bool TPictureItem::Loading() const {
    return FLoader && !FLoader->Ended();
}

QImage TPictureItem::GetThumbnail() {
    if (FList && !TThumbnailTarget::Alive(FList)) FList = nullptr; // the list is gone
    if (FList) {
        const QSize box(FList->ThumbWidth(), FList->ThumbHeight());
        bool resized = false;
        {
            QMutexLocker lock(&FThumbLock);
            // A released or never built thumbnail is 0 x 0, so it takes this path just like a
            // changed box size.
            if (FThumbnail.size() != box) {
                FThumbnail = QImage(box, QImage::Format_RGB32);
                FThumbWidth = box.width();
                FThumbHeight = box.height();
                resized = true;
            }
        }
        // Done after the lock is released, because these three calls take it themselves. White
        // goes first, as a new QImage holds undefined pixels.
        if (resized) {
            ClearThumbnail();
            InvalidateLoad();
            DrawLoadingMark();
        }
    }
    if (!FLoaded) {
        if (FLoader && FLoader->Ended()) FLoader.reset();
        if (!FLoader) {
            int generation;
            QSize box;
            {
                QMutexLocker lock(&FThumbLock);
                generation = FLoadGeneration;
                // Without a list this is normally 0 x 0, which tells the loader to read only the
                // pixel size.
                box = FThumbnail.size();
            }
            FLoader = TLoadPictureThread::Start(this, FList, box, generation);
        } else {
            FLoader->Touch(); // drawn again: it moves up to this paint's place
        }
    }
    QMutexLocker lock(&FThumbLock);
    return FThumbnail;
}

void TPictureItem::Reload() {
    DrawLoadingMark();
    InvalidateLoad();
    GetThumbnail();
}

void TPictureItem::AttachToList(TThumbnailTarget* List) {
    if (List == FList) return;
    FList = List;
    FThumbWidth = List ? List->ThumbWidth() : 0;
    FThumbHeight = List ? List->ThumbHeight() : 0;
    // The old pixels stay until the next GetThumbnail, which rebuilds them if the new box differs.
    InvalidateLoad();
}

void TPictureItem::ClearThumbnail() {
    QMutexLocker lock(&FThumbLock);
    FThumbnail.fill(Qt::white);
}

void TPictureItem::DrawLoadingMark() {
    QMutexLocker lock(&FThumbLock);
    if (FThumbnail.isNull()) return;
    QPainter p(&FThumbnail);
    p.drawImage(QPoint((FThumbnail.width() - 32) / 2, (FThumbnail.height() - 32) / 2),
                LoadImageResource(3002));
}

void TPictureItem::ReleaseThumbnail() {
    // This covers a loader still waiting in the queue as well as one that is decoding.
    if (Loading()) return;
    QMutexLocker lock(&FThumbLock);
    FThumbnail = QImage();
    ++FLoadGeneration;
    FLoaded = false;
}

void TPictureItem::FinishLoad(int Generation, const QImage& Thumbnail, QSize ImageSize) {
    QMutexLocker lock(&FThumbLock);
    if (Generation != FLoadGeneration) return;
    // An image of another size than the present box is not stored, so the thumbnail keeps the size
    // GetThumbnail gave it.
    if (!Thumbnail.isNull() && Thumbnail.size() == FThumbnail.size()) FThumbnail = Thumbnail;
    if (ImageSize.isValid()) {
        FImageWidth = ImageSize.width();
        FImageHeight = ImageSize.height();
    }
    // Set last, since WaitLoaded polls this flag without the lock and the size is read right after
    // it.
    FLoaded = true;
}

} // namespace quillo
