// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting for work that runs on another thread without freezing the waiter: on the
// application's thread events are processed meanwhile; elsewhere the thread just blocks. The
// worker calls Wake() when it is done, so the waiter returns at once instead of at its next
// tick.
// Thread: Wait on one thread at a time; Wake from any thread.
#include <condition_variable>
#include <functional>
#include <mutex>

class QEventLoop;

namespace quillo {

class TEventWait {
public:
    // Returns after Milliseconds, or earlier when Wake() was called since the last Wait.
    void Wait(int Milliseconds);
    void Wake();

private:
    std::mutex FLock;
    std::condition_variable FWoken;
    QEventLoop* FLoop = nullptr; // the running wait's loop, on the application's thread
    bool FPending = false;
};

// Runs Work on a thread of its own and returns when it ends; meanwhile calls Poll on this thread
// about every PollMilliseconds (events processed in between, as TEventWait::Wait does). An
// exception from Work is thrown here once it has ended; one from Poll is thrown after waiting
// for Work.
void RunWhileWaiting(const std::function<void()>& Work, const std::function<void()>& Poll,
                     int PollMilliseconds);

} // namespace quillo
