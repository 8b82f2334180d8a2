// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight orientations a picture file can declare (EXIF/TIFF tag 274, values 1..8): how the
// stored pixels must be turned or mirrored to stand upright. The same values name the eight
// quarter-turn and flip edits, so an edit is an orientation too and edits compose.
#include <QSize>

namespace quillo {

enum class TOrientation : int {
    Normal = 1,
    FlipHorizontal = 2, // mirror left to right
    Rotate180 = 3,
    FlipVertical = 4, // mirror top to bottom
    Transpose = 5,    // mirror across the top-left to bottom-right diagonal
    Rotate90 = 6,     // a quarter turn clockwise
    Transverse = 7,   // mirror across the top-right to bottom-left diagonal
    Rotate270 = 8,    // a quarter turn counterclockwise
};

// A tag value read from a file; anything outside 1..8 counts as Normal.
TOrientation OrientationFromTag(long Value);

// True for the four orientations that exchange width and height.
bool SwapsSides(TOrientation O);
QSize OrientedSize(QSize Stored, TOrientation O);

// First, then Then: the single orientation with the same effect.
TOrientation Compose(TOrientation First, TOrientation Then);
// The orientation that undoes O.
TOrientation Inverse(TOrientation O);

} // namespace quillo
