// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/search_thread.h"

#include "base/exception.h"
#include "base/helper.h"
#include "base/mask_match.h"
#include "base/natural_order.h"
#include "base/outside_names.h"
#include "lists/list_message.h"
#include "lists/lists_log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace quillo {

TSearchThread::TSearchThread(QObject* Explorer) : FExplorer(Explorer) {}

TSearchThread::~TSearchThread() {
    Stop();
    wait();
}

void TSearchThread::StartScan(const QString& Folder, bool Recursive) {
    QMutexLocker lock(&FLock);
    FRequestData.Folder = Folder;
    FRequestData.Recursive = Recursive;
    FRequest = true;
    FWake.wakeAll();
}

void TSearchThread::Abort() {
    if (FScanning) FAbort = true;
}

void TSearchThread::Stop() {
    QMutexLocker lock(&FLock);
    FStop = true;
    FWake.wakeAll();
}

void TSearchThread::SetExtensions(const QString& List) {
    QMutexLocker lock(&FLock);
    FRequestData.Extensions = SplitExtensions(List);
}

void TSearchThread::SetMask(const QString& Mask) {
    QMutexLocker lock(&FLock);
    FRequestData.Mask = Mask;
}

QStringList TSearchThread::TakeFound(quint64 Scan) {
    QMutexLocker lock(&FLock);
    if (Scan != FScan) return {};
    return std::exchange(FFound, {});
}

void TSearchThread::post(QEvent::Type type, std::atomic<bool>* pending) {
    if (pending) pending->store(true);
    QCoreApplication::postEvent(FExplorer, new TListMessage(type, nullptr, pending));
}

void TSearchThread::run() {
    QMutexLocker lock(&FLock);
    for (;;) {
        while (!FRequest && !FStop)
            FWake.wait(&FLock);
        if (FStop) break;
        const Request request = FRequestData;
        FRequest = false;
        FAbort = false;
        // Names of the scan before are dropped: the clear that follows removes its items anyway.
        ++FScan;
        FFound.clear();
        FScanning = true;
        lock.unlock();
        post(WM_CLEARPICTURES, nullptr);
        try {
            scan(request.Folder, request);
        } catch (const Exception& e) {
            // An invalid mask or any other failure ends this scan only.
            qCWarning(lcLists, "folder scan of \"%s\" ended: %s", qPrintable(request.Folder),
                      qPrintable(e.message()));
        } catch (const std::exception& e) {
            qCWarning(lcLists, "folder scan of \"%s\" ended: %s", qPrintable(request.Folder),
                      e.what());
        }
        FScanning = false;
        if (!FStop) post(WM_PICTURESDONE, nullptr);
        lock.relock();
    }
}

void TSearchThread::pause() {
    QMutexLocker lock(&FLock);
    const QDeadlineTimer deadline(FItemPause.load());
    while (!cancelled() && FWake.wait(&FLock, deadline)) {
    }
}

void TSearchThread::scan(const QString& Folder, const Request& request) {
    const QString folder = AddBackslash(Folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    // In name order, numbers by their value (IMG_2 before IMG_10), folders among the files, as
    // users know a folder from their file manager and camera; not as the file system lists it.
    QFileInfoList entries = FolderEntries(folder); // names that are not UTF-8 as aliases
    SortNatural(entries);
    for (const QFileInfo& info : entries) {
        if (cancelled()) return;
        const QString name = info.fileName();
        if (info.isDir()) {
            // Linked folders are not followed, so a link to an ancestor cannot loop.
            if (request.Recursive && !name.startsWith(QLatin1Char('.')) && !info.isSymLink())
                scan(folder + name + QLatin1Char('/'), request);
            continue;
        }
        if (!MatchesPictureMask(name, request.Mask, request.Extensions)) continue;
        pause();
        if (FStop) return;
        {
            QMutexLocker lock(&FLock);
            FFound << (info.isSymLink() ? info.filePath() : folder + name);
        }
        if (!FAddedWaiting.exchange(true)) post(WM_PICTURESADDED, &FAddedWaiting);
    }
}

} // namespace quillo
