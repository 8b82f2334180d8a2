#pragma once
// The folder explorer's scanning thread: one per explorer, alive for the explorer's whole life.
// It waits for a scan request, then clears the explorer's list, walks the folder (optionally its
// subtree) and appends a TImageItem for every matching file to the explorer's collection.
//
// Threads: StartScan, Abort, SetExtensions, SetMask and Stop are called on the UI thread; run()
// is the worker. The request (folder, recursion, mask, extensions) is handed over under a lock
// and copied by the worker when a scan starts. The collection is shared with the UI thread:
// every Add and the Clear happen under CollectionLock(), which the UI holds while it reads it.
// The worker only posts to the explorer's window (WM_CLEARPICTURES, WM_PICTURESADDED, at most
// one waiting, WM_PICTURESDONE). Before freeing the old items it waits until the window has
// handled the clear message and every added message, so the window never shows a freed item.
// After Stop nothing more is posted; Done() turns true as the worker's last act.
#include <QEvent>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <atomic>

namespace quillo {

class TPictures;

class TSearchThread : public QThread {
public:
    // Explorer receives the messages; Pictures is filled. Neither is owned; both must outlive
    // the thread's run (the owner calls Stop and waits for Done before freeing them).
    TSearchThread(QObject* Explorer, TPictures* Pictures);
    ~TSearchThread() override;

    void StartScan(const QString& Folder, bool Recursive);
    void Abort();
    void SetExtensions(const QString& List);
    void SetMask(const QString& Mask);
    void Stop() { FStop = true; }
    bool Done() const { return FDone; }
    bool Scanning() const { return FScanning; }

    QMutex* CollectionLock() { return &FCollectionLock; }

    // Pause before each item is added (20 ms); benchmarks may shorten it.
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

    void clearList();
    void scan(const QString& Folder, const Request& request);
    void post(QEvent::Type type, std::atomic<bool>* pending);
    bool cancelled() const { return FStop || FAbort; }

    QObject* const FExplorer;
    TPictures* const FPictures;
    QMutex FRequestLock; // guards FRequestData
    Request FRequestData;
    QMutex FCollectionLock;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FDone{false};
    std::atomic<bool> FRequest{false};
    std::atomic<bool> FScanning{false};
    std::atomic<bool> FAbort{false};
    std::atomic<bool> FAddedWaiting{false};
    std::atomic<bool> FClearWaiting{false};
    std::atomic<int> FItemPause{20};
};

} // namespace quillo
