// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/page_setup.h"

#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
// Converts a page setup between thousandths of an inch, device pixels and Qt's page layout. Paper
// sizes and margins are read back from Qt in millimetres, with sizes truncated and margins
// rounded. ClearOf returns a copy with larger margins where a printer demands them.
int scaled(int Ppi, int Thousandths) {
    // The product is formed in 64 bits so that it cannot overflow. The result is cut off: 8267 at
    // 96 ppi is 793.632 and gives 793.
    return int(qint64(Ppi) * Thousandths / 1000);
}

// Millimetres to thousandths of an inch: truncated, with a hair of slack for sizes that were
// whole thousandths to begin with (127 mm is 5000, not 4999).
int thousandthsTruncated(double Millimetres) {
    return int(std::floor(Millimetres * 1000.0 / 25.4 + 1e-3));
}
// Rounding brings a margin back to its value after the trip through millimetres, where 100 may
// return as 99.99.
int thousandthsRounded(double Millimetres) {
    return int(std::lround(Millimetres * 1000.0 / 25.4));
}
} // namespace

TPageSetup::TPixels TPageSetup::Pixels(int PpiX, int PpiY) const {
    TPixels p;
    p.PageWidth = scaled(PpiX, PageWidth);
    p.PageHeight = scaled(PpiY, PageHeight);
    p.MarginLeft = scaled(PpiX, MarginLeft);
    p.MarginRight = scaled(PpiX, MarginRight);
    p.MarginTop = scaled(PpiY, MarginTop);
    p.MarginBottom = scaled(PpiY, MarginBottom);
    return p;
}

QPageLayout TPageSetup::ToPageLayout() const {
    // Qt's page sizes are always portrait; the orientation turns them.
    const double shortSide = std::min(PageWidth, PageHeight) / 1000.0;
    const double longSide = std::max(PageWidth, PageHeight) / 1000.0;
    // The fuzzy match lets 8.267 x 11.692 inches be recognised as A4 although its sides are not
    // exactly Qt's.
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Inch, QString(),
                         QPageSize::FuzzyMatch);
    const QMarginsF margins(MarginLeft / 1000.0, MarginTop / 1000.0, MarginRight / 1000.0,
                            MarginBottom / 1000.0);
    // The last argument sets the minimum margins to zero, so that small margins, 0 included, are
    // valid in this layout.
    return QPageLayout(size, Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Inch, QMarginsF());
}

TPageSetup TPageSetup::ClearOf(const QPageLayout& Printer) const {
    // Works on a copy, because changing the units converts the layout itself.
    QPageLayout inches = Printer;
    inches.setUnits(QPageLayout::Inch);
    const QMarginsF least = inches.minimumMargins();
    const auto atLeast = [](int Margin, double Inches) {
        // Rounds up, so 123.4 thousandths become 124. The tiny deduction keeps a minimum of
        // exactly 250 from becoming 251 through floating-point error.
        return std::max(Margin, int(std::ceil(Inches * 1000 - 1e-6)));
    };
    TPageSetup s = *this;
    s.MarginLeft = atLeast(MarginLeft, least.left());
    s.MarginTop = atLeast(MarginTop, least.top());
    s.MarginRight = atLeast(MarginRight, least.right());
    s.MarginBottom = atLeast(MarginBottom, least.bottom());
    return s;
}

TPageSetup TPageSetup::FromPageLayout(const QPageLayout& Layout) {
    TPageSetup s;
    // For a landscape page the width is already the longer side, so Landscape() holds for the
    // result without further work.
    const QRectF full = Layout.fullRect(QPageLayout::Millimeter); // oriented
    s.PageWidth = thousandthsTruncated(full.width());
    s.PageHeight = thousandthsTruncated(full.height());
    const QMarginsF m = Layout.margins(QPageLayout::Millimeter);
    s.MarginLeft = thousandthsRounded(m.left());
    s.MarginTop = thousandthsRounded(m.top());
    s.MarginRight = thousandthsRounded(m.right());
    s.MarginBottom = thousandthsRounded(m.bottom());
    return s;
}

} // namespace quillo
