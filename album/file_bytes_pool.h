// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole files read into shared blocks of memory, for many small files whose bytes stay in
// memory for a while: the album files of a collection, whose pictures become objects only when
// an album is first shown. The blocks follow the huge-page policy of picture buffers, so fresh
// memory is faulted in 2 MiB at a time: on the virtual machines we run on, a 4 KiB page fault
// costs ~17 us, which for 500 album files was over half of opening the collection.
// Ownership: a block lives as long as the pool or any TFileBytes handed out from it.
// Thread: one thread at a time; the bytes handed out may be read from any thread.
#include <QByteArray>
#include <memory>

class QFile;

namespace quillo {

class PixelBuffer;

class TFileBytesPool {
public:
    struct TFileBytes {
        // Refers into Owner's memory when Owner is set; plain bytes otherwise.
        QByteArray Data;
        std::shared_ptr<const void> Owner;
    };

    // Reads File, open for reading at its start, to its end, like QFile::readAll (a read error
    // keeps what was read before it). Large files get a buffer of their own.
    TFileBytes ReadAll(QFile& File);

private:
    std::shared_ptr<PixelBuffer> FBlock;
    qsizetype FUsed = 0;
};

} // namespace quillo
