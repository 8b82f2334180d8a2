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

    // The rectangle the picture takes, relative to the printable area's top-left corner, for a
    // picture of PictureSize: the cell grid is centred in the printable area with half the
    // spacing free around each cell; the picture is fitted into its frame (enlarged only with
    // ShrinkToFit) and centred in it. A single picture without ShrinkToFit keeps its own size
    // and may reach beyond the printable area on every side. Empty for an empty PictureSize.
    QRect Place(QSize PictureSize) const;

    // The largest box the picture can take in this cell: the frame, or the printable area for
    // a single fitted picture; empty when a single picture keeps its own size.
    QSize Frame() const;
};

} // namespace quillo
