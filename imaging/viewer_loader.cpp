// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/viewer_loader.h"

#include "imaging/decode_pool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <condition_variable>
#include <mutex>

namespace quillo {

// One decode's result, written once by its worker.
struct TViewerLoader::Slot {
    std::mutex Lock;
    std::condition_variable Finished;
    bool Done = false;
    QSize FullSize;
    // Set even when the read failed, so once Done it is non-null and HasImage tells success from
    // failure.
    std::shared_ptr<TRGBImage> Picture;
};

namespace {

bool looksLikeJpeg(const QString& FileName) {
    const QString ext = QFileInfo(FileName).suffix().toLower();
    return ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") ||
           ext == QLatin1String("jpe");
}

} // namespace

TViewerLoader::TViewerLoader(QObject* Parent) : QObject(Parent) {}

TViewerLoader::~TViewerLoader() = default;

std::shared_ptr<TViewerLoader::Slot> TViewerLoader::start(const QString& FileName, QSize Box,
                                                          int Priority) {
    // The worker shares ownership of the slot, so it still has a valid place to write after Retain
    // or the destructor drops the entry.
    auto slot = std::make_shared<Slot>();
    DecodePool::instance().submit(
        [slot, FileName, Box, guard = QPointer<TViewerLoader>(this)] {
            auto picture = std::make_shared<TRGBImage>();
            QSize full;
            // An empty Box selects the whole picture. When that read fails, the size stays invalid
            // and the picture empty, but the slot is still marked Done so that waiters wake.
            if (Box.isEmpty()) {
                if (picture->LoadFromFile(FileName)) full = {picture->Width(), picture->Height()};
            } else {
                picture->LoadFittedFromFile(FileName, Box.width(), Box.height(), &full);
            }
            {
                // Picture and size are stored under the same lock as Done, so a reader that sees
                // Done sees both.
                std::lock_guard lock(slot->Lock);
                slot->Picture = std::move(picture);
                slot->FullSize = full;
                slot->Done = true;
            }
            slot->Finished.notify_all();
            // Queued to the application object because the loader may be gone by then. The guard
            // is tested on the UI thread, where the loader is also destroyed, so it cannot vanish
            // between test and call.
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app,
                    [guard, FileName] {
                        if (guard && guard->OnReady) guard->OnReady(FileName);
                    },
                    Qt::QueuedConnection);
        },
        Priority);
    return slot;
}

void TViewerLoader::Request(const QString& FileName, QSize Box, bool Full, int Priority) {
    if (FileName.isEmpty()) return;
    // Creates the entry when missing. A non-null slot means already asked, so a repeated request
    // changes neither its box nor its priority, and a failed decode is not retried while its slot
    // stays.
    Entry& e = FEntries[FileName];
    // The preview goes one priority above the full picture: with Priority 4 it is submitted at 5
    // and the full decode at 4.
    if (!e.Preview && !Box.isEmpty() && looksLikeJpeg(FileName))
        e.Preview = start(FileName, Box, Priority + 1);
    if (Full && !e.Full) e.Full = start(FileName, QSize(), Priority);
}

std::shared_ptr<const TRGBImage> TViewerLoader::Preview(const QString& FileName,
                                                        QSize* FullSize) const {
    auto it = FEntries.find(FileName);
    if (it == FEntries.end() || !it->second.Preview) return nullptr;
    Slot& s = *it->second.Preview;
    std::lock_guard lock(s.Lock);
    // Still running and unreadable both give nullptr here.
    if (!s.Done || !s.Picture || !s.Picture->HasImage()) return nullptr;
    if (FullSize) *FullSize = s.FullSize;
    return s.Picture;
}

void TViewerLoader::WaitPreview(const QString& FileName) {
    auto it = FEntries.find(FileName);
    if (it == FEntries.end() || !it->second.Preview) return;
    std::shared_ptr<Slot> slot = it->second.Preview;
    std::unique_lock lock(slot->Lock);
    // Blocking the UI thread cannot deadlock: the worker sets Done itself, without the event loop.
    // OnReady for this decode still arrives later.
    slot->Finished.wait(lock, [&] { return slot->Done; });
}

bool TViewerLoader::FullDone(const QString& FileName) const {
    auto it = FEntries.find(FileName);
    if (it == FEntries.end() || !it->second.Full) return false;
    std::lock_guard lock(it->second.Full->Lock);
    return it->second.Full->Done;
}

TRGBImage TViewerLoader::TakeFull(const QString& FileName) {
    TRGBImage out;
    auto it = FEntries.find(FileName);
    if (it == FEntries.end() || !it->second.Full) {
        out.LoadFromFile(FileName);
        return out;
    }
    // Taking the slot out of the entry makes FullDone false again, and a later Request with Full
    // starts a new decode.
    std::shared_ptr<Slot> slot = std::exchange(it->second.Full, nullptr);
    std::unique_lock lock(slot->Lock);
    slot->Finished.wait(lock, [&] { return slot->Done; });
    if (slot->Picture) out = std::move(*slot->Picture);
    return out;
}

void TViewerLoader::Retain(const QStringList& FileNames) {
    for (auto it = FEntries.begin(); it != FEntries.end();) {
        if (FileNames.contains(it->first))
            ++it;
        else
            it = FEntries.erase(it);
    }
}

} // namespace quillo
