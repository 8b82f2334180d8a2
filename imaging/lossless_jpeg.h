// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Quarter turns and flips of JPEG files without a new round of compression: the compressed
// blocks are moved, so no pixel changes. The viewer writes a JPEG whose only edits are turns and
// flips this way, and so does `quillo-cli rotate`.
//
// The blocks are moved by our own transform (jpegturn/jpeg_block_transform.h), or, when the
// environment says QUILLO_LOSSLESS=library, by TurboJPEG's tjTransform: the reference our
// transform is tested against, kept so that a fault in ours can be bypassed without falling
// back to a lossy re-encode. Both keep the same metadata.
//
// Any thread; each call works on its own data. Our transform takes a second thread from the
// picture workers (base/picture_workers.h) for a large picture when one is free.
#include "imaging/orientation.h"

#include <QByteArray>
#include <QRect>
#include <QString>

namespace quillo {

enum class TJpegTransformResult {
    Lossless,  // the compressed blocks were moved; no pixel changed
    Reencoded, // the picture's size has partial blocks at an edge the turn or flip would move
               // inside the picture, so it was decoded, turned and compressed again (quality
               // 90) rather than trimmed
    Damaged,   // the picture's data cannot be decoded (the file is damaged); nothing was
               // written, and it was not re-encoded either
    Failed,    // not a JPEG, unreadable, or the target could not be written; the target is as it
               // was
};

// Writes to Target the picture of Source as it is shown (upright, by its orientation) changed
// by Edit (Rotate90 for "rotate clockwise", Rotate270 for "counterclockwise", FlipHorizontal,
// FlipVertical; several edits Compose into one). The result stands upright with orientation
// Normal; the EXIF, IPTC and XMP metadata, the ICC profile and the comments of Source are kept,
// the EXIF pixel dimensions are updated and the EXIF thumbnail is dropped. Target may be
// Source: it is replaced through a temporary file, never left half-written.
// Reason, when given, receives why it was Damaged or Failed (libjpeg's or the system's words).
TJpegTransformResult TransformJpegFile(const QString& Source, const QString& Target,
                                       TOrientation Edit, QString* Reason = nullptr);

// The lossless step alone on JPEG bytes: false, Out untouched, when the transform would not be
// perfect or the bytes are no readable JPEG.
bool TransformJpegLosslessly(const QByteArray& Source, TOrientation Edit, QByteArray& Out);

// Crops of JPEG files. A JPEG keeps its compressed blocks through a crop whose left and top edges
// lie on the boundaries of its MCUs (the block group of its subsampling: 8 or 16 pixels a side)
// in the picture as shown (JpegCropBlock); its right and bottom edges may lie anywhere. These crops
// go through TurboJPEG's lossless transform with its crop option.

// The grid of Source as shown after Edit that a lossless crop's left and top edges must lie on:
// its MCU, which a quarter turn makes square (16 x 16 for an MCU of 16 x 8). Empty when Source is
// no readable JPEG, or when Edit is a turn it cannot take without loss (no crop would keep it).
QSize JpegCropBlock(const QString& Source, TOrientation Edit);

// Writes to Target the rectangle Crop of Source's picture as it is shown (upright) changed by
// Edit. Lossless when Crop's left and top lie on block boundaries and Edit is a perfect turn (as
// TransformJpegFile says); otherwise Reencoded (cut from the decoded pixels, quality 90).
// Metadata as TransformJpegFile keeps it, the EXIF pixel dimensions those of Crop. Failed when
// Crop is empty or not inside the picture. Target may be Source.
TJpegTransformResult CropJpegFile(const QString& Source, const QString& Target, TOrientation Edit,
                                  const QRect& Crop, QString* Reason = nullptr);

// The lossless crop alone on JPEG bytes: false, Out untouched, when it cannot be lossless (see
// CropJpegFile) or the bytes are no readable JPEG.
bool CropJpegLosslessly(const QByteArray& Source, TOrientation Edit, const QRect& Crop,
                        QByteArray& Out);

} // namespace quillo
