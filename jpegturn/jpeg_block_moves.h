// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the lossless transform (jpeg_block_transform.h) makes the turned picture's blocks: the
// made block arrays (jpeg_block_arrays.h) fill each strip the encoder asks for from the source's
// arrays, plain or packed, moving every block as the turn or flip says. For the transform's own
// files only.
#include "jpegturn/block_turn.h"
#include "jpegturn/jpeg_block_arrays.h"

namespace quillo::jpegblocks {

using FillRows = void (*)(const jvirt_barray_control&, JDIMENSION, JDIMENSION);

// A turn or flip (block_turn.h) with the function that makes a strip from a plain source.
struct BlockMove {
    bool Transposed = false, MirrorX = false, MirrorY = false;
    FillRows Fill = nullptr;
};
BlockMove moveOf(TBlockTurn T);

// Fills target rows Start..Start+Count-1 of A's strip from its packed source.
void fillPackedRows(const jvirt_barray_control& A, JDIMENSION Start, JDIMENSION Count);

} // namespace quillo::jpegblocks
