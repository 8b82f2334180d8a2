// SPDX-License-Identifier: GPL-3.0-or-later
// Page layout of printing: the fitting rule, the six layouts' grids and page counts, where each
// picture goes on a page, the page setup's pixel sizes, and a page drawn onto a picture.
#include "capture/page_painter.h"
#include "capture/page_setup.h"
#include "capture/print_layout.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

QStringList files(int Count) {
    QStringList names;
    for (int i = 0; i < Count; ++i)
        names << QStringLiteral("/pictures/p%1.jpg").arg(i);
    return names;
}

TPrintLayout layoutOf(TPrintLayoutKind Kind, int Files, bool Fit = true) {
    TPrintLayout layout;
    layout.SetFiles(files(Files));
    layout.SetKind(Kind);
    layout.SetShrinkToFit(Fit);
    layout.ApplyLayout(96, 96);
    return layout;
}

} // namespace

TEST(PrintLayout, FitRect) {
    struct Case {
        QSize size, box;
        bool enlarge;
        QSize fit;
    } cases[] = {
        {{100, 50}, {400, 400}, true, {400, 200}},
        {{100, 50}, {400, 400}, false, {100, 50}},
        {{800, 600}, {400, 400}, true, {400, 300}},
        {{800, 600}, {400, 400}, false, {400, 300}},
        // Enlarging by width would overflow the box's height: by height instead.
        {{50, 100}, {400, 300}, true, {150, 300}},
        // Shrunk by width first, then by height.
        {{1000, 2000}, {500, 400}, false, {200, 400}},
        // Integer division truncates.
        {{4000, 3000}, {384, 576}, false, {384, 288}},
        {{100, 80}, {384, 576}, true, {384, 307}},
        {{100, 80}, {384, 576}, false, {100, 80}},
        // No picture, no size (and no division by zero).
        {{0, 0}, {400, 400}, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitRect(c.size, c.box, c.enlarge), c.fit)
            << c.size.width() << "x" << c.size.height() << " in " << c.box.width() << "x"
            << c.box.height() << (c.enlarge ? " enlarged" : "");
}

TEST(PrintLayout, PageSetupPixels) {
    const TPageSetup a4;
    const TPageSetup::TPixels screen = a4.Pixels(96, 96);
    EXPECT_EQ(screen.PageWidth, 793);
    EXPECT_EQ(screen.PageHeight, 1122);
    EXPECT_EQ(screen.MarginRight, 9);
    EXPECT_EQ(screen.MarginBottom, 0);
    EXPECT_EQ(screen.PrintableWidth(), 784);
    EXPECT_EQ(screen.PrintableHeight(), 1122);
    const TPageSetup::TPixels printer = a4.Pixels(300, 600);
    EXPECT_EQ(printer.PrintableWidth(), 2480 - 30);
    EXPECT_EQ(printer.PrintableHeight(), 7015 - 0);
    EXPECT_FALSE(a4.Landscape());

    // Through Qt's page layout and back, as the page setup dialog does: A4 keeps its
    // thousandths, a turned page its orientation, margins their values.
    for (const TPageSetup& setup :
         {a4, TPageSetup{11692, 8267, 250, 500, 750, 1000}, TPageSetup{5000, 7000, 0, 0, 0, 0}}) {
        const QPageLayout layout = setup.ToPageLayout();
        EXPECT_EQ(layout.orientation(),
                  setup.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
        EXPECT_EQ(TPageSetup::FromPageLayout(layout), setup) << setup.PageWidth;
    }
    EXPECT_EQ(a4.ToPageLayout().pageSize().id(), QPageSize::A4);
}

TEST(PrintLayout, GridsAndPageCounts) {
    // Start page setup on a 96 pixels-per-inch screen: printable area 784 x 1122.
    struct Case {
        TPrintLayoutKind kind;
        QSize cell, grid;
        int pages; // of 10 pictures
    } cases[] = {
        {TPrintLayoutKind::OnePicture, {}, {1, 1}, 10},
        {TPrintLayoutKind::Size355, {336, 480}, {2, 2}, 3},
        {TPrintLayoutKind::Size46, {384, 576}, {1, 1}, 10},
        {TPrintLayoutKind::Size57, {480, 672}, {1, 1}, 10},
        // Wider than the page: still one column.
        {TPrintLayoutKind::Size810, {768, 960}, {1, 1}, 10},
        {TPrintLayoutKind::ContactSheet, {96, 96}, {5, 8}, 1},
    };
    for (const Case& c : cases) {
        const TPrintLayout layout = layoutOf(c.kind, 10);
        EXPECT_EQ(CellSize(c.kind, 96, 96), c.cell) << int(c.kind);
        EXPECT_EQ(layout.Grid(96, 96), c.grid) << int(c.kind);
        EXPECT_EQ(layout.PicturesPerPage(), c.grid.width() * c.grid.height()) << int(c.kind);
        EXPECT_EQ(layout.PageCount(), c.pages) << int(c.kind);
    }
    EXPECT_EQ(layoutOf(TPrintLayoutKind::ContactSheet, 41).PageCount(), 2);
    EXPECT_EQ(layoutOf(TPrintLayoutKind::ContactSheet, 0).PageCount(), 0);
}

TEST(PrintLayout, ApplyLayoutKeepsThePageInRange) {
    TPrintLayout layout = layoutOf(TPrintLayoutKind::OnePicture, 10);
    layout.SetPage(3);
    layout.SetKind(TPrintLayoutKind::Size355);
    layout.ApplyLayout(96, 96);
    EXPECT_EQ(layout.Page(), 3); // page 3 of 3
    layout.ApplyLayout(96, 96);  // the same layout again
    EXPECT_EQ(layout.Page(), 3);
    layout.SetPage(9);
    layout.ApplyLayout(96, 96);
    EXPECT_EQ(layout.Page(), 3); // beyond the last: the last
    layout.SetPage(0);
    layout.ApplyLayout(96, 96);
    EXPECT_EQ(layout.Page(), 1);
    // One picture per page leaves the page alone.
    layout.SetPage(7);
    layout.SetKind(TPrintLayoutKind::OnePicture);
    layout.ApplyLayout(96, 96);
    EXPECT_EQ(layout.Page(), 7);
    EXPECT_EQ(layout.PicturesPerPage(), 1);
    // No pictures with cells: page 1 of 0.
    TPrintLayout empty = layoutOf(TPrintLayoutKind::ContactSheet, 0);
    EXPECT_EQ(empty.Page(), 1);
}

TEST(PrintLayout, CellsOfAPage) {
    const TPrintLayout layout = layoutOf(TPrintLayoutKind::Size355, 10);
    const QList<TPrintCell> last = layout.Cells(3, 96, 96);
    ASSERT_EQ(last.size(), 2); // pictures 8 and 9 on the last page
    EXPECT_EQ(last[0].FileIndex, 8);
    EXPECT_EQ(last[0].FileName, QStringLiteral("/pictures/p8.jpg"));
    EXPECT_EQ(QPoint(last[0].Column, last[0].Row), QPoint(0, 0));
    EXPECT_EQ(last[1].FileIndex, 9);
    EXPECT_EQ(QPoint(last[1].Column, last[1].Row), QPoint(1, 0));
    EXPECT_TRUE(layout.Cells(4, 96, 96).isEmpty());
}

TEST(PrintLayout, PlacesOfPictures) {
    // Printable area 784 x 1122 at 96 pixels per inch.
    struct Case {
        TPrintLayoutKind kind;
        bool fit;
        QSize picture;
        int index; // picture's position in the files
        QRect place;
    } cases[] = {
        // 4 x 6 cell (384 x 576), one cell centred: frame at (200, 273).
        // A large picture is shrunk to the cell also without fitting.
        {TPrintLayoutKind::Size46, false, {4000, 3000}, 0, {200, 273 + 144, 384, 288}},
        {TPrintLayoutKind::Size46, true, {4000, 3000}, 0, {200, 273 + 144, 384, 288}},
        // A small one is not enlarged without fitting, and fills the cell's width with it.
        {TPrintLayoutKind::Size46, false, {100, 80}, 0, {200 + 142, 273 + 248, 100, 80}},
        {TPrintLayoutKind::Size46, true, {100, 80}, 0, {200, 273 + 134, 384, 307}},
        // 3.5 x 5 cells in 2 x 2: the grid (752 x 1040) is centred; second row, second column.
        {TPrintLayoutKind::Size355, true, {336, 480}, 3, {16 + 376 + 20, 41 + 520 + 20, 336, 480}},
        // One picture per page: fitted to the printable area and centred...
        {TPrintLayoutKind::OnePicture, true, {4000, 3000}, 0, {0, 267, 784, 588}},
        {TPrintLayoutKind::OnePicture, true, {200, 100}, 0, {292, 511, 200, 100}},
        // ... or at its own size, centred and cut off on both sides.
        {TPrintLayoutKind::OnePicture, false, {4000, 3000}, 0, {-1608, -939, 4000, 3000}},
    };
    for (const Case& c : cases) {
        const TPrintLayout layout = layoutOf(c.kind, 4, c.fit);
        const QList<TPrintCell> cells =
            layout.Cells(c.index / layout.PicturesPerPage() + 1, 96, 96);
        const TPrintCell& cell = cells.at(c.index % layout.PicturesPerPage());
        EXPECT_EQ(cell.Place(c.picture), c.place) << int(c.kind) << (c.fit ? " fit " : " ")
                                                  << c.picture.width() << "x" << c.picture.height();
    }
}

// In the photo-size layouts a picture whose long side lies across the cell's turns a quarter
// clockwise and fills the cell: a landscape photo in a 4 x 6 cell prints 6 x 4.
TEST(PrintLayout, PicturesTurnWithTheirPhotoSizeCell) {
    const struct {
        TPrintLayoutKind kind;
        QSize picture;
        bool turns;
        QSize printed;
    } cases[] = {
        {TPrintLayoutKind::Size46, {4000, 3000}, true, {384, 512}},
        {TPrintLayoutKind::Size46, {3000, 4000}, false, {384, 512}},
        {TPrintLayoutKind::Size57, {1600, 1200}, true, {480, 640}},
        {TPrintLayoutKind::Size810, {1600, 1200}, true, {720, 960}},
        {TPrintLayoutKind::Size355, {500, 350}, true, {336, 480}},
        {TPrintLayoutKind::ContactSheet, {4000, 3000}, false, {96, 72}},
        {TPrintLayoutKind::OnePicture, {4000, 3000}, false, {784, 588}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const TPrintLayout layout = layoutOf(c.kind, 1);
        const TPrintCell cell = layout.Cells(1, 96, 96).at(0);
        EXPECT_EQ(cell.Turns(c.picture), c.turns);
        EXPECT_EQ(cell.Place(cell.Shown(c.picture)).size(), c.printed);
        const QSize read = cell.ReadBox();
        if (c.turns) {
            EXPECT_GE(std::min(read.width(), read.height()), c.printed.height());
        }
    }

    // The picture drawn is turned clockwise: its left half (red) comes on top.
    QImage halves(40, 30, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    {
        QPainter p(&halves);
        p.fillRect(0, 0, 20, 30, Qt::red);
    }
    const TPrintCell cell = layoutOf(TPrintLayoutKind::Size46, 1).Cells(1, 96, 96).at(0);
    TPageMapping mapping;
    mapping.ScaleX = mapping.ScaleY = 1;
    mapping.Printable = QRectF(0, 0, 784, 1122);
    const TPlacedPicture placed = PlacePicture(cell, mapping, halves, QSize(4000, 3000));
    ASSERT_EQ(placed.Image.size(), QSize(30, 40));
    EXPECT_EQ(placed.Image.pixel(15, 5), qRgb(255, 0, 0));
    EXPECT_EQ(placed.Image.pixel(15, 35), qRgb(0, 0, 255));
    EXPECT_EQ(placed.Target.size(), QSizeF(384, 512));
}

// The contact sheet carries the pictures' captions under its cells when asked; no other layout
// does, and nothing is written there by default.
TEST(PrintLayout, ContactSheetCaptionsAreAnOption) {
    const auto darkPixelsUnder = [](const TPrintLayout& Layout) {
        QImage page(784, 1122, QImage::Format_RGB32);
        page.fill(Qt::white);
        const TPrintCell first = Layout.Cells(1, 96, 96).at(0);
        TPageMapping mapping;
        mapping.Printable = QRectF(0, 0, 784, 1122);
        {
            QPainter painter(&page);
            DrawPage(painter, Layout, 1, 96, 96, mapping,
                     [](const TPrintCell&) { return TPlacedPicture(); });
        }
        int dark = 0;
        const QRect band = first.CaptionRect();
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    TPrintLayout sheet = layoutOf(TPrintLayoutKind::ContactSheet, 2);
    sheet.SetCaptions({QStringLiteral("Beach at noon")});
    EXPECT_TRUE(sheet.Cells(1, 96, 96).at(0).Caption.isEmpty());
    EXPECT_EQ(darkPixelsUnder(sheet), 0);
    sheet.SetShowCaptions(true);
    const QList<TPrintCell> cells = sheet.Cells(1, 96, 96);
    EXPECT_EQ(cells.at(0).Caption, QStringLiteral("Beach at noon"));
    EXPECT_TRUE(cells.at(1).Caption.isEmpty());
    const QRect frame = cells.at(0).FrameRect();
    EXPECT_EQ(cells.at(0).CaptionRect(), QRect(frame.left(), frame.bottom() + 1, 96, 20));
    EXPECT_GT(darkPixelsUnder(sheet), 20);

    TPrintLayout photos = layoutOf(TPrintLayoutKind::Size46, 1);
    photos.SetCaptions({QStringLiteral("Beach at noon")});
    photos.SetShowCaptions(true);
    EXPECT_TRUE(photos.Cells(1, 96, 96).at(0).Caption.isEmpty());
}

TEST(PrintLayout, DrawsAPageScaledOntoADevice) {
    // One 400 x 300 red picture per page, drawn through a mapping of 2 device pixels per
    // layout pixel with the printable area starting at (10, 20): it lands fitted and centred,
    // and nothing is drawn outside the printable area.
    TPrintLayout layout = layoutOf(TPrintLayoutKind::OnePicture, 1, false);
    TPageSetup setup;
    setup.MarginRight = 0;
    setup.PageWidth = 5000; // 480 x 480 layout pixels
    setup.PageHeight = 5000;
    layout.SetPageSetup(setup);
    TPageMapping mapping;
    mapping.Origin = QPointF(10, 20);
    mapping.ScaleX = mapping.ScaleY = 2;
    mapping.Printable = QRectF(10, 20, 960, 960);
    QImage red(40, 30, QImage::Format_RGB32); // held at a tenth of its full size
    red.fill(Qt::red);

    QImage device(1000, 1000, QImage::Format_RGB32);
    device.fill(Qt::white);
    {
        QPainter painter(&device);
        DrawPage(painter, layout, 1, 96, 96, mapping, [&](const TPrintCell& cell) {
            return PlacePicture(cell, mapping, red, QSize(400, 300));
        });
    }
    // Layout place (40, 90, 400, 300) -> device (90, 200, 800, 600).
    EXPECT_EQ(device.pixel(92, 202), qRgb(255, 0, 0));
    EXPECT_EQ(device.pixel(887, 797), qRgb(255, 0, 0));
    EXPECT_EQ(device.pixel(88, 201), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(91, 198), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(892, 500), qRgb(255, 255, 255));

    // Ten times larger, it is cut off at the printable area.
    device.fill(Qt::white);
    {
        QPainter painter(&device);
        DrawPage(painter, layout, 1, 96, 96, mapping, [&](const TPrintCell& cell) {
            return PlacePicture(cell, mapping, red, QSize(4000, 3000));
        });
    }
    EXPECT_EQ(device.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(device.pixel(969, 979), qRgb(255, 0, 0));
    EXPECT_EQ(device.pixel(9, 500), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(971, 500), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(500, 981), qRgb(255, 255, 255));
}
