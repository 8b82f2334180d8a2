// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/deflate_writer.h"

#include "album/block_deflater.h"
#include "base/background_jobs.h"
#include "base/exception.h"
#include "base/whole_file_writer.h"

#include <QCoreApplication>
#include <QFuture>
#include <QtEndian>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>

namespace quillo {

// The hand-over between the calling thread (fills pieces) and the worker (compresses them).
// Pieces travel by move: Full holds them in writing order, Spare the emptied ones for reuse.
struct TDeflateWriter::Pipe {
    std::mutex Lock;
    // Serves both directions, pieces queued and spares returned, so every notification is
    // notify_all and every wait re-checks its own predicate.
    std::condition_variable Changed;
    std::deque<std::vector<char>> Full;
    std::vector<std::vector<char>> Spare;
    // Touched only by the calling thread, which is why Write appends to it without Lock; the
    // worker sees the data once HandOff has moved it to Full.
    std::vector<char> Filling;
    bool Finishing = false; // no piece will follow the queued ones: end the stream
    bool Quit = false;      // the writer is going away: stop without writing more
    bool Done = false;      // the worker has ended (stream finished, or failed)
    bool Failed = false;
    QString Error;
    QFuture<void> Worker; // a Waiting job: it waits for pieces most of its time
};

TDeflateWriter::TDeflateWriter(QIODevice& Out, int Level, TDeflateMode Mode) : FOut(Out) {
    if (Mode == TDeflateMode::Parallel) {
        FBlocks = std::make_unique<TBlockDeflater>(Out, Level);
        // Leaves FInitialised false and FPipe null, so the destructor does not call deflateEnd on
        // a stream that was never set up.
        return;
    }
    Init(Level, Mode == TDeflateMode::Background);
}

TDeflateWriter::TDeflateWriter(QIODevice& Out, int Level, bool Background) : FOut(Out) {
    Init(Level, Background);
}

void TDeflateWriter::Init(int Level, bool Background) {
    FBuffer.resize(BufferSize);
    if (deflateInit(&FStream, Level) != Z_OK)
        throw Exception(QCoreApplication::translate("Archiver", "Error"));
    FInitialised = true;
    FStream.next_out = reinterpret_cast<Bytef*>(FBuffer.data());
    FStream.avail_out = BufferSize;
    if (!Background) return;
    FPipe = std::make_unique<Pipe>();
    FPipe->Filling.reserve(BufferSize);
    // Starts at 1 because Filling is the first buffer: with QueueDepth 8, seven spares plus
    // Filling make 8 pieces of 64 KiB, 512 KiB in circulation.
    for (int i = 1; i < QueueDepth; ++i) {
        FPipe->Spare.emplace_back();
        FPipe->Spare.back().reserve(BufferSize);
    }
    // Started last, since the worker uses FStream, FBuffer and FPipe from its first piece on.
    FPipe->Worker = BackgroundJobs::run(JobKind::Waiting, [this] { WorkerLoop(); });
}

TDeflateWriter::~TDeflateWriter() {
    if (FPipe && !FPipe->Worker.isFinished()) {
        {
            std::lock_guard lock(FPipe->Lock);
            FPipe->Quit = true;
        }
        FPipe->Changed.notify_all();
        // The worker completes the piece it is compressing before it sees Quit; deflateEnd must
        // not free the stream state until then.
        FPipe->Worker.waitForFinished();
    }
    if (FInitialised) deflateEnd(&FStream);
}

// Deflates the input set in FStream and writes FBuffer out each time it fills. Without Z_FINISH it
// returns once the input is consumed, so a partly filled buffer stays in memory for the next call.
void TDeflateWriter::Run(int Flush) {
    for (;;) {
        const int rc = deflate(&FStream, Flush);
        if (rc == Z_STREAM_ERROR) throw Exception(QCoreApplication::translate("Archiver", "Error"));
        if (FStream.avail_out == 0 || (Flush == Z_FINISH && rc == Z_STREAM_END)) {
            // At the end of the stream the buffer is usually part full: avail_out 64536 leaves
            // 65536 - 64536 = 1000 bytes to write.
            const qint64 pending = BufferSize - FStream.avail_out;
            QString reason;
            if (pending > 0 && !WriteFully(FOut, QByteArrayView(FBuffer.data(), pending), &reason))
                throw Exception(reason);
            FStream.next_out = reinterpret_cast<Bytef*>(FBuffer.data());
            FStream.avail_out = BufferSize;
        }
        if (Flush == Z_FINISH ? rc == Z_STREAM_END : FStream.avail_in == 0) return;
    }
}

// zlib counts input in a 32-bit uInt, so larger data goes in steps: 5,000,000,000 bytes become
// 4,294,967,295 and then 705,032,705. Only the last step gets Flush. The loop body runs once even
// for Size 0, which is how Z_FINISH without data ends the stream.
void TDeflateWriter::Compress(const char* Data, qint64 Size, int Flush) {
    do {
        const auto chunk =
            static_cast<uInt>(std::min<qint64>(Size, std::numeric_limits<uInt>::max()));
        FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data));
        FStream.avail_in = chunk;
        Data += chunk;
        Size -= chunk;
        Run(Size > 0 ? Z_NO_FLUSH : Flush);
    } while (Size > 0);
}

