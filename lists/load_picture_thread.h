#pragma once
// The thumbnail loader of one picture item: a job on the process-wide pool of two decode
// workers (imaging/decode_pool.h), so at most two pictures decode at once. Waiting loaders are
// chosen when a worker becomes free, not when they were queued: those drawn in the latest paint
// of a list start first (those entries are on screen), in the order they were drawn (top left
// first); entries scrolled away wait behind them.
//
// Threads: Start, Touch, Ended, BeginPaint and CancelAndWait on the UI thread (CancelAndWait
// also from whichever thread frees the item); the job runs on a worker. Everything the job needs
// (file name, box size, list) is copied in at Start. While running, the job writes the item's pixel
// size, its thumbnail (under the thumbnail lock) and its loaded flag, then posts WM_THUMBNAILREADY
// to the list. A cancelled job that has not started never touches the item; the item's destructor
// waits for a job that is running.
#include <QMutex>
#include <QSize>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <memory>

namespace quillo {

class TPictureItem;
class TThumbnailTarget;

class TLoadPictureThread : public std::enable_shared_from_this<TLoadPictureThread> {
public:
    // Number of loaders decoding right now, process-wide.
    static std::atomic<int> LoaderCount;
    // The highest LoaderCount seen since the last reset (for checks of the limit).
    static int PeakLoaderCount();
    static void ResetPeakLoaderCount();

    // Queues a load of Item into a box of Box (empty box: only the pixel size is read).
    // Generation is the item's load generation; a result for an older one is dropped.
    static std::shared_ptr<TLoadPictureThread> Start(TPictureItem* Item, TThumbnailTarget* List,
                                                     QSize Box, int Generation);

    // True once the job has run to its end, or was dropped without running.
    bool Ended() const { return FEnded.load(); }
    // The job will not start any more; returns when a running job has ended.
    void CancelAndWait();
    // The item was drawn again: a loader still waiting moves to the latest paint's place.
    void Touch();
    // A list starts painting: loaders drawn from now on go before all that wait.
    static void BeginPaint();

    TLoadPictureThread(TPictureItem* Item, TThumbnailTarget* List, QSize Box, int Generation);

private:
    friend struct LoaderQueue;
    // Runs the load unless the loader was cancelled or has ended; false when it did not run.
    bool Execute();
    void MarkEnded();

    TPictureItem* const FItem;
    TThumbnailTarget* const FList;
    const QString FFileName;
    const QSize FBox;
    const int FGeneration;
    QMutex FLock;
    QWaitCondition FEndedCondition;
    bool FRunning = false;
    bool FCancelled = false;
    std::atomic<bool> FEnded{false};
    // The place in the waiting queue (guarded by the queue's lock): the paint that drew the item
    // last, and the drawing order within it.
    quint64 FPaint = 0;
    quint64 FOrder = 0;
};

} // namespace quillo
