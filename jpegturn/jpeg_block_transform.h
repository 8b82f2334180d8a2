// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Quarter turns and flips of a JPEG's compressed blocks, on libjpeg's coefficient interface:
// the lossless step underneath lossless_jpeg.h.
//
// Why not TurboJPEG's tjTransform: it holds the coefficients twice, in arrays the library
// allocates in 4 KiB pages, and reads the source column by column; on the virtual machines we
// run on, the page faults and TLB misses made a 24 MP quarter turn cost more than decoding,
// turning and encoding the pixels. Here the source coefficients sit in one zero-filled mapping
// advised as huge pages, packed to their nonzero values as the decoder finishes each row when
// the file is sequential (jpeg_packed_blocks.h), and the turned blocks are made strip by strip
// as the encoder asks for them, so there is no second copy. A large picture is encoded in chunks
// while it is decoded where its rows allow (jpeg_chunk_encoder.h), and decoded in two bands
// where its restart markers allow (jpeg_band_decoder.h): the second thread for both is a helper
// job offered as the caller says (helper_job.h); the transform starts no thread of its own.
//
// One object per transform; one thread at a time. The source bytes must outlive the object.
#include "jpegturn/block_turn.h"
#include "jpegturn/helper_job.h"
#include "jpegturn/pixel_buffer.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstddef>
#include <memory>

namespace quillo {

class TJpegBlockTransform {
public:
    // Helpers: how a large picture's second thread is offered (none: all on the calling one).
    explicit TJpegBlockTransform(jpegblocks::THelperJob::Offer Helpers = {});
    ~TJpegBlockTransform();
    TJpegBlockTransform(const TJpegBlockTransform&) = delete;
    TJpegBlockTransform& operator=(const TJpegBlockTransform&) = delete;

    // Reads the frame header and keeps every APPn and COM segment. False when Data is no
    // readable JPEG.
    bool ReadHeader(const unsigned char* Data, std::size_t Size);
    // The stored picture's size (before any orientation).
    QSize StoredSize() const;
    // The kept segments as a JPEG without a picture: SOI, each APPn and COM segment in file
    // order, EOI. Metadata tools read and rewrite this instead of the whole file.
    QByteArray MarkerSegments() const;
    // True when Operation moves no partial block at an edge into the picture, so the result is
    // exactly the turned picture (no trimming, no misplaced edge blocks).
    bool IsPerfect(TBlockTurn Operation) const;
    // Reads the coefficients, moves them by Operation (which must be perfect) and encodes them
    // into Out (Out's first OutSize bytes). The segments of Segments (a picture-less JPEG as
    // MarkerSegments gives) stand in for the source's. The entropy coding follows the source:
    // progressive stays progressive, arithmetic stays arithmetic. False on any decoding or
    // encoding error (logged).
    bool Write(TBlockTurn Operation, const QByteArray& Segments, PixelBuffer& Out,
               std::size_t& OutSize);
    // After ReadHeader or Write failed: whether the source's data was at fault (libjpeg could
    // not decode it; not a shortage of memory), and libjpeg's message.
    bool Damaged() const;
    QString Error() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace quillo
