// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole pictures queued for the process's two picture workers (base/picture_workers.h): at most
// two pictures decode at once, whoever asks. Idle workers wait on a condition (no polling); they
// end after a while without work.
//
// Threads: submit from any thread. Jobs run on a worker and must not touch widgets; results go
// back through the callback, which the caller marshals to its own thread (submitThumbnail does
// it for a QObject context). Jobs of higher priority start first; jobs already running cannot
// be stopped, queued ones can be dropped with cancelPending().
#include "base/picture_workers.h"
#include "imaging/thumbnail.h"

#include <QObject>
#include <QThreadPool>
#include <functional>

namespace quillo {

class DecodePool {
public:
    static constexpr int MaxWorkers = TPictureWorkers::Count;

    static DecodePool& instance();

    // Runs Job on a worker. An exception escaping the job is swallowed.
    void submit(std::function<void()> Job, int Priority = 0);

    // Loads a thumbnail on a worker and calls Done with the result on Context's thread, always
    // from the event loop (never inside this call). Context must live on the main thread.
    // When Context is destroyed first, Done is never called.
    void submitThumbnail(const QString& FileName, QSize Box, QObject* Context,
                         std::function<void(const ThumbnailResult&)> Done, int Priority = 0);

    // Drops every job that has not started yet; their callbacks are never called.
    void cancelPending();
    // Waits for running and queued jobs; false when Msecs passed first (-1: no limit).
    bool waitForDone(int Msecs = -1);

    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

private:
    DecodePool();
    ~DecodePool();
    QThreadPool& FPool;
};

} // namespace quillo
