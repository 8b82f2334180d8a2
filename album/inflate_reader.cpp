// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/inflate_reader.h"

#include "base/exception.h"

#include <QCoreApplication>
#include <QtEndian>
#include <limits>

namespace quillo {

// Pulls compressed bytes from the device into FBuffer and has zlib expand them straight into the
// caller's memory. FStream keeps its place in FBuffer between calls, so successive reads continue
// one stream. ReadInt32 builds on ReadExact, which turns a short Read into an exception.
TInflateReader::TInflateReader(QIODevice& In) : FIn(In), FBuffer(BufferSize) {
    if (inflateInit(&FStream) != Z_OK)
        throw Exception(QCoreApplication::translate("Archiver", "Error"));
}

TInflateReader::~TInflateReader() {
    inflateEnd(&FStream);
}

qint64 TInflateReader::Read(char* Data, qint64 Size) {
    qint64 done = 0;
    while (done < Size && !FEnded) {
        if (FStream.avail_in == 0) {
            const qint64 got = FIn.read(FBuffer.data(), BufferSize);
            if (got <= 0) { // the data ends before the stream does
                FEnded = true;
                break;
            }
            FStream.next_in = reinterpret_cast<Bytef*>(FBuffer.data());
            FStream.avail_in = static_cast<uInt>(got);
        }
        // avail_out is a uInt, so a larger request is served over several rounds of the loop.
        const auto want =
            static_cast<uInt>(std::min<qint64>(Size - done, std::numeric_limits<uInt>::max()));
        FStream.next_out = reinterpret_cast<Bytef*>(Data + done);
        FStream.avail_out = want;
        const int rc = inflate(&FStream, Z_NO_FLUSH);
        done += want - FStream.avail_out;
        // Z_BUF_ERROR with no input left only means that zlib could not progress; the next round
        // refills the buffer.
        if (rc == Z_STREAM_END)
            FEnded = true;
        else if (rc != Z_OK && !(rc == Z_BUF_ERROR && FStream.avail_in == 0))
            throw Exception(QCoreApplication::translate("Archiver", "Error"));
    }
    return done;
}

void TInflateReader::ReadExact(char* Data, qint64 Size) {
    if (Read(Data, Size) != Size)
        throw Exception(QCoreApplication::translate("Archiver", "Stream read error"));
}

qint32 TInflateReader::ReadInt32() {
    char bytes[4];
    ReadExact(bytes, 4);
    // Bytes 01 02 00 00 give 1 + 2 * 256 = 513 on any host.
    return qFromLittleEndian<qint32>(bytes);
}

} // namespace quillo
