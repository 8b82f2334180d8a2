// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/event_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace quillo {

// Runs a local event loop on the application's thread, ended by the timer or by Wake; elsewhere,
// or without an application, it sleeps on the condition variable. Both ways clear FPending on
// leaving, so a Wake that came early ends just one wait.
void TEventWait::Wait(int Milliseconds) {
    std::unique_lock lock(FLock);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        FWoken.wait_for(lock, std::chrono::milliseconds(Milliseconds), [this] { return FPending; });
        FPending = false;
        return;
    }
    if (FPending) {
        FPending = false;
        return;
    }
    QEventLoop loop;
    FLoop = &loop;
    // Wake takes the same lock, so it must be free while the loop runs.
    lock.unlock();
    QTimer::singleShot(Milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    lock.lock();
    // After this no Wake posts to the loop; what it posted before dies with it.
    FLoop = nullptr;
    FPending = false;
}

void TEventWait::Wake() {
    std::lock_guard lock(FLock);
    FPending = true;
    // Queued, so a quit posted before exec() starts is handled inside it instead of being lost.
    if (FLoop) QMetaObject::invokeMethod(FLoop, &QEventLoop::quit, Qt::QueuedConnection);
    FWoken.notify_all();
}

void RunWhileWaiting(const std::function<void()>& Work, const std::function<void()>& Poll,
                     int PollMilliseconds) {
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    TEventWait wait;
    std::thread worker([&] {
        try {
            Work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Set before Wake, so the woken waiter finds it true and leaves its loop.
        done = true;
        wait.Wake();
    });
    // Covers an exception from Poll: destroying a thread that is still joinable would end the
    // program.
    auto join = qScopeGuard([&] { worker.join(); });
    while (!done.load()) {
        Poll();
        wait.Wait(PollMilliseconds);
    }
    join.dismiss();
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace quillo
