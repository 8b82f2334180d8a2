// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/filter_batch.h"

#include "base/exception.h"
#include "imaging/decode_pool.h"
#include "imaging/edit_trail.h"
#include "imaging/image_codecs.h"
#include "imaging/imaging_log.h"
#include "imaging/picture_pages.h"
#include "imaging/picture_save.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace quillo {

// Applies one filter to picture files in place and hands back each outcome by index. Start queues
// one job per file on DecodePool; a job runs FilterPictureFile without holding the lock, stores
// its outcome under it, then wakes Wait and the destructor, which sleep on one condition variable.
// The state sits in Shared, owned jointly by the batch and its jobs, so a job that starts after
// the batch is gone still finds Cancelled set and returns.
FilterFileResult FilterPictureFile(const QString& Key, const QString& FileName) {
    if (PicturePageCount(FileName) > 1) return FilterFileResult::SeveralPages;
    TRGBImage image;
    if (!image.LoadFromFile(FileName)) return FilterFileResult::Unreadable;
    ApplyImageFilter(image, Key);
    if (TRGBImage::FormatOf(FileName) == TImageFormat::None) return FilterFileResult::Unsupported;
    TEditTrail trail = TEditTrail::Start(FileName).Then(TEditKind::Other);
    return SaveEditedPicture(image, FileName, trail) ? FilterFileResult::Written
                                                     : FilterFileResult::WriteFailed;
}

// Lock guards the flags and outcomes; Files is filled in the constructor and not changed
// afterwards, so Count reads it without the lock.
struct TFilterBatch::Shared {
    std::mutex Lock;
    std::condition_variable Finished;
    QStringList Files;
    // An empty slot means the file has no outcome yet, which is what Ready and Wait test.
    std::vector<std::optional<FilterFileResult>> Results;
    std::vector<QString> Reasons;
    bool Cancelled = false;
    int Running = 0;
};

TFilterBatch::TFilterBatch(const QString& Key, const QStringList& FileNames)
    : FShared(std::make_shared<Shared>()), FKey(Key) {
    FShared->Files = FileNames;
    FShared->Results.resize(std::size_t(FileNames.size()));
    FShared->Reasons.resize(std::size_t(FileNames.size()));
}

TFilterBatch::~TFilterBatch() {
    // Jobs not started give up; running ones finish their file (a half-done file is never left:
    // the write is atomic) before the caller goes on.
    std::unique_lock lock(FShared->Lock);
    FShared->Cancelled = true;
    FShared->Finished.wait(lock, [this] { return FShared->Running == 0; });
}

int TFilterBatch::Count() const {
    return int(FShared->Files.size());
}

void TFilterBatch::Start() {
    // Wait and Ready call Start too, so only the first call may queue jobs.
    if (FStarted) return;
    FStarted = true;
    for (int i = 0; i < Count(); ++i) {
        DecodePool::instance().submit([shared = FShared, key = FKey, i] {
            QString file;
            {
                std::lock_guard lock(shared->Lock);
                // Checked and counted under one lock: a job either sees Cancelled or is in Running
                // before the destructor looks.
                if (shared->Cancelled) return;
                ++shared->Running;
                file = shared->Files[i];
            }
            // Stands as the outcome when the filter throws, so Wait still gets an answer.
            FilterFileResult result = FilterFileResult::WriteFailed;
            QString reason;
            try {
                result = FilterPictureFile(key, file);
                if (result == FilterFileResult::WriteFailed) reason = codecs::lastWriteError();
            } catch (const std::exception& e) {
                reason = QString::fromUtf8(e.what());
                qCWarning(lcImaging) << "filter" << key << "failed on" << file << e.what();
            } catch (...) {
                qCWarning(lcImaging) << "filter" << key << "failed on" << file;
            }
            {
                std::lock_guard lock(shared->Lock);
                shared->Results[std::size_t(i)] = result;
                shared->Reasons[std::size_t(i)] = reason;
                // Lowered under the same lock that stores the outcome, so zero means nothing is
                // left to store.
                --shared->Running;
            }
            shared->Finished.notify_all();
        });
    }
}

FilterFileResult TFilterBatch::Wait(int Index, const std::function<void()>& Pump) {
    Start();
    std::unique_lock lock(FShared->Lock);
    auto ready = [&] { return FShared->Results[std::size_t(Index)].has_value(); };
    while (!ready()) {
        if (!Pump) {
            // The signal comes for whichever file finishes, so the predicate tests this one again.
            FShared->Finished.wait(lock, ready);
            break;
        }
        if (FShared->Finished.wait_for(lock, std::chrono::milliseconds(10), ready)) break;
        // Pump may call Ready or Reason, which take the same non-recursive mutex, and workers need
        // it to store outcomes.
        lock.unlock();
        Pump();
        lock.lock();
    }
    return *FShared->Results[std::size_t(Index)];
}

bool TFilterBatch::Ready(int Index) {
    Start();
    std::lock_guard lock(FShared->Lock);
    return FShared->Results[std::size_t(Index)].has_value();
}

QString TFilterBatch::Reason(int Index) const {
    std::lock_guard lock(FShared->Lock);
    return FShared->Reasons[std::size_t(Index)];
}

} // namespace quillo
