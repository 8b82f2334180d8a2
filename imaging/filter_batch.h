// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One filter applied to many picture files in place, on the decode pool: two pictures are read,
// filtered and written at once, while the caller takes the results one by one in list order.
// Each file is handled exactly as a run on its own would (same bytes written).
//
// Threads: made, started, waited on and destroyed on one thread (the UI thread, or the command
// line's main thread). Jobs run on DecodePool workers and touch only their own file and result.
// The destructor waits for jobs that are running and drops those not yet started.
#include "imaging/image_filter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace quillo {

// One picture file filtered in place, keeping the photo (metadata carried, written atomically):
// what the batch runs for each file.
FilterFileResult FilterPictureFile(const QString& Key, const QString& FileName);

class TFilterBatch {
public:
    TFilterBatch(const QString& Key, const QStringList& FileNames);
    ~TFilterBatch();
    TFilterBatch(const TFilterBatch&) = delete;
    TFilterBatch& operator=(const TFilterBatch&) = delete;

    // Queues every file, in order, on the decode pool.
    void Start();
    int Count() const;
    // The result of file Index, waiting for it. Pump, when given, runs every few milliseconds
    // while waiting (the UI thread processes its events there).
    FilterFileResult Wait(int Index, const std::function<void()>& Pump = {});
    // True once the result of file Index is there (Wait then returns at once); never waits.
    // Starts the batch when it has not started.
    bool Ready(int Index);
    // Why file Index was not written (the system's reason), once Wait returned WriteFailed;
    // empty when no reason is known.
    QString Reason(int Index) const;

private:
    struct Shared;
    std::shared_ptr<Shared> FShared;
    QString FKey;
    bool FStarted = false;
};

} // namespace quillo
