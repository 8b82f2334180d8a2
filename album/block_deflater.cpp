// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/block_deflater.h"

#include "base/background_jobs.h"
#include "base/exception.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <vector>
#include <zlib.h>

namespace quillo {

// One block on its way: filled by the caller, compressed by a worker, written by the caller.
// Jobs are recycled so their buffers are allocated (and faulted in) only once.
struct TBlockDeflater::Job {
    std::vector<char> Input;
    std::vector<char> Dictionary;
    std::vector<char> Output;
    qint64 InputSize = 0;
    uLong Adler = 1;
    bool Last = false;
    bool Done = false;
    bool Failed = false;
};

struct TBlockDeflater::Pool {
    std::mutex Lock;
    std::condition_variable JobDone;
    std::deque<Job*> Waiting; // not yet taken by a worker
    std::deque<Job*> InOrder; // submitted and not yet written, in stream order
    std::vector<std::unique_ptr<Job>> Jobs;
    std::vector<Job*> Spare;
    // Compressors are jobs on the process's compute pool: each takes blocks until none waits,
    // then ends. Streams keeps the deflate states of ended ones for the next.
    std::vector<z_stream*> Streams;
    int Active = 0;
    int MaxActive = 1;
    bool Quit = false;
    size_t Limit = 4;

    Job* Filling = nullptr;
    std::vector<char> Tail; // the last DictionarySize bytes before the block being filled
    uLong Adler = 1;
};

namespace {

// The two header bytes zlib itself writes for a 32 KiB window at this level.
QByteArray zlibHeader(int level) {
    if (level == Z_DEFAULT_COMPRESSION) level = 6;
    const int flags = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    int header = (Z_DEFLATED + ((15 - 8) << 4)) << 8 | (flags << 6);
    header += 31 - header % 31;
    const char bytes[2] = {char(header >> 8), char(header & 0xff)};
    return QByteArray(bytes, 2);
}
} // namespace

// Deflates one block as raw deflate data that ends on a byte boundary (or ends the stream).
bool TBlockDeflater::CompressBlock(z_stream& z, Job& job) {
    if (deflateReset(&z) != Z_OK) return false;
    if (!job.Dictionary.empty() &&
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(job.Dictionary.data()),
                             uInt(job.Dictionary.size())) != Z_OK)
        return false;
    job.Output.resize(deflateBound(&z, uLong(job.Input.size())) + 64);
    z.next_in = reinterpret_cast<Bytef*>(job.Input.data());
    z.avail_in = uInt(job.Input.size());
    size_t used = 0;
    const int flush = job.Last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(job.Output.data() + used);
        z.avail_out = uInt(job.Output.size() - used);
        const int rc = deflate(&z, flush);
        used = job.Output.size() - z.avail_out;
        if (rc == Z_STREAM_ERROR) return false;
        if (job.Last ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out > 0)) break;
        job.Output.resize(job.Output.size() * 2);
    }
    job.Output.resize(used);
    job.Adler = adler32_z(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(job.Input.data()),
                          job.Input.size());
    return true;
}

TBlockDeflater::TBlockDeflater(QIODevice& Out, int Level, int Workers)
    : FOut(Out), FLevel(Level), FPool(std::make_unique<Pool>()) {
    if (Workers <= 0) Workers = BackgroundJobs::pool(JobKind::Compute).maxThreadCount();
    Pool& pool = *FPool;
    pool.Limit = size_t(4 * Workers + 4);
    for (size_t i = 0; i < pool.Limit + 1; ++i) {
        pool.Jobs.push_back(std::make_unique<Job>());
        pool.Spare.push_back(pool.Jobs.back().get());
    }
    pool.Filling = pool.Spare.back();
    pool.Spare.pop_back();
    pool.Filling->Input.reserve(BlockSize);
    pool.MaxActive = Workers;
}

TBlockDeflater::~TBlockDeflater() {
    std::unique_lock lock(FPool->Lock);
    FPool->Quit = true;
    FPool->JobDone.wait(lock, [&] { return FPool->Active == 0; });
    for (z_stream* z : FPool->Streams) {
        deflateEnd(z);
        delete z;
    }
}

