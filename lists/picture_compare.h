// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three orders of an album's pictures offered by the sort commands. Each comparison reads
// the pictures by index and is meant for TPictures::Sort, which is not stable: pictures that
// compare equal may change places. Thread: UI thread (the size order may read picture headers).
#include "album/pictures.h"

namespace quillo {

enum TPictureOrder { poByDate = 0, poByName = 1, poBySize = 2 };

// By date: the calendar day of the picture's date only (items that are not album pictures have
// none and sort first). By name: the caption, ASCII letters compared without case. By size:
// the pixel area, smaller first. Any other Order gives an empty comparison.
TPictures::TCompare PictureComparison(TPictureOrder Order);

} // namespace quillo
