// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder explorer's scanning thread: one per explorer, alive for the explorer's whole life.
// It waits for a scan request, then walks the folder (optionally its subtree) and hands the
// names of the matching files, in the order found, to the explorer, which makes the items.
//
// Threads: StartScan, Abort, SetExtensions, SetMask, Stop and TakeFound are called on the UI
// thread; run() is the worker. The request (folder, recursion, mask, extensions) is copied by
// the worker when a scan starts. The worker writes nothing but its own hand-over list of found
// names (under its lock) and posts to the explorer's window: WM_CLEARPICTURES when a scan
// starts, WM_PICTURESADDED when names are waiting (at most one such message waits at a time),
// WM_PICTURESDONE when the scan ends. An idle worker waits on a condition, not a poll.
// After Stop nothing more is posted once the thread has finished; the owner then removes what
// is still queued.
#include <QEvent>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

namespace quillo {

class TSearchThread : public QThread {
public:
    // Explorer receives the messages; it must outlive the thread's run (the owner calls Stop and
    // waits for the thread before it goes).
    explicit TSearchThread(QObject* Explorer);
    ~TSearchThread() override;

    void StartScan(const QString& Folder, bool Recursive);
    void Abort();
    void SetExtensions(const QString& List);
    void SetMask(const QString& Mask);
    void Stop();
    bool Scanning() const { return FScanning; }

    // The names found by scan number Scan (the count of WM_CLEARPICTURES posted so far) since
    // the last call; empty when the names waiting belong to a later scan.
    QStringList TakeFound(quint64 Scan);

    // Pause before each found file is handed over (20 ms); benchmarks may shorten it.
    void SetItemPause(int Msecs) { FItemPause = Msecs; }

protected:
    void run() override;

private:
    struct Request {
        QString Folder;
        bool Recursive = false;
        QStringList Extensions;
        QString Mask;
    };

    void scan(const QString& Folder, const Request& request);
    void pause();
    void post(QEvent::Type type, std::atomic<bool>* pending);
    bool cancelled() const { return FStop || FAbort; }

    QObject* const FExplorer;
    QMutex FLock; // guards FRequestData, FRequest, FScan and FFound
    QWaitCondition FWake;
    Request FRequestData;
    bool FRequest = false;
    quint64 FScan = 0;
    QStringList FFound;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FScanning{false};
    std::atomic<bool> FAbort{false};
    std::atomic<bool> FAddedWaiting{false};
    std::atomic<int> FItemPause{20};
};

} // namespace quillo
