// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/edit_trail.h"

namespace quillo {

TEditTrail TEditTrail::Start(const QString& FileName) {
    TEditTrail t;
    t.FileName = FileName;
    return t;
}

TEditTrail TEditTrail::Then(TEditKind Kind) const {
    TEditTrail t = *this;
    // With M a left-right mirror and R a clockwise quarter turn, the picture is R^n M^m of the
    // original. A mirror after R^n equals R^-n M, and a top-bottom mirror is R^2 M.
    switch (Kind) {
    case TEditKind::RotateClockwise:
        t.QuarterTurns = (QuarterTurns + 1) % 4;
        break;
    case TEditKind::RotateCounterclockwise:
        t.QuarterTurns = (QuarterTurns + 3) % 4;
        break;
    case TEditKind::HalfTurn:
        t.QuarterTurns = (QuarterTurns + 2) % 4;
        break;
    case TEditKind::FlipHorizontal:
        t.QuarterTurns = (4 - QuarterTurns) % 4;
        t.Mirrored = !Mirrored;
        break;
    case TEditKind::FlipVertical:
        t.QuarterTurns = (6 - QuarterTurns) % 4;
        t.Mirrored = !Mirrored;
        break;
    case TEditKind::Other:
        t.Lossy = true;
        break;
    }
    return t;
}

} // namespace quillo