void TBlockDeflater::Compressor(Pool& pool, int Level) {
    z_stream* z = nullptr;
    {
        std::lock_guard lock(pool.Lock);
        if (!pool.Streams.empty()) {
            z = pool.Streams.back();
            pool.Streams.pop_back();
        }
    }
    if (!z) {
        z = new (std::nothrow) z_stream{};
        if (z && deflateInit2(z, Level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            delete z;
            z = nullptr;
        }
    }
    for (;;) {
        Job* job;
        {
            std::unique_lock lock(pool.Lock);
            if (pool.Quit || pool.Waiting.empty()) {
                if (z) pool.Streams.push_back(z);
                --pool.Active;
                // The destructor may be waiting for the last one: notify under the lock, the
                // pool may go as soon as it is released.
                pool.JobDone.notify_all();
                return;
            }
            job = pool.Waiting.front();
            pool.Waiting.pop_front();
        }
        bool ok = false;
        try {
            ok = z && CompressBlock(*z, *job);
        } catch (const std::bad_alloc&) {
        }
        {
            std::lock_guard lock(pool.Lock);
            job->Failed = !ok;
            job->Done = true;
        }
        pool.JobDone.notify_all();
    }
}

void TBlockDeflater::Put(const char* Data, qint64 Size) {
    if (!FHeaderWritten) {
        const QByteArray header = zlibHeader(FLevel);
        if (FOut.write(header) != header.size()) throw Exception(FOut.errorString());
        FHeaderWritten = true;
    }
    if (Size > 0 && FOut.write(Data, Size) != Size) throw Exception(FOut.errorString());
}

// Writes the finished blocks at the head of the stream order; with Wait, waits for the head
// block first. The pool's lock is not held while the device is written.
void TBlockDeflater::WriteDone(bool Wait) {
    Pool& pool = *FPool;
    for (;;) {
        Job* job;
        {
            std::unique_lock lock(pool.Lock);
            if (pool.InOrder.empty()) return;
            job = pool.InOrder.front();
            if (!job->Done) {
                if (!Wait) return;
                pool.JobDone.wait(lock, [&] { return job->Done; });
            }
            pool.InOrder.pop_front();
        }
        if (job->Failed) throw Exception(QCoreApplication::translate("Archiver", "Error"));
        Put(job->Output.data(), qint64(job->Output.size()));
        pool.Adler = adler32_combine(pool.Adler, job->Adler, z_off_t(job->InputSize));
        std::lock_guard lock(pool.Lock);
        pool.Spare.push_back(job);
        Wait = false;
    }
}

void TBlockDeflater::Submit(bool Last) {
    Pool& pool = *FPool;
    Job* job = pool.Filling;
    job->Dictionary.assign(pool.Tail.begin(), pool.Tail.end());
    // The next block's dictionary: the last 32 KiB of everything so far.
    if (job->Input.size() >= size_t(DictionarySize)) {
        pool.Tail.assign(job->Input.end() - DictionarySize, job->Input.end());
    } else {
        pool.Tail.insert(pool.Tail.end(), job->Input.begin(), job->Input.end());
        if (pool.Tail.size() > size_t(DictionarySize))
            pool.Tail.erase(pool.Tail.begin(), pool.Tail.end() - DictionarySize);
    }
    job->InputSize = qint64(job->Input.size());
    job->Last = Last;
    job->Done = job->Failed = false;
    {
        std::lock_guard lock(pool.Lock);
        pool.Waiting.push_back(job);
        pool.InOrder.push_back(job);
        if (pool.Active < pool.MaxActive) {
            ++pool.Active;
            BackgroundJobs::pool(JobKind::Compute).start([&pool, level = FLevel] {
                Compressor(pool, level);
            });
        }
    }
    WriteDone(false);
    if (pool.InOrder.size() >= pool.Limit) {
        // Wait once for half of the blocks in flight rather than once per block: on a busy
        // machine every wake-up of this thread waits for a processor, and meanwhile the
        // workers still have the other half to compress.
        std::unique_lock lock(pool.Lock);
        const size_t half = pool.Limit / 2;
        pool.JobDone.wait(lock, [&] {
            for (size_t i = 0; i < half; ++i)
                if (!pool.InOrder[i]->Done) return false;
            return true;
        });
        lock.unlock();
        WriteDone(false);
    }
    if (Last) return;
    std::lock_guard lock(pool.Lock);
    // Empty only after a write error left a block unreturned; the stream is broken then.
    if (pool.Spare.empty()) throw Exception(QCoreApplication::translate("Archiver", "Error"));
    pool.Filling = pool.Spare.back();
    pool.Spare.pop_back();
    pool.Filling->Input.clear();
    pool.Filling->Input.reserve(BlockSize);
}

void TBlockDeflater::Write(const char* Data, qint64 Size) {
    Pool& pool = *FPool;
    while (Size > 0) {
        std::vector<char>& input = pool.Filling->Input;
        const qint64 chunk = std::min(Size, BlockSize - qint64(input.size()));
        input.insert(input.end(), Data, Data + chunk);
        Data += chunk;
        Size -= chunk;
        if (qint64(input.size()) == BlockSize) Submit(false);
    }
}

void TBlockDeflater::Finish() {
    if (FFinished) return;
    Submit(true);
    WriteDone(true);
    while (!FPool->InOrder.empty())
        WriteDone(true);
    char trailer[4];
    qToBigEndian(quint32(FPool->Adler), trailer);
    Put(trailer, 4);
    FFinished = true;
}

} // namespace quillo
