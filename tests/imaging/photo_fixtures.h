// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's photo formats made in the test with the libraries themselves: HEIC and AVIF with
// libheif (stored turned, with the irot/imir the encoder writes, an EXIF block and a thumbnail
// item when asked).
#include "imaging/orientation.h"
#include "imaging/rgb_image.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quillo::test {

struct HeifFixture {
    bool Avif = false;
    // How the stored pixels are turned for display (written as irot/imir).
    TOrientation Orientation = TOrientation::Normal;
    // An EXIF block (TIFF bytes) to attach; empty for none.
    QByteArray Exif;
    // A thumbnail item of these pixels, shrunk to half their width; none when null.
    const TRGBImage* Thumbnail = nullptr;
};

// Writes Upright to FileName as HEIF stored so that Fixture.Orientation stands it upright.
// False when the library cannot encode it.
bool writeHeif(const QString& FileName, const TRGBImage& Upright, const HeifFixture& Fixture);

// Writes Picture, with its alpha channel, to FileName as HEIC (no turn); false when the library
// cannot encode it.
bool writeTransparentHeif(const QString& FileName, const QImage& Picture);
// The same as JPEG XL, with libjxl.
bool writeTransparentJxl(const QString& FileName, const QImage& Picture);

// EXIF (TIFF bytes) with the date taken and an orientation tag, as a phone writes it beside
// the container's own rotation.
QByteArray exifWithDate(const char* DateTaken, int OrientationTag);

// Writes a camera raw file (DNG: a 16-bit RGGB sensor picture behind an embedded JPEG preview)
// whose sensor holds Upright stored so that Orientation stands it upright; the preview shows
// Preview (upright), stored the same way. The EXIF says the photo was taken at DateTaken.
// Sides must be even. False when the file cannot be written.
bool writeDng(const QString& FileName, const TRGBImage& Upright, TOrientation Orientation,
              const TRGBImage& Preview, const char* DateTaken);

// The hues of the quadrants of `quadrants` at their centres, upright (red, green, blue, yellow
// from the top left): for pictures developed from a sensor, whose levels the raw converter
// sets itself. Why receives the first mismatch.
bool showsQuadrantHuesUpright(const TRGBImage& Image, QString* Why);

} // namespace quillo::test
