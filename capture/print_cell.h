// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One cell of a printed page and where its picture goes in it. A plain value: copied to the
// workers that read pictures for the printer.
#include <QRect>
#include <QSize>
#include <QString>

namespace quillo {

struct TPrintCell {
    QString FileName;
    int FileIndex = 0; // position in the layout's files
    int Column = 0;
    int Row = 0;
    int Columns = 1;
    int Rows = 1;
    QSize Cell;      // cell size; empty for one picture per page
    QSize Printable; // printable area of the page
    bool ShrinkToFit = true;
    // A photo-size cell: a picture whose long side lies across the cell's is turned a quarter
    // clockwise to fill it (a landscape photo in a 4 x 6 cell prints 6 x 4, not 4 x 3).
    bool TurnToFit = false;
    // Printed in the free band under the cell; empty: none.
    QString Caption;

    // The rectangle the picture takes, relative to the printable area's top-left corner, for a
    // picture of PictureSize: the cell grid is centred in the printable area with half the
    // spacing free around each cell; the picture is fitted into its frame (enlarged only with
    // ShrinkToFit) and centred in it. A single picture without ShrinkToFit keeps its own size
    // and may reach beyond the printable area on every side. Empty for an empty PictureSize.
    QRect Place(QSize PictureSize) const;

    // The cell's frame on the printable area (cell layouts only; empty for one picture per
    // page): the grid is centred and each cell keeps half the spacing free on every side.
    QRect FrameRect() const;
    // The band under the frame that carries the caption: the frame's width, half the spacing
    // high. Empty for one picture per page.
    QRect CaptionRect() const;

    // The largest box the picture can take in this cell: the frame, or the printable area for
    // a single fitted picture; empty when a single picture keeps its own size.
    QSize Frame() const;
    // The box to decode the picture into, before knowing whether it turns: the frame, or with
    // TurnToFit a square of the frame's longer side.
    QSize ReadBox() const;

    // True when a picture of PictureSize (as stored) is turned in this cell.
    bool Turns(QSize PictureSize) const;
    // The picture's size as it stands in the cell: PictureSize, transposed when it turns.
    QSize Shown(QSize PictureSize) const {
        return Turns(PictureSize) ? PictureSize.transposed() : PictureSize;
    }
};

} // namespace quillo
