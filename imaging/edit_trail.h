// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the edits recorded on a picture did to it, so that saving can choose its route: a
// picture only turned by quarter turns and flipped is the original under one of eight
// orientations, which a JPEG can take without decoding and encoding again.
// Value type; any thread.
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

    // The trail of a picture just read from FileName: nothing done.
    static TEditTrail Start(const QString& FileName);
    // The trail after one more edit.
    TEditTrail Then(TEditKind Kind) const;
    // True when the picture still holds FileName's pixels under a change of orientation only.
    bool OrientationOnly(const QString& Of) const { return !Lossy && FileName == Of; }
    bool IsIdentity() const { return !Lossy && !Mirrored && QuarterTurns == 0; }
};

} // namespace quillo
