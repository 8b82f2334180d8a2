// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The crop rectangle of the image viewer's crop tool, in picture pixels, and the picture cut to
// it. The rectangle always lies inside the picture and is at least one pixel on a side. With a
// fixed aspect (the picture's own, 1:1, 3:2, 4:3, 16:9, each landscape or portrait) every
// rectangle the tool makes keeps it, to the nearest pixel.
//
// Dragging: a press outside the rectangle starts a new one from that point; on one of its eight
// handles (corners and edge middles, within the given reach) it moves that corner or edge, the
// opposite one staying; inside, it moves the whole rectangle. Until a rectangle was dragged or
// set (the tool starts on the whole picture, or the largest one of its aspect), a press inside
// starts a new one too.
//
// Widget-free value type; any thread.
#include "imaging/rgb_image.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace quillo {

enum class CropAspect { Free, Original, Square, ThreeTwo, FourThree, SixteenNine };

class CropTool {
public:
    enum class Handle {
        None,
        Inside,
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight
    };

    // The rectangle starts as the whole picture (free aspect), or the largest centred one of
    // the aspect. Portrait starts as the picture is (taller than wide).
    explicit CropTool(QSize Picture);

    // The names of the aspects in CropAspect's order, as the viewer's list shows them.
    static QStringList aspectNames();

    QSize picture() const { return FPicture; }
    QRect rect() const { return FRect; }
    CropAspect aspect() const { return FAspect; }
    bool portrait() const { return FPortrait; }
    // Width over height the rectangle keeps; 0 for the free aspect.
    double ratio() const;

    // A new aspect or orientation refits the rectangle around its centre, keeping its area as
    // far as the picture allows.
    void setAspect(CropAspect Aspect);
    void setPortrait(bool Portrait);
    // Sets the rectangle, cut to the picture (and to the aspect, around its centre).
    void setRect(const QRect& Rect);

    // What a press at At (picture pixels) would take; Reach: how far from a handle it may be.
    Handle handleAt(QPoint At, int Reach) const;
    void press(QPoint At, int Reach);
    void moveTo(QPoint At);
    void release();
    bool dragging() const { return FDrag != Handle::None; }
    // False while the rectangle is still the one the tool started with.
    bool chosen() const { return FChosen; }

private:
    QRect fromAnchor(QPoint Anchor, QPoint At) const;
    QRect fitted(QRect Rect) const;
    QRect resizedEdge(Handle Edge, QPoint At) const;

    QSize FPicture;
    QRect FRect;
    CropAspect FAspect = CropAspect::Free;
    bool FPortrait = false;
    Handle FDrag = Handle::None;
    QPoint FPressAt;
    QRect FPressRect;
    QPoint FAnchor;    // the fixed corner of a new rectangle or a corner drag
    bool FNew = false; // the drag makes a new rectangle (none until the pointer moves)
    bool FChosen = false;
};

// Cuts Image to Rect (inside the picture), keeping its metadata; false, Image unchanged, when
// Rect is empty or not inside it.
bool CropPicture(TRGBImage& Image, const QRect& Rect);

// Rect with its left and top edges moved out to the nearest multiples of Block (its right and
// bottom stay): the rectangle a JPEG of that block size can be cut to without loss.
QRect SnapToBlocks(const QRect& Rect, QSize Block);

} // namespace quillo
