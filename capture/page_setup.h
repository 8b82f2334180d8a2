// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page setup of printing: paper size and margins in thousandths of an inch, and what they
// come to in pixels on a device of a given resolution. A plain value; any thread.
#include <QPageLayout>

namespace quillo {

struct TPageSetup {
    // A4 with the program's start margins.
    int PageWidth = 8267;
    int PageHeight = 11692;
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 100;
    int MarginBottom = 1;

    // Pixel sizes on a device with PpiX x PpiY pixels per inch (integer division throughout).
    struct TPixels {
        int PageWidth = 0;
        int PageHeight = 0;
        int MarginLeft = 0;
        int MarginTop = 0;
        int MarginRight = 0;
        int MarginBottom = 0;
        int PrintableWidth() const { return PageWidth - MarginLeft - MarginRight; }
        int PrintableHeight() const { return PageHeight - MarginTop - MarginBottom; }
    };
    TPixels Pixels(int PpiX, int PpiY) const;

    // Landscape when the page is wider than high.
    bool Landscape() const { return PageHeight < PageWidth; }

    // The page as Qt's page layout (paper size, orientation, margins in inches), for the page
    // setup dialog and the print devices.
    QPageLayout ToPageLayout() const;
    // Takes paper size, orientation and margins from a page layout. Millimetre sizes are
    // truncated to thousandths of an inch, so A4 (210 x 297 mm) reads 8267 x 11692 as before.
    static TPageSetup FromPageLayout(const QPageLayout& Layout);
    // This page with each margin raised to at least the printer's minimum (its hardware margins,
    // the minimum margins of Printer's page layout), rounded up to whole thousandths: nothing
    // is then laid out where the printer cannot print.
    TPageSetup ClearOf(const QPageLayout& Printer) const;

    bool operator==(const TPageSetup&) const = default;
};

} // namespace quillo
