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

} // namespace quillo
