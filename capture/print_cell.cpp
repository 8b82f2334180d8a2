// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/print_cell.h"

#include "capture/print_layout.h"

#include <algorithm>

namespace quillo {

// Computes where a picture and its caption go within the printable area. An empty Cell stands for
// one picture per page and is handled apart from the grid. Place does not turn anything: the
// caller passes the size as shown.
QSize TPrintCell::Frame() const {
    if (!Cell.isEmpty()) return Cell;
    return ShrinkToFit ? Printable : QSize();
}

QSize TPrintCell::ReadBox() const {
    const QSize frame = Frame();
    if (!TurnToFit || frame.isEmpty()) return frame;
    // A 400 x 600 frame gives 600 x 600, so a wide picture is read 600 across and still fills the
    // height once turned.
    const int side = std::max(frame.width(), frame.height());
    return QSize(side, side);
}

bool TPrintCell::Turns(QSize PictureSize) const {
    if (!TurnToFit || Cell.isEmpty() || PictureSize.isEmpty()) return false;
    const bool wide = PictureSize.width() > PictureSize.height();
    const bool tall = PictureSize.height() > PictureSize.width();
    // A square picture or a square cell never causes a turn.
    return (wide && Cell.height() > Cell.width()) || (tall && Cell.width() > Cell.height());
}

QRect TPrintCell::FrameRect() const {
    if (Cell.isEmpty()) return QRect();
    const int cw = Cell.width() + CellSpacing, ch = Cell.height() + CellSpacing;
    // Two columns of 300 with spacing 20 take 640 of a printable width of 800, so the grid starts
    // at 80 and the second frame at 80 + 320 + 10 = 410.
    return QRect((Printable.width() - cw * Columns) / 2 + Column * cw + CellSpacing / 2,
                 (Printable.height() - ch * Rows) / 2 + Row * ch + CellSpacing / 2, Cell.width(),
                 Cell.height());
}

QRect TPrintCell::CaptionRect() const {
    const QRect frame = FrameRect();
    if (frame.isEmpty()) return QRect();
    // QRect's bottom() is the last row inside the frame, hence the + 1.
    return QRect(frame.left(), frame.bottom() + 1, frame.width(), CellSpacing / 2);
}

QRect TPrintCell::Place(QSize PictureSize) const {
    if (PictureSize.isEmpty()) return QRect();
    QSize target;
    int x = 0, y = 0;
    if (!Cell.isEmpty()) {
        const QRect frame = FrameRect();
        target = Cell;
        x = frame.x();
        y = frame.y();
    } else {
        target = ShrinkToFit ? FitRect(PictureSize, Printable, false) : PictureSize;
        // Negative when the picture keeps its own size and is wider than the page: 1000 on 800
        // starts at -100, so it overhangs both sides equally.
        x = (Printable.width() - target.width()) / 2;
        y = (Printable.height() - target.height()) / 2;
    }
    const QSize fitted = FitRect(PictureSize, target, ShrinkToFit);
    return QRect(x + (target.width() - fitted.width()) / 2,
                 y + (target.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

} // namespace quillo
