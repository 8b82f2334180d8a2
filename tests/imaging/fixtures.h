// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small generated pictures for the imaging tests.
#include "imaging/rgb_image.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

namespace quillo::test {

// A picture whose every pixel differs from its neighbours (gradients plus a checker), so that
// turns, flips and lossy round trips show.
TRGBImage patternImage(int Width, int Height);

// Bytes of the picture in one of ImageMagick's formats ("PCX", "GIF", ...), made in process.
QByteArray magickBytes(const TRGBImage& Image, const char* Magick);

// One PNG chunk: length (Claimed when not negative, else the data's size), type, data, CRC.
QByteArray pngChunk(const char* Type, const QByteArray& Data, qint64 Claimed = -1);
// A PNG of Width x Height pixels, all 0, of colour type ColourType (0 gray, 2 RGB) at 8 bits:
// kilobytes on disk that claim Width * Height pixels once decoded, as a crafted file would.
// BeforeData goes between IHDR and IDAT.
QByteArray zeroPng(int Width, int Height, int ColourType = 0, const QByteArray& BeforeData = {});
// A zlib stream of Size zero bytes.
QByteArray zeros(qint64 Size);
// A TIFF file of pattern pages of the given sizes, made in process.
QByteArray multiPageTiff(const QList<QSize>& Pages);

// Maximum absolute difference between two pictures of the same size (-1 when sizes differ).
int maxDifference(const TRGBImage& A, const TRGBImage& B);

} // namespace quillo::test
