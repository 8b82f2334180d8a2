// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One zlib stream (RFC 1950) made on several cores: the data is cut into 128 KiB blocks, each
// block is deflated on the process's compute pool with the 32 KiB before it as preset dictionary
// and ended on a byte boundary (an empty stored block), and the blocks are written in order behind
// one zlib header and before one Adler-32 trailer combined from the blocks' checksums. Any inflater
// reads the result as an ordinary single stream; it is only a few bytes per block larger than
// a one-thread deflate at the same level.
//
// Memory: at most 4 x Workers + 4 blocks (input and output, 128 KiB each) are in flight; when
// that many are pending, Write waits until the older half of them is compressed.
// Thread: Write and Finish on one calling thread, which is also the only one that writes the
// device; at most Workers compute jobs (base/background_jobs.h) compress at a time, and only
// while blocks wait. The destructor waits for the running ones. Destroying an unfinished deflater
// drops pending blocks. Failure: a device write error raises quillo::Exception with the device's
// error text.
#include <QIODevice>
#include <memory>
#include <zlib.h>

namespace quillo {

class TBlockDeflater {
public:
    static constexpr qint64 BlockSize = 128 * 1024;
    static constexpr int DictionarySize = 32 * 1024;

    // Workers <= 0: one per core. More than the compute pool's threads only queue there.
    TBlockDeflater(QIODevice& Out, int Level, int Workers = 0);
    ~TBlockDeflater();
    TBlockDeflater(const TBlockDeflater&) = delete;
    TBlockDeflater& operator=(const TBlockDeflater&) = delete;

    void Write(const char* Data, qint64 Size);
    void Finish();

private:
    struct Job;
    struct Pool;

    static bool CompressBlock(z_stream& Z, Job& J);
    static void Compressor(Pool& P, int Level);
    void Submit(bool Last);
    void WriteDone(bool Wait);
    void Put(const char* Data, qint64 Size);

    QIODevice& FOut;
    int FLevel;
    std::unique_ptr<Pool> FPool;
    bool FHeaderWritten = false;
    bool FFinished = false;
};

} // namespace quillo
