// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Red-eye reduction inside a box the user drew around an eye. A pixel counts as red-eye red by
// its hue (within 25 degrees of pure red), its saturation (at least 0.5) and its redness (red
// at least 1.8 times the mean of green and blue) and a red level of 40 at least, which keeps
// skin, orange, magenta and the noise of shadows out; such pixels lose their colour and are
// darkened, the more the redder they are (a soft edge, no ring). Nothing outside the box changes.
// Any thread, on an image it owns.
#include "imaging/rgb_image.h"

#include <QRect>

namespace quillo {

// Changes the red-eye pixels of Image within Box (cut to the picture); returns how many.
int ReduceRedEye(TRGBImage& Image, const QRect& Box);

} // namespace quillo
