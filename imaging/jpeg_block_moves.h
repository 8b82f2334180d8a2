#pragma once
// How the lossless transform (jpeg_block_transform.h) makes the turned picture's blocks: the
// made block arrays (jpeg_block_arrays.h) fill each strip the encoder asks for from the source's
// arrays, plain or packed, moving every block as the turn or flip says. For the transform's own
// files only.
#include "imaging/jpeg_block_arrays.h"
#include "imaging/orientation.h"

namespace quillo::jpegblocks {

using FillRows = void (*)(const jvirt_barray_control&, JDIMENSION, JDIMENSION);

// A turn or flip as block moves: the target block (x, y) is the source block at (x, y), swapped
// when Transposed, then mirrored across the source as MirrorX / MirrorY say. Fill makes a
// strip from a plain source.
struct BlockMove {
    bool Transposed = false, MirrorX = false, MirrorY = false;
    FillRows Fill = nullptr;
};
BlockMove moveOf(TOrientation O);

// Fills target rows Start..Start+Count-1 of A's strip from its packed source.
void fillPackedRows(const jvirt_barray_control& A, JDIMENSION Start, JDIMENSION Count);

} // namespace quillo::jpegblocks
