// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Camera raw files through LibRaw. Thread: any; every call has its own LibRaw object (the
// thread-safe build of the library).
//
// Pixels come back as the sensor stores them and the metadata's orientation is LibRaw's own
// turn of the camera (its "flip"), which stands them upright; EXIF comes through Exiv2 where it
// reads the format.
#include "imaging/image_codecs.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

namespace quillo::codecs {

// True for the raw extensions (".cr2", ".nef", ".dng"... any case). Raw files have no common
// signature, and most would pass for a TIFF holding only a small preview.
bool isRawName(const QString& FileName);

// Empty when LibRaw is there; else why raw files cannot be read ("no raw library ...").
QString rawMissingDecoder();
// Decodes the raw file, which LibRaw reads where it needs (a thumbnail from the preview touches
// a small part of the file), with the file's EXIF read by Exiv2. With a box (both sides above
// 0) the embedded preview is used when it covers the picture fitted into the box, else a
// half-size decode; without one a full decode. A sensor of more than Limit pixels is refused
// before anything is unpacked; a thumbnail's decode holds its share of TDecodeBudget.
// Out.FullSize gets the picture's size as stored, Out.Failure why a read failed, Out.Metadata
// LibRaw's orientation. nullopt when LibRaw does not know the file, so other readers may try.
std::optional<bool> readRawFile(const QString& FileName, Decoded& Out, QSize Box, qint64 Limit);
// The camera's record as LibRaw reads it (make, model, date taken, exposure), as EXIF: for raw
// formats whose EXIF Exiv2 cannot read. Empty when LibRaw cannot open the file.
TPictureMetadata rawCameraMetadata(const QString& FileName);
// The picture's upright size from the file's header; invalid when LibRaw cannot open it.
QSize rawSize(const QString& FileName);

} // namespace quillo::codecs
