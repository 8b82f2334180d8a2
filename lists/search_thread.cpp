#include "lists/search_thread.h"

#include "base/helper.h"
#include "lists/image_item.h"
#include "lists/list_message.h"
#include "lists/mask_match.h"
#include "lists/pictures.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>

namespace quillo {

TSearchThread::TSearchThread(QObject* Explorer, TPictures* Pictures)
    : FExplorer(Explorer), FPictures(Pictures) {}

TSearchThread::~TSearchThread() {
    Stop();
    wait();
}

void TSearchThread::StartScan(const QString& Folder, bool Recursive) {
    QMutexLocker lock(&FRequestLock);
    FRequestData.Folder = Folder;
    FRequestData.Recursive = Recursive;
    FRequest = true;
}

void TSearchThread::Abort() {
    if (FScanning) FAbort = true;
}

void TSearchThread::SetExtensions(const QString& List) {
    QMutexLocker lock(&FRequestLock);
    FRequestData.Extensions = SplitExtensions(List);
}

void TSearchThread::SetMask(const QString& Mask) {
    QMutexLocker lock(&FRequestLock);
    FRequestData.Mask = Mask;
}

void TSearchThread::post(QEvent::Type type, std::atomic<bool>* pending) {
    if (pending) pending->store(true);
    QCoreApplication::postEvent(FExplorer, new TListMessage(type, nullptr, pending));
}

void TSearchThread::run() {
    while (!FStop) {
        while (!FRequest && !FStop)
            msleep(10);
        if (FRequest && !FStop) {
            try {
                Request request;
                {
                    QMutexLocker lock(&FRequestLock);
                    request = FRequestData;
                    FAbort = false;
                    FRequest = false;
                }
                FScanning = true;
                clearList();
                scan(request.Folder, request);
            } catch (...) {
                // An invalid mask or any other failure ends this scan only.
            }
            FScanning = false;
            if (!FStop) post(WM_PICTURESDONE, nullptr);
        }
        if (!FStop) msleep(10);
    }
    FDone = true;
}

void TSearchThread::clearList() {
    post(WM_CLEARPICTURES, &FClearWaiting);
    while ((FClearWaiting || FAddedWaiting) && !FStop)
        msleep(10);
    if (FStop) return; // the window may still show the items: the owner frees them
    QMutexLocker lock(&FCollectionLock);
    FPictures->Clear();
}

void TSearchThread::scan(const QString& Folder, const Request& request) {
    const QString folder = AddBackslash(Folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (!cancelled() && it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (info.isDir()) {
            // Linked folders are not followed, so a link to an ancestor cannot loop.
            if (request.Recursive && !name.startsWith(QLatin1Char('.')) && !info.isSymLink())
                scan(folder + name + QLatin1Char('/'), request);
            continue;
        }
        if (!MatchesPictureMask(name, request.Mask, request.Extensions)) continue;
        msleep(static_cast<unsigned long>(FItemPause.load()));
        {
            QMutexLocker lock(&FCollectionLock);
            FPictures->Add(new TImageItem(folder + name));
        }
        if (!FAddedWaiting.exchange(true)) post(WM_PICTURESADDED, &FAddedWaiting);
    }
}

} // namespace quillo
