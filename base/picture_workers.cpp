// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/picture_workers.h"

#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace quillo {

namespace {

// Parts go ahead of whole pictures waiting: the picture they belong to is already being worked
// on, and its caller may be waiting for them.
constexpr int PartPriority = std::numeric_limits<int>::max();

// One offered job, shared by the worker's runnable and the join.
struct Offered {
    enum Phase { Waiting, Running, Done };
    std::function<bool()> Job;
    std::atomic<int> State{Waiting};
    bool Result = false;

    // Whoever moves the state from Waiting runs the job; nobody else touches it.
    bool claim() {
        int waiting = Waiting;
        return State.compare_exchange_strong(waiting, Running, std::memory_order_acq_rel);
    }
    void run() {
        try {
            Result = Job();
        } catch (...) {
            Result = false;
        }
        Job = nullptr;
        State.store(Done, std::memory_order_release);
        State.notify_all();
    }
};

} // namespace

QThreadPool& TPictureWorkers::Pool() {
    static QThreadPool pool;
    static const bool ready = [] {
        pool.setMaxThreadCount(Count);
        pool.setObjectName(QStringLiteral("PictureWorkers"));
        return true;
    }();
    Q_UNUSED(ready);
    return pool;
}

std::function<bool()> TPictureWorkers::Offer(std::function<bool()> Job) {
    auto offered = std::make_shared<Offered>();
    offered->Job = std::move(Job);
    Pool().start(
        [offered] {
            if (offered->claim()) offered->run();
        },
        PartPriority);
    return [offered] {
        if (offered->claim()) {
            // No worker began it: the job's exceptions reach the caller.
            const bool result = offered->Job();
            offered->Job = nullptr;
            offered->State.store(Offered::Done, std::memory_order_release);
            return result;
        }
        for (int s = offered->State.load(std::memory_order_acquire); s != Offered::Done;
             s = offered->State.load(std::memory_order_acquire))
            offered->State.wait(s, std::memory_order_acquire);
        return offered->Result;
    };
}

void TPictureWorkers::RunParts(int Parts, const std::function<void(int)>& Part) {
    if (Parts <= 1) {
        if (Parts == 1) Part(0);
        return;
    }
    std::atomic<int> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto take = [&] {
        for (int i = next.fetch_add(1); i < Parts; i = next.fetch_add(1)) {
            try {
                Part(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
        return true;
    };
    std::vector<std::function<bool()>> joins;
    joins.reserve(Count);
    for (int h = 1; h < Parts && h <= Count; ++h) {
        try {
            joins.push_back(Offer(take));
        } catch (const std::bad_alloc&) {
            break; // fewer helpers: this thread takes the parts left
        }
    }
    take();
    for (const std::function<bool()>& join : joins)
        join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace quillo
