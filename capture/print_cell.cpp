/*
 * Works out a picture's rectangle within the printable area, either in its grid cell or alone on
 * the page.
 */
#include "capture/print_cell.h"

#include "capture/print_layout.h"

namespace quillo {

QSize TPrintCell::Frame() const {
    if (!Cell.isEmpty()) return Cell;
    return ShrinkToFit ? Printable : QSize();
}

QRect TPrintCell::Place(QSize PictureSize) const {
    if (PictureSize.isEmpty()) return QRect();
    QSize target;
    int x = 0, y = 0;
    if (!Cell.isEmpty()) {
        // With 336-pixel cells in two columns on 784 pixels, cw is 376 and column 1 starts at (784
        // - 752) / 2 + 376 + 20 = 412.
        const int cw = Cell.width() + CellSpacing, ch = Cell.height() + CellSpacing;
        target = Cell;
        x = (Printable.width() - cw * Columns) / 2 + Column * cw + CellSpacing / 2;
        y = (Printable.height() - ch * Rows) / 2 + Row * ch + CellSpacing / 2;
    } else {
        // This target is no larger than the picture, so a single picture is not enlarged below.
        target = ShrinkToFit ? FitRect(PictureSize, Printable, false) : PictureSize;
        x = (Printable.width() - target.width()) / 2;
        y = (Printable.height() - target.height()) / 2;
    }
    const QSize fitted = FitRect(PictureSize, target, ShrinkToFit);
    return QRect(x + (target.width() - fitted.width()) / 2,
                 y + (target.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

} // namespace quillo
