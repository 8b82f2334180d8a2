// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/edit_trail.h"

namespace quillo {

TEditTrail TEditTrail::Start(const QString& FileName) {
    TEditTrail t;
    t.FileName = FileName;
    return t;
}

namespace {

// Rect of a W x H picture after the picture was turned or flipped by Kind.
QRect movedRect(const QRect& R, QSize Frame, TEditKind Kind) {
    const int w = Frame.width(), h = Frame.height();
    switch (Kind) {
    case TEditKind::RotateClockwise:
        return QRect(h - R.y() - R.height(), R.x(), R.height(), R.width());
    case TEditKind::RotateCounterclockwise:
        return QRect(R.y(), w - R.x() - R.width(), R.height(), R.width());
    case TEditKind::HalfTurn:
        return QRect(w - R.x() - R.width(), h - R.y() - R.height(), R.width(), R.height());
    case TEditKind::FlipHorizontal:
        return QRect(w - R.x() - R.width(), R.y(), R.width(), R.height());
    case TEditKind::FlipVertical:
        return QRect(R.x(), h - R.y() - R.height(), R.width(), R.height());
    case TEditKind::Other:
        break;
    }
    return R;
}

} // namespace

TOrientation TEditTrail::Orientation() const {
    static const TOrientation turns[] = {TOrientation::Normal, TOrientation::Rotate90,
                                         TOrientation::Rotate180, TOrientation::Rotate270};
    return Compose(Mirrored ? TOrientation::FlipHorizontal : TOrientation::Normal,
                   turns[QuarterTurns & 3]);
}

TEditTrail TEditTrail::Cropped(const QRect& Rect, QSize Shown) const {
    TEditTrail t = *this;
    if (Crop.isEmpty()) {
        t.Crop = Rect;
        t.CropFrame = Shown;
    } else {
        t.Crop = Rect.translated(Crop.topLeft());
    }
    return t;
}

TEditTrail TEditTrail::Then(TEditKind Kind) const {
    TEditTrail t = *this;
    if (!Crop.isEmpty() && Kind != TEditKind::Other) {
        t.Crop = movedRect(Crop, CropFrame, Kind);
        if (Kind == TEditKind::RotateClockwise || Kind == TEditKind::RotateCounterclockwise)
            t.CropFrame.transpose();
    }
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
