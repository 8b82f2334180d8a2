#pragma once
// Compresses what is written into one zlib stream (RFC 1950) on a device, through a 64 KiB
// output buffer. Finish() ends the stream; without it the stream is left unfinished.
// Failure: a device write error raises quillo::Exception with the device's error text.
#include <QIODevice>
#include <vector>
#include <zlib.h>

namespace quillo {

class TDeflateWriter {
public:
    static constexpr int BufferSize = 65536;

    explicit TDeflateWriter(QIODevice& Out, int Level = Z_DEFAULT_COMPRESSION);
    ~TDeflateWriter();
    TDeflateWriter(const TDeflateWriter&) = delete;
    TDeflateWriter& operator=(const TDeflateWriter&) = delete;

    void Write(const char* Data, qint64 Size);
    void WriteInt32(qint32 Value);
    void Finish();

private:
    void Run(int Flush);

    QIODevice& FOut;
    z_stream FStream{};
    std::vector<char> FBuffer;
    bool FFinished = false;
};

} // namespace quillo
