// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A quarter turn or flip as the lossless transform moves the blocks: the target block (x, y) is
// the source block at (x, y), swapped when Transposed, then mirrored across the source as
// MirrorX (left to right) and MirrorY (top to bottom) say. The eight combinations are the eight
// orientations a picture can have; the caller maps its own orientation names onto them.
namespace quillo {

struct TBlockTurn {
    bool Transposed = false, MirrorX = false, MirrorY = false;
};

} // namespace quillo
