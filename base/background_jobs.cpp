// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/background_jobs.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace quillo {

namespace {
// Keeps one pool per job kind, made on first use, and builds waitWatching on the Waiting pool.
// There the job and the blocked caller share a small state under a mutex: the job stores its
// outcome and signals, the caller polls, sleeps and finally rethrows a failure.
QThreadPool& makePool(QThreadPool& pool, int threads, const char* name) {
    pool.setMaxThreadCount(threads);
    pool.setObjectName(QLatin1String(name));
    return pool;
}
} // namespace

QThreadPool& BackgroundJobs::pool(JobKind kind) {
    if (kind == JobKind::Compute) {
        static QThreadPool compute;
        // The static reference makes the pool's setup run just once, before the pool is first
        // handed out.
        static QThreadPool& ready =
            makePool(compute, std::max(1, QThread::idealThreadCount()), "ComputeJobs");
        return ready;
    }
    if (kind == JobKind::Detached) {
        // Never destroyed: its destructor would wait for a job that never ends.
        static QThreadPool& detached = []() -> QThreadPool& {
            QThreadPool& made = makePool(*new QThreadPool, WaitingThreads, "DetachedJobs");
            if (QCoreApplication::instance())
                qAddPostRoutine([] {
                    BackgroundJobs::pool(JobKind::Detached).waitForDone(DetachedExitWaitMs);
                });
            return made;
        }();
        return detached;
    }
    static QThreadPool waiting;
    static QThreadPool& ready = makePool(waiting, WaitingThreads, "WaitingJobs");
    return ready;
}

void BackgroundJobs::waitWatching(const std::function<void()>& work,
                                  const std::function<void()>& poll, int pollMilliseconds) {
    struct Shared {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        std::exception_ptr failure;
    };
    auto shared = std::make_shared<Shared>();
    QFuture<void> job = run(JobKind::Waiting, [shared, &work] {
        std::exception_ptr failure;
        // An exception must not skip the lines below: without done the caller would go on polling
        // for ever.
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(shared->lock);
        shared->failure = failure;
        shared->done = true;
        shared->ended.notify_all();
    });
    // work is referenced by the job: whatever poll throws, this returns only after the end.
    auto join = qScopeGuard([&] { job.waitForFinished(); });
    for (;;) {
        // Called without the lock, so a slow poll does not keep the job from reporting its end.
        // With 200 ms and work that takes 450 ms, poll runs at about 0, 200 and 400, and the wait
        // ends at about 450.
        if (poll) poll();
        std::unique_lock lock(shared->lock);
        // Work may have ended during poll; its notification is then already past, and done tells
        // of it.
        if (shared->done) break;
        shared->ended.wait_for(lock, std::chrono::milliseconds(pollMilliseconds),
                               [&] { return shared->done; });
        if (shared->done) break;
    }
    join.dismiss();
    job.waitForFinished();
    // Read without the lock, which is fine once the job has finished.
    if (shared->failure) std::rethrow_exception(shared->failure);
}

} // namespace quillo
