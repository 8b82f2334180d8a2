// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoding a sequential JPEG with restart markers in two bands at once, into the lossless
// transform's packed block arrays (jpeg_block_arrays.h). After a restart marker at the start of
// an MCU row the coding starts afresh, so the rows from there are a picture of their own: each
// band's decoder reads the source's header with its band's height and its part of the
// entropy-coded data, and packs its rows into the whole picture's arrays. Cameras write restart
// markers, and so does the transform (at least one per MCU row), so a turned photo turns again
// faster.
#include "jpegturn/helper_job.h"
#include "jpegturn/jpeg_block_arrays.h"

#include <cstddef>

namespace quillo::jpegblocks {

struct BandSplit {
    JDIMENSION Row = 0;     // the second band's first MCU row; 0: no split
    std::size_t Frame = 0;  // where the frame header (SOFn) begins in the data
    std::size_t Scan = 0;   // where the entropy-coded data begins
    std::size_t Marker = 0; // the restart marker before Row
};

// Where Data (a JPEG whose header Header has read) can be split into two bands near its
// middle: one Huffman-coded scan of all its components (two or more) with restart markers,
// one of them (an RST7, so the second band's markers run RST0, RST1, ...) at the start of an
// MCU row.
BandSplit FindBandSplit(const jpeg_decompress_struct& Header, const unsigned char* Data,
                        std::size_t Size);

// Decodes Data in the two bands of Split into Whole[c] for each component c: packed arrays of
// the whole picture, placed and not yet written. The second band is offered through Helpers, so
// both decode at once when another thread is free. False on any failure, and on any warning (a
// damaged stream could read differently in bands than in one piece); Whole's contents are then
// undefined.
bool DecodeInBands(const jpeg_decompress_struct& Header, const unsigned char* Data,
                   std::size_t Size, const BandSplit& Split, jvirt_barray_control* const* Whole,
                   const THelperJob::Offer& Helpers);

} // namespace quillo::jpegblocks
