// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Photos as cameras and phones write them, made in the test: stored sideways or mirrored with
// the orientation tag that stands them upright, with EXIF (date taken, GPS, camera, thumbnail),
// IPTC, XMP and an ICC profile.
#include "imaging/orientation.h"
#include "imaging/rgb_image.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace quillo::test {

// An upright picture of four flat quadrants, each its own colour, so that any turn or mirror
// shows; flat areas survive JPEG compression.
TRGBImage quadrants(int Width, int Height);

// True when Image shows the quadrants of `quadrants` upright (the centre of each quadrant within
// a tolerance of its colour); Why receives the first mismatch.
bool showsQuadrantsUpright(const TRGBImage& Image, QString* Why = nullptr);
// True when both pictures have the same size and colours at the centres of their quadrants
// (compression blurs the edges between them).
bool sameQuadrants(const TRGBImage& A, const TRGBImage& B);

struct TaggedPhoto {
    TOrientation Orientation = TOrientation::Normal;
    bool Rich = true; // date taken, GPS, camera, EXIF thumbnail, IPTC, XMP, Adobe RGB profile
};

// Writes FileName (format by its extension: jpg, png, tiff) holding the quadrants of the
// given upright size, stored so that Photo.Orientation stands them upright, with the tag and,
// when Rich, the metadata below. False when the file cannot be made.
bool writeTaggedPhoto(const QString& FileName, QSize Upright, const TaggedPhoto& Photo);

// The values the rich metadata carries.
inline constexpr const char* DateTakenText = "2019:06:01 12:30:45";
inline constexpr const char* CameraMake = "Tansy Optics";
inline constexpr const char* GpsLatitude = "48/1 51/1 2424/100";
inline constexpr const char* XmpTitle = "lang=\"x-default\" Harbour at dawn";
inline constexpr const char* IptcCaption = "Harbour at dawn";
QByteArray adobeRgbProfile();

// Replaces the ICC profile of FileName; false when it cannot be written.
bool setIccProfile(const QString& FileName, const QByteArray& Profile);

// Reads one metadata value of a file straight through Exiv2 (empty when absent), the orientation
// tag (0 when absent), whether the EXIF holds a thumbnail, and the ICC profile.
QString metadataValue(const QString& FileName, const char* Key);
int orientationTag(const QString& FileName);
bool hasExifThumbnail(const QString& FileName);
QByteArray iccProfile(const QString& FileName);

} // namespace quillo::test
