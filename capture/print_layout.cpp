// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/print_layout.h"

#include <algorithm>

namespace quillo {

// Divides a list of pictures into printed pages of equal cells, measured in integer pixels at the
// resolution the caller passes in. CellSize gives the frame, Grid counts how many frames fit the
// printable area, and ApplyLayout stores that count as the pictures per page, which PageCount and
// Cells then rely on. ApplyLayout must therefore run again after a change of layout kind, page
// setup or resolution, because Cells recomputes the grid but takes the stored number for its
// offsets. FitRect uses none of this state.
QSize FitRect(QSize Size, QSize Box, bool Enlarge) {
    const qint64 w = Size.width(), h = Size.height(), bw = Box.width(), bh = Box.height();
    if (w <= 0 || h <= 0) return QSize();
    qint64 e = w, f = h;
    bool shrunk = false;
    if (bw < e) {
        f = f * bw / e;
        e = bw;
        shrunk = true;
    }
    // Works on the height already reduced above: 4000x3000 into 400x200 becomes 400x300, then
    // 266x200.
    if (bh < f) {
        e = e * bh / f;
        f = bh;
        shrunk = true;
    }
    if (!shrunk && Enlarge && (e < bw || f < bh)) {
        e = bw;
        f = h * bw / w;
        // 100x50 into 400x100 would grow to 400x200, so the height decides and gives 200x100.
        if (f > bh) {
            f = bh;
            e = w * bh / h;
        }
    }
    return QSize(int(e), int(f));
}

QSize CellSize(TPrintLayoutKind Kind, int PpiX, int PpiY) {
    switch (Kind) {
    case TPrintLayoutKind::OnePicture:
        return QSize();
    case TPrintLayoutKind::Size355:
        // Multiplied before halving, since 7 / 2 alone would drop to 3: at 96 ppi the width is
        // 336.
        return QSize(PpiX * 7 / 2, PpiY * 5);
    case TPrintLayoutKind::Size46:
        return QSize(PpiX * 4, PpiY * 6);
    case TPrintLayoutKind::Size57:
        return QSize(PpiX * 5, PpiY * 7);
    case TPrintLayoutKind::Size810:
        return QSize(PpiX * 8, PpiY * 10);
    case TPrintLayoutKind::ContactSheet:
        return QSize(PpiX, PpiY);
    }
    return QSize();
}

int TPrintLayout::PageCount() const {
    const int n = int(FFiles.size());
    return n / FPicturesPerPage + (n % FPicturesPerPage ? 1 : 0);
}

QSize TPrintLayout::Grid(int PpiX, int PpiY) const {
    const QSize cell = CellSize(FKind, PpiX, PpiY);
    if (cell.isEmpty()) return QSize(1, 1);
    const TPageSetup::TPixels p = FPageSetup.Pixels(PpiX, PpiY);
    // The lower limit of 1 also keeps FPicturesPerPage, a divisor in PageCount, above zero.
    const int columns = std::max(1, p.PrintableWidth() / (cell.width() + CellSpacing));
    const int rows = std::max(1, p.PrintableHeight() / (cell.height() + CellSpacing));
    return QSize(columns, rows);
}

void TPrintLayout::ApplyLayout(int PpiX, int PpiY) {
    if (CellSize(FKind, PpiX, PpiY).isEmpty()) {
        FPicturesPerPage = 1;
        return;
    }
    const QSize grid = Grid(PpiX, PpiY);
    FPicturesPerPage = grid.width() * grid.height();
    // Upper limit first: with no files PageCount is 0, and the next line brings the page back to
    // 1.
    if (FPage > PageCount()) FPage = PageCount();
    if (FPage < 1) FPage = 1;
}

QList<TPrintCell> TPrintLayout::Cells(int Page, int PpiX, int PpiY) const {
    QList<TPrintCell> cells;
    const QSize grid = Grid(PpiX, PpiY);
    const QSize cell = CellSize(FKind, PpiX, PpiY);
    const TPageSetup::TPixels p = FPageSetup.Pixels(PpiX, PpiY);
    for (int r = 0; r < grid.height(); ++r)
        for (int c = 0; c < grid.width(); ++c) {
            // Page 2 with 6 per page in 3 columns: row 1, column 2 holds index 6 + 3 + 2 = 11.
            const qint64 k = qint64(Page - 1) * FPicturesPerPage + r * grid.width() + c;
            if (k < 0 || k >= FFiles.size()) continue;
            TPrintCell one;
            one.FileName = FFiles.at(k);
            one.FileIndex = int(k);
            one.Column = c;
            one.Row = r;
            one.Columns = grid.width();
            one.Rows = grid.height();
            one.Cell = cell;
            one.Printable = QSize(p.PrintableWidth(), p.PrintableHeight());
            one.ShrinkToFit = FShrinkToFit;
            one.TurnToFit = FKind != TPrintLayoutKind::ContactSheet;
            if (FShowCaptions && FKind == TPrintLayoutKind::ContactSheet)
                one.Caption = FCaptions.value(k);
            cells << one;
        }
    return cells;
}

} // namespace quillo
