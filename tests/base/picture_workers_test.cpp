// SPDX-License-Identifier: GPL-3.0-or-later
// The picture workers hand out parts of one picture's work: each part runs once, results and
// failures come back to the caller, and a caller never waits for a worker that is busy
// elsewhere (it does the work itself), also when the caller is a worker.
#include "base/picture_workers.h"

#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

using namespace quillo;

namespace {

// Keeps every picture worker busy until released, so nothing offered meanwhile can start there.
class BusyWorkers {
public:
    BusyWorkers() {
        for (int i = 0; i < TPictureWorkers::Count; ++i)
            TPictureWorkers::Pool().start([this] {
                FStarted.fetch_add(1);
                FStarted.notify_all();
                FRelease.wait();
            });
        for (int n = FStarted.load(); n < TPictureWorkers::Count; n = FStarted.load())
            FStarted.wait(n);
    }
    ~BusyWorkers() { Release(); }
    void Release() {
        if (!FReleased) FGate.set_value();
        FReleased = true;
        TPictureWorkers::Pool().waitForDone(10000);
    }

private:
    std::atomic<int> FStarted{0};
    std::promise<void> FGate;
    std::shared_future<void> FRelease = FGate.get_future().share();
    bool FReleased = false;
};

} // namespace

TEST(PictureWorkers, RunPartsRunsEachPartOnceAndThrowsAPartsFailure) {
    for (const int parts : {0, 1, 2, 3, 17}) {
        SCOPED_TRACE(parts);
        std::vector<std::atomic<int>> runs(std::size_t(parts) + 1);
        TPictureWorkers::RunParts(parts, [&](int Part) { runs[std::size_t(Part)].fetch_add(1); });
        for (int i = 0; i < parts; ++i)
            EXPECT_EQ(runs[std::size_t(i)].load(), 1) << "part " << i;
        EXPECT_EQ(runs[std::size_t(parts)].load(), 0);
    }
    std::atomic<int> ran{0};
    EXPECT_THROW(TPictureWorkers::RunParts(8,
                                           [&](int Part) {
                                               ran.fetch_add(1);
                                               if (Part == 5) throw std::runtime_error("part 5");
                                           }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 8); // the others still ran, and all had ended before the throw
}

TEST(PictureWorkers, ACallerDoesThePartsNoFreeWorkerBegins) {
    BusyWorkers busy;
    std::set<Qt::HANDLE> threads;
    std::mutex lock;
    TPictureWorkers::RunParts(6, [&](int) {
        const std::lock_guard hold(lock);
        threads.insert(QThread::currentThreadId());
    });
    EXPECT_EQ(threads, std::set<Qt::HANDLE>{QThread::currentThreadId()});
    // An offered job nobody began runs at its join, on the joining thread, with its value.
    Qt::HANDLE ranOn = nullptr;
    const std::function<bool()> join = TPictureWorkers::Offer([&] {
        ranOn = QThread::currentThreadId();
        return true;
    });
    EXPECT_TRUE(join());
    EXPECT_EQ(ranOn, QThread::currentThreadId());
    busy.Release();
}

TEST(PictureWorkers, AnOfferedJobRunsOnAFreeWorkerAndItsJoinGivesItsValue) {
    // The job waits until it runs on a worker, so it cannot be run at the join instead.
    std::promise<Qt::HANDLE> ranOn;
    std::future<Qt::HANDLE> ran = ranOn.get_future();
    const std::function<bool()> join = TPictureWorkers::Offer([&] {
        ranOn.set_value(QThread::currentThreadId());
        return false;
    });
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_NE(ran.get(), QThread::currentThreadId());
    EXPECT_FALSE(join());
    EXPECT_TRUE(TPictureWorkers::Pool().waitForDone(20000));
}

TEST(PictureWorkers, AWorkerRunningPartsDoesThemItselfWhileTheOtherIsBusy) {
    std::promise<void> release;
    const auto releaseAtEnd = qScopeGuard([&] {
        release.set_value();
        TPictureWorkers::Pool().waitForDone(20000);
    });
    std::promise<void> blocking;
    std::future<void> blocked = blocking.get_future();
    TPictureWorkers::Pool().start([&blocking, f = release.get_future().share()] {
        blocking.set_value();
        f.wait();
    });
    ASSERT_EQ(blocked.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    std::promise<int> parts;
    std::future<int> result = parts.get_future();
    TPictureWorkers::Pool().start([&parts] {
        std::atomic<int> n{0};
        TPictureWorkers::RunParts(4, [&](int) { n.fetch_add(1); });
        parts.set_value(n.load());
    });
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(result.get(), 4);
}
