// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PNG's chunk layout, checked from the chunk headers before any library reads the file.
//
// libpng allocates a whole chunk (and inflates text and profile chunks) while it reads the
// header, and the toolkit's reader lifts libpng's own limits: a 57-byte file whose text chunk
// claims a gigabyte cost a gigabyte. The scan reads only the 8-byte chunk headers (seeking over
// the data) and the compressed chunks it must measure, and says which chunks no reader may see:
// ancillary chunks over MaxAncillaryBytes (declared, or once inflated), past the first
// MaxAncillaryChunks, or past MaxAncillaryBytes in all. Critical chunks are checked against
// their format (IHDR first and 13 bytes, PLTE at most 256 entries); a broken one makes the file
// damaged.
//
// Any thread; no state.
#include <QByteArray>
#include <QList>
#include <QSize>

class QIODevice;

namespace quillo {

struct TPngScan {
    enum class Verdict { Clean, Trim, Damaged };
    Verdict Result = Verdict::Damaged;
    QSize Size;                           // from IHDR (valid unless damaged)
    bool Interlaced = false;              // Adam7: a reader needs the whole picture at once
    QList<QPair<qint64, qint64>> Dropped; // byte ranges (offset, length) of the chunks to drop
    const char* Why = "";                 // what is wrong, for the log

    static constexpr qint64 MaxAncillaryBytes = qint64(16) << 20;
    static constexpr int MaxAncillaryChunks = 1000;
};

bool IsPng(const QByteArray& Head);
// Scans the PNG on Device from its start (a random-access device); Device's position is left
// anywhere.
TPngScan ScanPng(QIODevice& Device);
// Data (the whole file) without the chunks Scan drops.
QByteArray TrimPng(const QByteArray& Data, const TPngScan& Scan);

} // namespace quillo
