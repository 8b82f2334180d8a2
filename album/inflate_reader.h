// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the decompressed bytes of one zlib stream from a device's current position, through a
// 64 KiB input buffer. Bytes after the end of the stream are left unread.
// Failure: damaged data raises quillo::Exception("Error"); ReadExact raises "Stream read error"
// when the stream ends first.
#include <QIODevice>
#include <vector>
#include <zlib.h>

namespace quillo {

class TInflateReader {
public:
    static constexpr int BufferSize = 65536;

    explicit TInflateReader(QIODevice& In);
    ~TInflateReader();
    TInflateReader(const TInflateReader&) = delete;
    TInflateReader& operator=(const TInflateReader&) = delete;

    // Up to Size bytes; fewer only at the end of the stream (or of the device).
    qint64 Read(char* Data, qint64 Size);
    void ReadExact(char* Data, qint64 Size);
    qint32 ReadInt32();

private:
    QIODevice& FIn;
    z_stream FStream{};
    std::vector<char> FBuffer;
    bool FEnded = false;
};

} // namespace quillo
