// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compresses what is written into one zlib stream (RFC 1950) on a device, through a 64 KiB
// output buffer. Finish() ends the stream; without it the stream is left unfinished.
//
// Background mode: Write only copies the data into 64 KiB pieces and hands them to the writer's
// worker, a Waiting job of the process's pools (base/background_jobs.h), which compresses them and
// writes the device, so the caller can read its next data meanwhile (at most QueueDepth pieces
// wait). The stream's bytes are the same in both modes. The device belongs to the worker from
// construction until Finish returns or the writer is destroyed; the caller must not touch it in
// between. Destroying an unfinished writer drops what is still queued.
//
// Parallel mode: the data is deflated in blocks on the compute pool (TBlockDeflater); the stream is
// still one zlib stream that any inflater reads, a few bytes per 128 KiB larger. The calling
// thread writes the device.
//
// Failure: a device write error raises quillo::Exception with the device's error text; in
// background mode it is raised on the calling thread by the next Write or by Finish.
// Thread: one calling thread per writer.
#include <QIODevice>
#include <memory>
#include <vector>
#include <zlib.h>

namespace quillo {

class TBlockDeflater;

enum class TDeflateMode { Direct, Background, Parallel };

class TDeflateWriter {
public:
    static constexpr int BufferSize = 65536;
    static constexpr int QueueDepth = 8;

    explicit TDeflateWriter(QIODevice& Out, int Level = Z_DEFAULT_COMPRESSION,
                            bool Background = false);
    TDeflateWriter(QIODevice& Out, int Level, TDeflateMode Mode);
    ~TDeflateWriter();
    TDeflateWriter(const TDeflateWriter&) = delete;
    TDeflateWriter& operator=(const TDeflateWriter&) = delete;

    void Write(const char* Data, qint64 Size);
    void WriteInt32(qint32 Value);
    void Finish();

private:
    struct Pipe;

    void Init(int Level, bool Background);
    void Run(int Flush);
    void Compress(const char* Data, qint64 Size, int Flush);
    void WorkerLoop();
    void HandOff(bool Last);

    QIODevice& FOut;
    z_stream FStream{};
    std::vector<char> FBuffer;
    bool FFinished = false;
    bool FInitialised = false;
    std::unique_ptr<Pipe> FPipe;
    std::unique_ptr<TBlockDeflater> FBlocks;
};

} // namespace quillo