void TDeflateWriter::WorkerLoop() {
    Pipe& pipe = *FPipe;
    for (;;) {
        std::vector<char> piece;
        bool last;
        {
            std::unique_lock lock(pipe.Lock);
            pipe.Changed.wait(lock,
                              [&] { return pipe.Quit || !pipe.Full.empty() || pipe.Finishing; });
            if (pipe.Quit) return;
            // The wait ended without Quit, so an empty queue means Finishing is set; pieces still
            // queued are compressed before the stream is ended.
            last = pipe.Full.empty();
            if (!last) {
                piece = std::move(pipe.Full.front());
                pipe.Full.pop_front();
            }
        }
        bool failed = false;
        QString error;
        try {
            // Runs without the lock, so the caller can go on queueing pieces during compression
            // and device writes.
            if (last)
                Compress(nullptr, 0, Z_FINISH);
            else
                Compress(piece.data(), qint64(piece.size()), Z_NO_FLUSH);
        } catch (const Exception& e) {
            error = e.message();
            last = failed = true;
        } catch (...) {
            error = QCoreApplication::translate("Archiver", "Error");
            last = failed = true;
        }
        {
            std::lock_guard lock(pipe.Lock);
            if (failed) {
                pipe.Failed = true;
                pipe.Error = error;
            }
            if (last) {
                // Set after a failure too; otherwise a caller waiting in HandOff for a spare piece
                // would never wake.
                pipe.Done = true;
            } else {
                // Clearing keeps the capacity, so the buffer is refilled without a new allocation.
                piece.clear();
                pipe.Spare.push_back(std::move(piece));
            }
        }
        pipe.Changed.notify_all();
        if (last) return;
    }
}

// Queues the piece being filled; Last ends the stream after it. Waits for a spare piece (or, with
// Last, for the worker's end) and raises the worker's error on this thread.
void TDeflateWriter::HandOff(bool Last) {
    Pipe& pipe = *FPipe;
    std::unique_lock lock(pipe.Lock);
    if (!pipe.Filling.empty()) {
        // With Last nothing is filled afterwards, so no spare is needed. Done at this point means
        // the worker failed: the piece stays in Filling, and the error is raised below.
        pipe.Changed.wait(lock, [&] { return pipe.Done || !pipe.Spare.empty() || Last; });
        if (!pipe.Done) {
            pipe.Full.push_back(std::move(pipe.Filling));
            pipe.Filling.clear();
            if (!Last) {
                pipe.Filling = std::move(pipe.Spare.back());
                pipe.Spare.pop_back();
            }
        }
    }
    if (Last) pipe.Finishing = true;
    pipe.Changed.notify_all();
    if (Last) pipe.Changed.wait(lock, [&] { return pipe.Done; });
    if (pipe.Failed) throw Exception(pipe.Error);
}

void TDeflateWriter::Write(const char* Data, qint64 Size) {
    if (FBlocks) {
        FBlocks->Write(Data, Size);
        return;
    }
    if (!FPipe) {
        if (Size > 0) Compress(Data, Size, Z_NO_FLUSH);
        return;
    }
    while (Size > 0) {
        std::vector<char>& filling = FPipe->Filling;
        const qint64 room = BufferSize - qint64(filling.size());
        const qint64 chunk = std::min(Size, room);
        filling.insert(filling.end(), Data, Data + chunk);
        Data += chunk;
        Size -= chunk;
        // Handing off at exactly BufferSize leaves room for the next round. With 60,000 bytes in
        // Filling, a Write of 10,000 adds 5,536, hands the piece over and starts the next with
        // 4,464.
        if (qint64(filling.size()) == BufferSize) HandOff(false);
    }
}

// The byte order is fixed whatever the host: 258 is written as 02 01 00 00.
void TDeflateWriter::WriteInt32(qint32 Value) {
    char bytes[4];
    qToLittleEndian(Value, bytes);
    Write(bytes, 4);
}

void TDeflateWriter::Finish() {
    if (FFinished) return;
    if (FBlocks) {
        FBlocks->Finish();
    } else if (FPipe) {
        HandOff(true);
        // Done is set shortly before the worker function returns; this waits until it has really
        // left the object.
        FPipe->Worker.waitForFinished();
    } else {
        Compress(nullptr, 0, Z_FINISH);
    }
    FFinished = true;
}

} // namespace quillo
