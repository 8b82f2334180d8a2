// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's picture workers: the two threads every piece of picture work runs on besides
// the thread that asked for it (thumbnail and viewer decodes, filters of a batch, and the
// parallel parts of the pixel loops and of the lossless JPEG turn), so the process never works
// on more pictures at once than that, whoever asks. DecodePool (imaging/decode_pool.h) queues
// whole pictures here; the functions below hand out parts of one.
//
// Threads: any. Jobs run on a worker and must not touch widgets. A part is a value-returning job
// offered beside the caller's own work: the caller never waits for a part no worker has begun
// (it runs that part itself), so a caller that is itself a worker cannot deadlock, and parts
// never wait behind whole pictures in the queue.
#include <QThreadPool>
#include <functional>

namespace quillo {

class TPictureWorkers {
public:
    static constexpr int Count = 2;

    // The pool of the Count workers; idle ones end after a while without work.
    static QThreadPool& Pool();

    // Offers Job to a worker and returns its join: a function to call once, on the offering
    // thread, before anything Job uses goes. It returns Job's result: it waits for Job when a
    // worker began it, else runs Job itself. An exception escaping Job on a worker counts as
    // false.
    static std::function<bool()> Offer(std::function<bool()> Job);

    // Runs Part(0) .. Part(Parts - 1), each once, on the calling thread and on the workers that
    // are free or become free meanwhile; returns when all have run. Parts running at the same
    // time must work on distinct data. An exception of a part is thrown again here, once all
    // parts have ended.
    static void RunParts(int Parts, const std::function<void(int)>& Part);
};

} // namespace quillo
