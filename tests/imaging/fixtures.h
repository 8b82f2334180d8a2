#pragma once
// Small generated pictures for the imaging tests.
#include "imaging/rgb_image.h"

#include <QByteArray>
#include <QString>

namespace quillo::test {

// A picture whose every pixel differs from its neighbours (gradients plus a checker), so that
// turns, flips and lossy round trips show.
TRGBImage patternImage(int Width, int Height);

// Bytes of the picture in one of ImageMagick's formats ("PCX", "GIF", ...), made in process.
QByteArray magickBytes(const TRGBImage& Image, const char* Magick);

// Maximum absolute difference between two pictures of the same size (-1 when sizes differ).
int maxDifference(const TRGBImage& A, const TRGBImage& B);

} // namespace quillo::test
