#include "lists/load_picture_thread.h"

#include "Source/resources.h"
#include "imaging/decode_pool.h"
#include "imaging/thumbnail.h"
#include "lists/picture_item.h"
#include "lists/thumbnail_target.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>

namespace quillo {

std::atomic<int> TLoadPictureThread::LoaderCount{0};

namespace {

std::atomic<int> g_peak{0};

// Requests come in bursts, one per repaint of a list. A later burst (what is on screen now) goes
// before earlier ones; within a burst the order of drawing (top left first) is kept.
int burstPriority() {
    static QElapsedTimer sinceLast;
    static int burst = 0;
    if (!sinceLast.isValid() || sinceLast.elapsed() > 30) ++burst;
    sinceLast.start();
    return burst;
}

// Marks a job ended when the pool drops it without running it.
struct EndOnDrop {
    std::shared_ptr<TLoadPictureThread> loader;
    std::function<void()> markEnded;
    ~EndOnDrop() { markEnded(); }
};

QImage failureThumbnail(QSize box) {
    QImage image(box, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(QPoint((box.width() - 32) / 2, (box.height() - 32) / 2), LoadImageResource(3001));
    return image;
}

} // namespace

int TLoadPictureThread::PeakLoaderCount() {
    return g_peak.load();
}

void TLoadPictureThread::ResetPeakLoaderCount() {
    g_peak = LoaderCount.load();
}

TLoadPictureThread::TLoadPictureThread(TPictureItem* Item, TThumbnailTarget* List, QSize Box,
                                       int Generation)
    : FItem(Item), FList(List), FFileName(Item->FileName()), FBox(Box), FGeneration(Generation) {}

std::shared_ptr<TLoadPictureThread>
TLoadPictureThread::Start(TPictureItem* Item, TThumbnailTarget* List, QSize Box, int Generation) {
    auto loader = std::make_shared<TLoadPictureThread>(Item, List, Box, Generation);
    auto guard = std::make_shared<EndOnDrop>();
    guard->loader = loader;
    guard->markEnded = [raw = loader.get()] { raw->MarkEnded(); };
    DecodePool::instance().submit([guard] { guard->loader->Execute(); }, burstPriority());
    return loader;
}

void TLoadPictureThread::MarkEnded() {
    QMutexLocker lock(&FLock);
    FRunning = false;
    FEnded = true;
    FEndedCondition.wakeAll();
}

void TLoadPictureThread::CancelAndWait() {
    QMutexLocker lock(&FLock);
    FCancelled = true;
    while (FRunning)
        FEndedCondition.wait(&FLock);
}

void TLoadPictureThread::Execute() {
    {
        QMutexLocker lock(&FLock);
        if (FCancelled || FEnded) return;
        FRunning = true;
    }

    const int now = ++LoaderCount;
    for (int peak = g_peak.load(); now > peak && !g_peak.compare_exchange_weak(peak, now);) {
    }
    ThumbnailResult result;
    const bool boxed = FBox.width() > 0 && FBox.height() > 0;
    if (boxed) {
        result = LoadThumbnail(FFileName, FBox.width(), FBox.height());
    } else {
        // An item outside any list has no thumbnail: only its pixel size is wanted.
        QImageReader reader(FFileName);
        result.ImageSize = reader.size();
        result.Ok = result.ImageSize.isValid() &&
                    !FFileName.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
    }
    --LoaderCount;

    QImage thumbnail;
    if (boxed)
        thumbnail = result.Ok ? result.Boxed(FBox.width(), FBox.height()) : failureThumbnail(FBox);
    FItem->FinishLoad(FGeneration, thumbnail, result.Ok ? result.ImageSize : QSize());
    if (FList) TThumbnailTarget::PostThumbnailReady(FList, FItem);
    MarkEnded();
}

} // namespace quillo
