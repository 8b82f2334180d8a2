// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encoding the turned picture of the lossless transform (jpeg_block_transform.h).
//
// A large picture is encoded in chunks, on the calling thread and one helper job offered to
// another thread (helper_job.h): bands of MCU rows,
// or for a quarter turn columns of MCUs. A turned column comes from rows of the source, so the
// helper encodes it as soon as the decoder has packed those rows (jpeg_decode_progress.h): the
// encoding overlaps the decoding, which is serial. Each chunk is a JPEG of its own restarting on
// every MCU row; its restart intervals are then laid out in the picture's order behind the first
// chunk's header, which gives the very file one encoder restarting at every chunk's edge writes.
// A small picture, or one on a single processor, is one chunk without restart markers.
//
// One object per transform; its functions on one thread. Its helper job runs on whatever thread
// the offer gives it (or on this one at the end, when none began it), and is joined before the
// object goes.
#include "jpegturn/block_turn.h"
#include "jpegturn/helper_job.h"
#include "jpegturn/jpeg_decode_progress.h"
#include "jpegturn/pixel_buffer.h"

#include <QByteArray>
#include <cstddef>
#include <memory>

namespace quillo::jpegblocks {

class TJpegChunkEncoder {
public:
    // Source: the decoder, its header read; it must outlive this object. Every chunk's encoder
    // is set up here, from the header as it reads now: the helper never reads Source. Segments: a
    // picture-less JPEG whose APPn and COM segments go into the result (as the transform's
    // MarkerSegments gives). Capacity: the result's expected size. Chunked: whether a large
    // picture may be encoded in chunks (sequential Huffman coding only). Helpers: how the
    // helper job is offered to another thread.
    TJpegChunkEncoder(j_decompress_ptr Source, TBlockTurn Operation, const QByteArray& Segments,
                      std::size_t Capacity, bool Chunked, const THelperJob::Offer& Helpers);
    // Fails the progress (when not finished) and waits for the helper.
    ~TJpegChunkEncoder();
    TJpegChunkEncoder(const TJpegChunkEncoder&) = delete;
    TJpegChunkEncoder& operator=(const TJpegChunkEncoder&) = delete;

    // Whether the encoders set up from the source's header before decoding still fit it:
    // markers the decoder read meanwhile may have changed its tables (a broken file), and a
    // component's tables must be those it was decoded with. When not, a new encoder is made.
    bool Current() const;
    // What the decoding thread tells about the source. Its sources must be given before it
    // finishes.
    TJpegDecodeProgress& Progress();
    // Offers the helper job: the chunks, each once the progress has the source rows it reads.
    // False when there is none (one chunk, or no way to offer it).
    bool Start();
    // Once the progress is finished: encodes what is left, waits for the helper and puts the
    // file into Out's first OutSize bytes. False on any failure (libjpeg's message is logged).
    bool Finish(PixelBuffer& Out, std::size_t& OutSize);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace quillo::jpegblocks
