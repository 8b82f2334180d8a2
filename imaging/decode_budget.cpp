// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/decode_budget.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace quillo {

namespace {
// Counts the bytes held by live TDecodeBudget objects under one lock; constructors wait until
// theirs fit, and destructors give them back.
std::mutex budgetLock;
std::condition_variable budgetFreed;
qint64 budgetUsed = 0;
} // namespace

TDecodeBudget::TDecodeBudget(qint64 Bytes) {
    if (Bytes > Total) return;
    FHeld = true;
    if (Bytes <= 0) return;
    std::unique_lock lock(budgetLock);
    budgetFreed.wait(lock, [&] { return budgetUsed + Bytes <= Total; });
    budgetUsed += Bytes;
    FBytes = Bytes;
}

TDecodeBudget::~TDecodeBudget() {
    if (FBytes == 0) return;
    {
        std::lock_guard lock(budgetLock);
        budgetUsed -= FBytes;
    }
    // Wakes all waiters, since they need different amounts and a single one woken might still not
    // fit.
    budgetFreed.notify_all();
}

} // namespace quillo
