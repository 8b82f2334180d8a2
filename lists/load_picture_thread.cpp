#include "lists/load_picture_thread.h"

#include "Source/resources.h"
#include "imaging/decode_pool.h"
#include "imaging/thumbnail.h"
#include "lists/picture_item.h"
#include "lists/thumbnail_target.h"

#include <QPainter>
#include <vector>

namespace quillo {

std::atomic<int> TLoadPictureThread::LoaderCount{0};

namespace {

std::atomic<int> g_peak{0};

// Drops one waiting loader when the pool drops its job without running it, so that no loader
// waits forever without a job.
struct JobSlot {
    bool Ran = false;
    ~JobSlot();
};

QImage failureThumbnail(QSize box) {
    QImage image(box, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(QPoint((box.width() - 32) / 2, (box.height() - 32) / 2), LoadImageResource(3001));
    return image;
}

} // namespace

// The loaders waiting for a worker. Every queued loader has one pool job, but a job runs
// whichever waiting loader comes first when the job starts, so there are always at least as many
// jobs as waiting loaders. First: drawn in the latest paint, then drawn earlier in that paint.
struct LoaderQueue {
    static LoaderQueue& instance() {
        // Never destroyed: the pool may drop jobs while the process ends.
        static auto* queue = new LoaderQueue;
        return *queue;
    }

    void stamp(TLoadPictureThread* loader) {
        QMutexLocker lock(&Lock);
        loader->FPaint = Paint;
        loader->FOrder = ++Order;
    }
    void push(std::shared_ptr<TLoadPictureThread> loader) {
        stamp(loader.get());
        QMutexLocker lock(&Lock);
        Waiting.push_back(std::move(loader));
    }
    void beginPaint() {
        QMutexLocker lock(&Lock);
        ++Paint;
    }
    // Takes out the loader to run first, or (Last) the one that would run last.
    std::shared_ptr<TLoadPictureThread> take(bool Last) {
        QMutexLocker lock(&Lock);
        if (Waiting.empty()) return {};
        const auto before = [Last](const TLoadPictureThread& a, const TLoadPictureThread& b) {
            const bool first = a.FPaint != b.FPaint ? a.FPaint > b.FPaint : a.FOrder < b.FOrder;
            return Last ? !first : first;
        };
        auto best = Waiting.begin();
        for (auto i = best + 1; i != Waiting.end(); ++i)
            if (before(**i, **best)) best = i;
        std::shared_ptr<TLoadPictureThread> result = std::move(*best);
        *best = std::move(Waiting.back());
        Waiting.pop_back();
        return result;
    }
    // A job was dropped: the loader that would run last ends without running.
    void dropOne() {
        if (std::shared_ptr<TLoadPictureThread> loader = take(true)) loader->MarkEnded();
    }
    bool remove(TLoadPictureThread* loader) {
        QMutexLocker lock(&Lock);
        for (auto i = Waiting.begin(); i != Waiting.end(); ++i) {
            if (i->get() != loader) continue;
            *i = std::move(Waiting.back());
            Waiting.pop_back();
            return true;
        }
        return false;
    }

    QMutex Lock;
    std::vector<std::shared_ptr<TLoadPictureThread>> Waiting;
    quint64 Paint = 0;
    quint64 Order = 0;
};

namespace {
JobSlot::~JobSlot() {
    if (!Ran) LoaderQueue::instance().dropOne();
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
    LoaderQueue::instance().push(loader);
    DecodePool::instance().submit([slot = std::make_shared<JobSlot>()] {
        slot->Ran = true;
        while (std::shared_ptr<TLoadPictureThread> next = LoaderQueue::instance().take(false))
            if (next->Execute()) break;
    });
    return loader;
}

void TLoadPictureThread::Touch() {
    LoaderQueue::instance().stamp(this);
}

void TLoadPictureThread::BeginPaint() {
    LoaderQueue::instance().beginPaint();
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
    // Still waiting: it leaves the queue and never runs. (The caller holds a reference.)
    if (!FRunning && !FEnded && LoaderQueue::instance().remove(this)) {
        FEnded = true;
        FEndedCondition.wakeAll();
    }
    while (FRunning)
        FEndedCondition.wait(&FLock);
}

bool TLoadPictureThread::Execute() {
    {
        QMutexLocker lock(&FLock);
        if (FCancelled || FEnded) {
            FEnded = true;
            FEndedCondition.wakeAll();
            return false;
        }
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
        result.ImageSize = PictureSize(FFileName);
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
    return true;
}

} // namespace quillo
