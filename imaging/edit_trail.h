// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the edits recorded on a picture did to it, so that saving can choose its route: a
// picture only turned by quarter turns, flipped and cropped is the original under one of eight
// orientations, cut to a rectangle, which a JPEG can take without decoding and encoding again.
// Value type; any thread.
#include "imaging/orientation.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace quillo {

enum class TEditKind {
    RotateClockwise,
    RotateCounterclockwise,
    HalfTurn,
    FlipHorizontal,
    FlipVertical,
    Other
};

struct TEditTrail {
    QString FileName;      // the file whose pixels the edits started from
    bool Lossy = false;    // some edit changed pixel values or size
    bool Mirrored = false; // the original is first mirrored left to right ...
    int QuarterTurns = 0;  // ... then turned this many quarter turns clockwise (0..3)
    // ... then cut to Crop, a rectangle of the turned original, whose size is CropFrame. Empty:
    // not cut. Later turns and flips move the rectangle with the picture.
    QRect Crop;
    QSize CropFrame;

    // The trail of a picture just read from FileName: nothing done.
    static TEditTrail Start(const QString& FileName);
    // The trail after one more edit.
    TEditTrail Then(TEditKind Kind) const;
    // The trail after cutting the picture, whose size is now Shown, to Rect (inside Shown).
    TEditTrail Cropped(const QRect& Rect, QSize Shown) const;
    // True when the picture still holds FileName's pixels under a change of orientation only,
    // possibly cut to a rectangle.
    bool OrientationOnly(const QString& Of) const { return !Lossy && FileName == Of; }
    // The mirror and turns as one orientation edit of the original as shown.
    TOrientation Orientation() const;
    bool IsIdentity() const { return !Lossy && !Mirrored && QuarterTurns == 0 && Crop.isEmpty(); }
};

} // namespace quillo
