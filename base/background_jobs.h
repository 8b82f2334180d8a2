// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's pools for background work that is not picture work (picture work goes to
// TPictureWorkers, base/picture_workers.h). A job is a function run with QtConcurrent on one of
// two pools; its result comes back as the value of its QFuture (watched on the UI thread with a
// QFutureWatcher), and anything a running job has to tell the UI thread on the way goes there
// as a queued call (QMetaObject::invokeMethod with Qt::QueuedConnection).
//
//   Compute: jobs that keep a processor busy (deflating an archive's blocks), one thread per
//            core.
//   Waiting: jobs that spend their time waiting on something else: a mail server, a recorder, a
//            keyring, the thread that feeds them, the disk of a long publish run. They get
//            threads of their own, so an SMTP send or a burn never holds back compute jobs and
//            a compute job never delays a wait that ends.
//   Detached: waiting jobs in code that may never return (a scanner driver that hangs in its
//            cancel). Their pool is never destroyed: when the application object goes, the
//            program waits for them DetachedExitWaitMs at most and then ends without them,
//            where a pool's destructor would wait forever.
//
// Thread: any. Jobs must not touch widgets. Nothing here starts a thread of its own beside the
// pools' (idle threads end after a while). WaitWatching blocks its caller without an event loop.
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <utility>

namespace quillo {

enum class JobKind { Compute, Waiting, Detached };

class BackgroundJobs {
public:
    static constexpr int WaitingThreads = 16;
    static constexpr int DetachedExitWaitMs = 5000;

    static QThreadPool& pool(JobKind kind);

    // Runs job on the pool of that kind; its result (or its exception, rethrown by
    // QFuture::result or waitForFinished) is the future's.
    template <typename Job> static auto run(JobKind kind, Job&& job) {
        return QtConcurrent::run(&pool(kind), std::forward<Job>(job));
    }

    // Runs work as a Waiting job and blocks until it has ended, calling poll on this thread
    // first and then about every pollMilliseconds while work runs; returns as soon as it ends.
    // An exception from work is thrown here once it has ended; one from poll after waiting for
    // work. For callers with no window to keep painted: the command line, or a job that is
    // itself running on a pool (each such wait holds one Waiting thread besides work's).
    static void waitWatching(const std::function<void()>& work, const std::function<void()>& poll,
                             int pollMilliseconds);
};

} // namespace quillo
