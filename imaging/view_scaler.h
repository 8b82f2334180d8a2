// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scaling for the image viewer's display, on packed 24-bit RGB. The display never scales the
// whole picture up: a magnified view is drawn region by region from the full picture, and a
// reduced view is one box-filtered copy the size of the zoomed picture.
// Pure functions over their arguments; any thread.
#include "imaging/rgb_image.h"

#include <QImage>
#include <QRect>

namespace quillo {

// Source reduced to Width x Height. Each target pixel is the mean of the source pixels its
// area covers (a box filter), so a reduction keeps detail without aliasing; a side that grows
// repeats source pixels. Empty when the source is empty or a side is not positive.
TRGBImage ScalePicture(const TRGBImage& Source, int Width, int Height);

// The part Area of the picture shown at Percent (100 or more), in view coordinates (the
// picture's top-left corner at 0,0), as a Format_RGB32 image of Area's size; every view pixel
// shows the picture pixel it falls in. Parts of Area beyond the zoomed picture are white.
QImage RenderMagnified(const TRGBImage& Picture, int Percent, const QRect& Area);

} // namespace quillo
