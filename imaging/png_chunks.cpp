// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/png_chunks.h"

#include <QIODevice>
#include <cstring>
#include <zlib.h>

namespace quillo {

namespace {

// Walks a PNG from chunk header to chunk header and works out which byte ranges have to be cut out
// of it. ScanPng tests the signature, sorts chunks by type and charges the ancillary ones it keeps
// to a running byte budget, using compressedStart and inflatedSize to measure compressed ones.
// TrimPng then copies the file around the ranges recorded in the scan, so it must be given the
// same bytes that were scanned. Chunk checksums are stepped over, not compared.
constexpr char Signature[] = "\x89PNG\r\n\x1a\n";

quint32 be32(const char* P) {
    const auto* u = reinterpret_cast<const unsigned char*>(P);
    // The unsigned view keeps bytes of 0x80 and up from being sign-extended into the higher bits;
    // 00 00 01 02 gives 258.
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
}

bool isType(const char* Type, const char* Name) {
    return std::memcmp(Type, Name, 4) == 0;
}

// Where a chunk's zlib stream starts inside its data, or -1 when the chunk is not compressed:
// iCCP and zTXt after a keyword, its NUL and a method byte; iTXt after the keyword, NUL and a
// compression flag, method, language tag and translated keyword (each NUL-ended).
qsizetype compressedStart(const char* Type, const QByteArray& Data) {
    const qsizetype keyword = Data.indexOf('\0');
    if (keyword < 0) return -1;
    if (isType(Type, "iCCP") || isType(Type, "zTXt")) return keyword + 2;
    if (!isType(Type, "iTXt") || keyword + 2 >= Data.size() || Data[keyword + 1] == 0) return -1;
    // The search skips the flag and method bytes: with the keyword's NUL at 5 they sit at 6 and 7,
    // so the language tag starts at 8. If both texts are empty, their NULs are at 8 and 9 and the
    // stream starts at 10.
    const qsizetype language = Data.indexOf('\0', keyword + 3);
    const qsizetype translated = language < 0 ? -1 : Data.indexOf('\0', language + 1);
    return translated < 0 ? -1 : translated + 1;
}

// The inflated size of a zlib stream, counted without keeping it, stopping past Limit.
qint64 inflatedSize(const char* Data, qsizetype Size, qint64 Limit) {
    z_stream z{};
    // Limit + 1 counts as over the limit, so the caller drops a chunk that cannot be measured.
    if (inflateInit(&z) != Z_OK) return Limit + 1;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data));
    z.avail_in = uInt(Size);
    unsigned char sink[64 * 1024];
    qint64 total = 0;
    // Each round overwrites sink, so the output never takes more than 64 KiB; total can pass Limit
    // by up to one buffer.
    while (total <= Limit) {
        z.next_out = sink;
        z.avail_out = sizeof sink;
        const int status = inflate(&z, Z_NO_FLUSH);
        total += qint64(sizeof sink - z.avail_out);
        if (status != Z_OK) break; // the end, broken data, or input used up
    }
    inflateEnd(&z);
    return total;
}

} // namespace

bool IsPng(const QByteArray& Head) {
    return Head.startsWith(QByteArray::fromRawData(Signature, 8));
}

