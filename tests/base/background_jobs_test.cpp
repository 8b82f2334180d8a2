// SPDX-License-Identifier: GPL-3.0-or-later
// The background pools: a waiting job never queues behind compute jobs, and a blocking wait
// watches its job from the caller's thread, ends with the job, and hands back its failure; a
// detached job that never ends does not hold the program's end.
#include "base/background_jobs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace quillo;

TEST(BackgroundJobs, AWaitingJobRunsWhileEveryComputeThreadIsBusy) {
    QThreadPool& compute = BackgroundJobs::pool(JobKind::Compute);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> started{0};
    std::vector<QFuture<void>> busy;
    for (int i = 0; i < compute.maxThreadCount(); ++i)
        busy.push_back(BackgroundJobs::run(JobKind::Compute, [&, gate] {
            started.fetch_add(1);
            started.notify_all();
            gate.wait();
        }));
    for (int n = started.load(); n < compute.maxThreadCount(); n = started.load())
        started.wait(n);

    QFuture<QThread*> waiting =
        BackgroundJobs::run(JobKind::Waiting, [] { return QThread::currentThread(); });
    QThread* ran = waiting.result(); // would hang if it queued behind the busy compute jobs
    release.set_value();
    for (QFuture<void>& f : busy)
        f.waitForFinished();
    EXPECT_NE(ran, QThread::currentThread());
}

TEST(BackgroundJobs, WaitWatchingPollsHereEndsWithTheJobAndRethrowsItsFailure) {
    struct Case {
        const char* name;
        bool fails;
    };
    for (const Case c : {Case{"succeeds", false}, Case{"fails", true}}) {
        SCOPED_TRACE(c.name);
        std::atomic<QThread*> worker{nullptr};
        std::atomic<bool> finished{false};
        std::promise<void> polled;
        bool signalled = false;
        int polls = 0;
        bool pollsHere = true;
        QThread* const here = QThread::currentThread();
        const auto work = [&] {
            worker = QThread::currentThread();
            polled.get_future().wait(); // ends only after the watcher has looked once
            finished = true;
            if (c.fails) throw std::runtime_error("refused");
        };
        const auto poll = [&] {
            ++polls;
            pollsHere = pollsHere && QThread::currentThread() == here;
            if (!signalled) polled.set_value();
            signalled = true;
        };
        // A poll interval far longer than the test: the wait must end with the job, not at a
        // tick.
        const auto wait = [&] { BackgroundJobs::waitWatching(work, poll, 600000); };
        if (c.fails)
            EXPECT_THROW(wait(), std::runtime_error);
        else
            EXPECT_NO_THROW(wait());
        EXPECT_TRUE(finished.load()); // returned only after the job ended
        EXPECT_GE(polls, 1);
        EXPECT_TRUE(pollsHere);
        EXPECT_NE(worker.load(), QThread::currentThread());
    }
}

// The application's end waits for a detached job DetachedExitWaitMs, then the process ends
// without it. The case runs this binary again, where the job never returns.
TEST(BackgroundJobs, ADetachedJobThatNeverEndsDoesNotHoldTheProgramsEnd) {
    const char* child = "QUILLO_TEST_HANGING_DETACHED_JOB";
    if (qEnvironmentVariableIsSet(child)) {
        // Never set and never freed; held by a static so the leak check at exit sees it reachable.
        static auto* never = new std::promise<void>;
        std::shared_future<void> gate = never->get_future().share();
        std::promise<void> started;
        BackgroundJobs::run(JobKind::Detached, [gate, &started] {
            started.set_value();
            gate.wait();
        });
        started.get_future().wait();
        return;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(child), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=BackgroundJobs.ADetachedJob*")});
    ASSERT_TRUE(process.waitForFinished(60000)) << "the program waited for the job for good";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_GE(clock.elapsed(), BackgroundJobs::DetachedExitWaitMs) << "it waited a while first";
}
