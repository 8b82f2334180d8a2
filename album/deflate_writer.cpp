#include "album/deflate_writer.h"

#include "app/exception.h"

#include <QtEndian>
#include <limits>

namespace quillo {

TDeflateWriter::TDeflateWriter(QIODevice& Out, int Level) : FOut(Out), FBuffer(BufferSize) {
    if (deflateInit(&FStream, Level) != Z_OK) throw Exception(QStringLiteral("Error"));
    FStream.next_out = reinterpret_cast<Bytef*>(FBuffer.data());
    FStream.avail_out = BufferSize;
}

TDeflateWriter::~TDeflateWriter() {
    deflateEnd(&FStream);
}

void TDeflateWriter::Run(int Flush) {
    for (;;) {
        const int rc = deflate(&FStream, Flush);
        if (rc == Z_STREAM_ERROR) throw Exception(QStringLiteral("Error"));
        if (FStream.avail_out == 0 || (Flush == Z_FINISH && rc == Z_STREAM_END)) {
            const qint64 pending = BufferSize - FStream.avail_out;
            if (pending > 0 && FOut.write(FBuffer.data(), pending) != pending)
                throw Exception(FOut.errorString());
            FStream.next_out = reinterpret_cast<Bytef*>(FBuffer.data());
            FStream.avail_out = BufferSize;
        }
        if (Flush == Z_FINISH ? rc == Z_STREAM_END : FStream.avail_in == 0) return;
    }
}

void TDeflateWriter::Write(const char* Data, qint64 Size) {
    while (Size > 0) {
        const auto chunk =
            static_cast<uInt>(std::min<qint64>(Size, std::numeric_limits<uInt>::max()));
        FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data));
        FStream.avail_in = chunk;
        Run(Z_NO_FLUSH);
        Data += chunk;
        Size -= chunk;
    }
}

void TDeflateWriter::WriteInt32(qint32 Value) {
    char bytes[4];
    qToLittleEndian(Value, bytes);
    Write(bytes, 4);
}

void TDeflateWriter::Finish() {
    if (FFinished) return;
    FStream.next_in = nullptr;
    FStream.avail_in = 0;
    Run(Z_FINISH);
    FFinished = true;
}

} // namespace quillo