TPngScan ScanPng(QIODevice& Device) {
    TPngScan scan;
    const qint64 end = Device.size();
    char header[8];
    if (!Device.seek(0) || Device.read(header, 8) != 8 || std::memcmp(header, Signature, 8) != 0) {
        scan.Why = "no PNG signature";
        return scan;
    }
    qint64 at = 8, keptBytes = 0;
    int keptChunks = 0;
    bool first = true, seenData = false;
    for (;;) {
        if (!Device.seek(at) || Device.read(header, 8) != 8) {
            // No IEND: a truncated file still shows what its data holds.
            if (seenData) break;
            scan.Why = "truncated before the picture data";
            return scan;
        }
        const qint64 length = be32(header);
        const char* type = header + 4;
        if (length > 0x7FFFFFFF) {
            scan.Why = "chunk length out of range";
            return scan;
        }
        // Bit 0x20 of the first type letter is its case: 'I' (0x49) marks a critical chunk, 't'
        // (0x74) an ancillary one.
        const bool critical = (type[0] & 0x20) == 0;
        // The 12 bytes are length, type and checksum: with at = 33, length = 100 and end = 140,
        // the chunk would end at 145 and is cut off.
        const bool beyondEnd = at + 12 + length > end;
        if (first) {
            if (!isType(type, "IHDR") || length != 13) {
                scan.Why = "no IHDR chunk first";
                return scan;
            }
            char ihdr[13];
            if (Device.read(ihdr, 13) != 13) {
                scan.Why = "truncated IHDR";
                return scan;
            }
            const quint32 w = be32(ihdr), h = be32(ihdr + 4);
            if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
                scan.Why = "picture size out of range";
                return scan;
            }
            scan.Size = QSize(int(w), int(h));
            scan.Interlaced = ihdr[12] != 0;
            first = false;
        } else if (isType(type, "IDAT")) {
            seenData = true;
        } else if (isType(type, "IEND")) {
            break;
        } else if (critical) {
            // A second IHDR also ends up here and makes the file damaged.
            if (!isType(type, "PLTE") || length > 768 || length % 3 != 0 || beyondEnd) {
                scan.Why = "unknown or broken critical chunk";
                return scan;
            }
        } else {
            bool drop = beyondEnd || length > TPngScan::MaxAncillaryBytes ||
                        keptChunks >= TPngScan::MaxAncillaryChunks ||
                        keptBytes + length > TPngScan::MaxAncillaryBytes;
            if (!drop && (isType(type, "iCCP") || isType(type, "zTXt") || isType(type, "iTXt"))) {
                const QByteArray data = Device.read(length);
                const qsizetype start = compressedStart(type, data);
                // For a chunk that ends right after its keyword, start can lie past the data; it
                // is then charged by its length alone.
                if (start >= 0 && start <= data.size()) {
                    const qint64 inflated =
                        inflatedSize(data.constData() + start, data.size() - start,
                                     TPngScan::MaxAncillaryBytes - keptBytes);
                    drop = keptBytes + inflated > TPngScan::MaxAncillaryBytes;
                    if (!drop) keptBytes += inflated;
                }
            }
            if (drop) {
                // The range is clipped to the file's end, so TrimPng never skips past the data.
                scan.Dropped.append({at, std::min(12 + length, end - at)});
                scan.Why = "oversized ancillary chunks dropped";
            } else {
                // This comes on top of the inflated size: 1000 bytes that inflate to 50000 use up
                // 51000.
                keptBytes += length;
                ++keptChunks;
            }
        }
        // An IDAT that is itself cut short has already set seenData, so its partial picture is
        // still accepted.
        if (beyondEnd) {
            if (seenData) break;
            scan.Why = "truncated before the picture data";
            return scan;
        }
        at += 12 + length;
    }
    if (!seenData) {
        scan.Why = "no picture data";
        return scan;
    }
    // Result starts as Damaged, so the early returns above need not set it.
    scan.Result = scan.Dropped.isEmpty() ? TPngScan::Verdict::Clean : TPngScan::Verdict::Trim;
    return scan;
}

QByteArray TrimPng(const QByteArray& Data, const TPngScan& Scan) {
    if (Scan.Dropped.isEmpty()) return Data;
    QByteArray out;
    out.reserve(Data.size());
    qint64 from = 0;
    // This relies on ranges in ascending order without overlap, as the scan appends them: for 100
    // bytes and a range (40, 20), bytes 0 to 39 are copied here and 60 to 99 after the loop.
    for (const auto& [offset, length] : Scan.Dropped) {
        out.append(Data.constData() + from, offset - from);
        from = offset + length;
    }
    out.append(Data.constData() + from, Data.size() - from);
    return out;
}

} // namespace quillo
