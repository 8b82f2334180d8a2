// SPDX-License-Identifier: GPL-3.0-or-later
// In-memory behaviour of TRGBImage: sizes, pixel operations, failures that must leave the
// picture as it was.
#include "imaging/rgb_image.h"
#include "tests/imaging/fixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace quillo;
using quillo::test::maxDifference;
using quillo::test::patternImage;

namespace {
// Copies the pixels out, so the result stays valid when the image is later changed or rotated.
// Comparing two results checks the length as well as the contents.
std::vector<std::uint8_t> bytesOf(const TRGBImage& image) {
    return std::vector<std::uint8_t>(image.Pixels(), image.Pixels() + image.ByteCount());
}
std::array<int, 3> pixelAt(const TRGBImage& image, int x, int y) {
    // Pixels are 3 bytes each and rows follow one another without padding. In a picture 4 wide,
    // pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27. The cast widens the product before it can
    // overflow an int. Nothing checks the range, so callers must pass a position inside the
    // picture.
    const std::uint8_t* p = image.Pixels() + (std::size_t(y) * image.Width() + x) * 3;
    return {p[0], p[1], p[2]};
}
} // namespace

TEST(RGBImage, FitSizeShrinksByWidthThenHeightAndNeverEnlarges) {
    // Width is fitted first, then height if the result is still too tall. 4000 x 3000 in 128 x 128
    // gives 3000 * 128 / 4000 = 96 and is done. 3000 x 4000 in 64 x 64 would be 85 high at width
    // 64, so the height becomes 64 and the width 3000 * 64 / 4000 = 48.
    const struct {
        int w, h, boxW, boxH, fw, fh;
    } cases[] = {
        {1000, 500, 300, 300, 300, 150},    {500, 1000, 300, 300, 150, 300},
        {200, 100, 300, 300, 200, 100},     {4000, 3000, 128, 128, 128, 96},
        {3000, 4000, 64, 64, 48, 64},       {100, 50, 128, 128, 100, 50},
        {1001, 333, 100, 100, 100, 33},     // integer division drops the remainder
        {60000, 50000, 128, 128, 128, 106}, // products beyond 32 bits
        {2000, 10, 120, 90, 120, 1},        // a side that would truncate to 0 keeps 1 pixel
        {10, 2000, 120, 90, 1, 90},         {100000, 1, 64, 64, 64, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TRGBImage::FitSize(c.w, c.h, c.boxW, c.boxH), QSize(c.fw, c.fh))
            << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
    }
    TRGBImage image;
    image.CreateBlank(1000, 500);
    // The overload with two arguments takes the picture's own size as the source and must agree
    // with the static one.
    EXPECT_EQ(image.FitSize(300, 300), QSize(300, 150));
    EXPECT_EQ(image.Width(), 1000); // changes nothing
}

TEST(RGBImage, EmptyAndBlank) {
    TRGBImage image;
    EXPECT_FALSE(image.HasImage());
    EXPECT_EQ(image.Width(), 0);
    // A zero side is refused, and the object must not end up holding a picture without pixels.
    EXPECT_FALSE(image.CreateBlank(0, 10));
    EXPECT_FALSE(image.HasImage());
    ASSERT_TRUE(image.CreateBlank(4, 3));
    // 4 * 3 pixels of 3 bytes, with no row padding. A blank picture is white, so each of these
    // bytes is 255.
    EXPECT_EQ(image.ByteCount(), 36u);
    for (std::size_t i = 0; i < image.ByteCount(); ++i)
        ASSERT_EQ(image.Pixels()[i], 255);
    image.Clear();
    EXPECT_FALSE(image.HasImage());
    EXPECT_EQ(image.Height(), 0);
}

TEST(RGBImage, GrayScaleUsesTheIntegerMean) {
    TRGBImage image;
    image.CreateBlank(1, 1);
    image.Pixels()[0] = 10;
    image.Pixels()[1] = 20;
    image.Pixels()[2] = 31;
    image.GrayScale();
    EXPECT_EQ(pixelAt(image, 0, 0), (std::array<int, 3>{20, 20, 20}));

    // Every sum from 0 to 765, the largest first, over a width that leaves a tail after each
    // run of 16 pixels, so both the wide path and the per-pixel rest are compared.
    constexpr int kSums = 766, kWidth = 53, kHeight = (kSums + kWidth - 1) / kWidth;
    image.CreateBlank(kWidth, kHeight);
    std::vector<int> sums(std::size_t(kWidth * kHeight));
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const int sum = kSums - 1 - i % kSums;
        std::uint8_t* p = image.Pixels() + std::size_t(i) * 3;
        p[0] = std::uint8_t(std::min(255, sum));
        p[1] = std::uint8_t(std::min(255, sum - p[0]));
        p[2] = std::uint8_t(sum - p[0] - p[1]);
        sums[std::size_t(i)] = sum;
    }
    image.GrayScale();
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const int mean = sums[std::size_t(i)] / 3;
        ASSERT_EQ(pixelAt(image, i % kWidth, i / kWidth), (std::array<int, 3>{mean, mean, mean}))
            << "sum " << sums[std::size_t(i)];
    }
}

TEST(RGBImage, QuarterTurnsAndFlipsMovePixels) {
    // Source 3 x 2; each case names where source pixel (x, y) lands.
    const TRGBImage source = patternImage(3, 2);
    // The expected size is stated beside the mapping because quarter turns swap the sides while
    // half turns and flips keep them.
    struct Case {
        const char* name;
        std::function<void(TRGBImage&)> op;
        int w, h;
        std::function<QPoint(int, int)> to;
    };
    // The mappings use the source's last column 2 and last row 1. Clockwise sends the top left
    // pixel (0, 0) to (1, 0), the top right of a 2 x 3 picture; counterclockwise sends it to (0,
    // 2), the bottom left.
    const Case cases[] = {
        {"clockwise", [](TRGBImage& i) { i.QuickRotate(TQuickTurn::Clockwise); }, 2, 3,
         [](int x, int y) { return QPoint(1 - y, x); }},
        {"half", [](TRGBImage& i) { i.QuickRotate(TQuickTurn::HalfTurn); }, 3, 2,
         [](int x, int y) { return QPoint(2 - x, 1 - y); }},
        {"counterclockwise", [](TRGBImage& i) { i.RotateCounterclockwise(); }, 2, 3,
         [](int x, int y) { return QPoint(y, 2 - x); }},
        {"flip vertical", [](TRGBImage& i) { i.FlipVertical(); }, 3, 2,
         [](int x, int y) { return QPoint(x, 1 - y); }},
        {"flip horizontal", [](TRGBImage& i) { i.FlipHorizontal(); }, 3, 2,
         [](int x, int y) { return QPoint(2 - x, y); }},
    };
    for (const Case& c : cases) {
        TRGBImage image;
        image.Assign(source);
        c.op(image);
        // The size checks end the test on a mismatch, since pixelAt would otherwise read at the
        // wrong place or past the buffer.
        ASSERT_EQ(image.Width(), c.w) << c.name;
        ASSERT_EQ(image.Height(), c.h) << c.name;
        // Walks the source and not the result. No two source pixels share a target, so the six
        // comparisons cover the whole result.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const QPoint t = c.to(x, y);
                EXPECT_EQ(pixelAt(image, t.x(), t.y()), pixelAt(source, x, y))
                    << c.name << " " << x << "," << y;
            }
    }
}

TEST(RGBImage, QuickRotateSizesOfALargePicture) {
    // Large enough to take the banded, multi-threaded path.
    TRGBImage image = patternImage(1640, 1480);
    // Kept as a separate copy because the turns change the picture in place.
    TRGBImage original;
    original.Assign(image);
    image.QuickRotate(TQuickTurn::Clockwise);
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(1480, 1640));
    // A half turn keeps 1480 x 1640. The sides differ, so a wrongly swapped size cannot go
    // unnoticed.
    image.QuickRotate(TQuickTurn::HalfTurn);
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(1480, 1640));
    image.QuickRotate(TQuickTurn(3)); // not a turn: does nothing
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(1480, 1640));
    // One quarter, two quarters and this one make a full circle, so the bytes must match the start
    // exactly; a row lost or doubled where two bands meet would show.
    image.QuickRotate(TQuickTurn::Clockwise); // four clockwise quarter turns in all
    EXPECT_EQ(bytesOf(image), bytesOf(original));
    // Opposite turns must cancel out, which ties the counterclockwise direction to the clockwise
    // one.
    image.QuickRotate(TQuickTurn::Counterclockwise);
    image.QuickRotate(TQuickTurn::Clockwise);
    EXPECT_EQ(bytesOf(image), bytesOf(original));
}

TEST(RGBImage, FailedOperationsLeaveThePictureAsItWas) {
    const TRGBImage source = patternImage(40, 30);
    // An operation here returns false when it behaves as expected. QuickRotate and Rotate return
    // nothing, so their wrappers answer false themselves and the pixel comparison does the real
    // checking. Zero amounts are different: they must succeed and change nothing, hence the
    // negation.
    const std::pair<const char*, std::function<bool(TRGBImage&)>> ops[] = {
        {"Resize 0 wide", [](TRGBImage& i) { return i.Resize(0, 10); }},
        {"Resize negative", [](TRGBImage& i) { return i.Resize(10, -1); }},
        {"Blur 0", [](TRGBImage& i) { return i.Blur(0); }},
        {"Sharpen -1", [](TRGBImage& i) { return i.Sharpen(-1); }},
        {"Gaussian 0", [](TRGBImage& i) { return i.GaussianBlur(0.0); }},
        {"Gaussian NaN", [](TRGBImage& i) { return i.GaussianBlur(std::nan("")); }},
        {"Brightness 2", [](TRGBImage& i) { return i.AdjustBrightness(2.0); }},
        {"Contrast -1.5", [](TRGBImage& i) { return i.AdjustContrast(-1.5); }},
        {"Assign empty", [](TRGBImage& i) { return i.Assign(TRGBImage()); }},
        {"AssignBitmap null", [](TRGBImage& i) { return i.AssignBitmap(QImage()); }},
        {"QuickRotate 3",
         [](TRGBImage& i) {
             i.QuickRotate(TQuickTurn(3));
             return false;
         }},
        {"Rotate infinite",
         [](TRGBImage& i) {
             i.Rotate(INFINITY);
             return false;
         }},
        {"zero amounts",
         [](TRGBImage& i) { return !(i.AdjustBrightness(0) && i.AdjustContrast(0)); }},
    };
    for (const auto& [name, op] : ops) {
        TRGBImage image;
        image.Assign(source);
        EXPECT_FALSE(op(image)) << name;
        // Catches an operation that reports failure after it has already altered the pixels.
        EXPECT_EQ(maxDifference(image, source), 0) << name;
    }
    // Every operation on an empty image fails and keeps it empty.
    TRGBImage empty;
    EXPECT_FALSE(empty.Resize(10, 10));
    EXPECT_FALSE(empty.Blur(1));
    EXPECT_FALSE(empty.Sharpen(1));
    EXPECT_FALSE(empty.GaussianBlur(1.0));
    EXPECT_FALSE(empty.AdjustBrightness(0.1));
    // These four return nothing, so the check that the image is still empty is what covers them.
    empty.Rotate(0.5);
    empty.QuickRotate(TQuickTurn::Clockwise);
    empty.FlipHorizontal();
    empty.GrayScale();
    EXPECT_FALSE(empty.HasImage());
    // The minimum of one pixel per side does not apply when there is no picture to fit.
    EXPECT_EQ(empty.FitSize(10, 10), QSize(0, 0));
}

TEST(RGBImage, FiltersChangePixelsTheExpectedWay) {
    // A flat mid-gray picture with one white dot in the middle.
    TRGBImage dot;
    dot.CreateBlank(41, 41);
    std::memset(dot.Pixels(), 100, dot.ByteCount());
    std::memset(dot.Pixels() + (20 * 41 + 20) * 3, 255, 3);
    auto centre = [](const TRGBImage& i) { return pixelAt(i, 20, 20)[0]; };
    auto flat = [](const TRGBImage& i) { return pixelAt(i, 0, 0)[0]; };

    TRGBImage image;
    image.Assign(dot);
    ASSERT_TRUE(image.AdjustBrightness(+0.1));
    EXPECT_GT(flat(image), 100);
    image.Assign(dot);
    ASSERT_TRUE(image.AdjustBrightness(-0.1));
    EXPECT_LT(flat(image), 100);
    image.Assign(dot);
    ASSERT_TRUE(image.AdjustContrast(+0.1));
    EXPECT_LT(flat(image), 100); // below mid-gray moves down
    image.Assign(dot);
    ASSERT_TRUE(image.AdjustContrast(-0.1));
    EXPECT_GT(flat(image), 100);

    // 3x3 blur; Gaussian in 16-bit lanes (sigma 1) and with 32-bit sums (wide kernel).
    const std::pair<const char*, std::function<bool(TRGBImage&)>> blurs[] = {
        {"Blur", [](TRGBImage& i) { return i.Blur(1); }},
        {"GaussianBlur 1", [](TRGBImage& i) { return i.GaussianBlur(1.0); }},
        {"GaussianBlur 5", [](TRGBImage& i) { return i.GaussianBlur(5.0); }},
    };
    for (const auto& [name, blur] : blurs) {
        image.Assign(dot);
        ASSERT_TRUE(blur(image));
        EXPECT_LT(centre(image), 255) << name;
        EXPECT_GT(pixelAt(image, 21, 20)[0], 100) << name; // spread to the neighbour
        EXPECT_EQ(flat(image), 100) << name;               // flat areas stay flat
        EXPECT_EQ(pixelAt(image, 19, 20), pixelAt(image, 21, 20)) << name; // symmetric
        EXPECT_EQ(pixelAt(image, 20, 19), pixelAt(image, 20, 21)) << name;
    }
    image.Assign(dot);
    ASSERT_TRUE(image.Sharpen(1));
    EXPECT_EQ(centre(image), 255);
    EXPECT_LT(pixelAt(image, 21, 20)[0], 100); // the halo darkens
    EXPECT_EQ(flat(image), 100);
}

TEST(RGBImage, GaussianBlurOfALargePictureMatchesAcrossBands) {
    // The banded threads must give exactly what one pass over the whole picture gives:
    // compare a horizontal stripe pattern with its own rows, which are all alike.
    TRGBImage image;
    image.CreateBlank(1600, 1200);
    // Rows 0 to 2 are 30, rows 3 to 5 are 220, then the pattern repeats, which gives the period of
    // 6 used below.
    for (int y = 0; y < 1200; ++y)
        std::memset(image.Pixels() + std::size_t(y) * 1600 * 3, (y / 3) % 2 ? 220 : 30, 1600 * 3);
    ASSERT_TRUE(image.GaussianBlur(2.0));
    // Away from the top and bottom edges, rows of the same phase (period 6) are equal, and
    // every row stays uniform: a seam between bands would break either.
    const std::size_t row = 1600 * 3;
    // The margin of ten rows keeps out those whose blur is affected by the top or bottom edge. The
    // last pair compared is 1183 and 1189.
    for (int y = 10; y + 6 < 1190; ++y)
        ASSERT_EQ(std::memcmp(image.Pixels() + y * row, image.Pixels() + (y + 6) * row, row), 0)
            << y;
    // The input does not vary along a row, so first and last pixel must agree in the edge rows
    // too.
    for (int y = 0; y < 1200; ++y)
        ASSERT_EQ(pixelAt(image, 0, y), pixelAt(image, 1599, y)) << y;
}

TEST(RGBImage, ResizeAndRotate) {
    TRGBImage image = patternImage(200, 100);
    // The new sides are taken as given, without keeping the proportions: 200 x 100 becomes 50 x
    // 40. The second call enlarges, which FitSize would not do.
    ASSERT_TRUE(image.Resize(50, 40));
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(50, 40));
    ASSERT_TRUE(image.Resize(300, 301));
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(300, 301));

    TRGBImage square;
    square.CreateBlank(100, 100);
    std::memset(square.Pixels(), 0, square.ByteCount()); // black, so white corners show
    // Asked before the turn, because Rotate replaces the picture and its size.
    const QSize expected = square.RotatedSize(0.7854);
    square.Rotate(0.7854);
    EXPECT_EQ(QSize(square.Width(), square.Height()), expected);
    // 0.7854 is about a quarter of pi, so the bounding box of the 100-pixel square is about its
    // diagonal, 100 * 1.414 = 141.
    EXPECT_GT(square.Width(), 140);
    EXPECT_GT(square.Height(), 140);
    // The corner of the new box lies outside the turned square and is filled with white; the
    // centre still shows the black source.
    EXPECT_EQ(pixelAt(square, 0, 0), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixelAt(square, square.Width() / 2, square.Height() / 2),
              (std::array<int, 3>{0, 0, 0}));

    // The viewer's "rotate by 90 degrees" uses 3.1415926 instead of pi: no extra pixel.
    TRGBImage wide = patternImage(64, 48);
    // The angle falls short of a quarter turn by about 0.00000003, so the exact box is a tiny
    // fraction wider than 48. Plain rounding up would give 49.
    wide.Rotate(90 * 3.1415926 / 180);
    EXPECT_EQ(QSize(wide.Width(), wide.Height()), QSize(48, 64));
}

TEST(RGBImage, ShrinkingAveragesTheCoveredArea) {
    // Each output pixel against the exact mean of the source area it covers (partly covered
    // pixels by their part): integer and uneven ratios, one side kept, down to a single pixel.
    const struct {
        int w, h, nw, nh;
    } cases[] = {{40, 30, 20, 15}, {37, 23, 10, 7}, {1000, 3, 999, 1},
                 {5, 5, 1, 1},     {7, 1, 3, 1},    {16, 17, 16, 5}};
    for (const auto& c : cases) {
        const QString name = QStringLiteral("%1x%2 to %3x%4").arg(c.w).arg(c.h).arg(c.nw).arg(c.nh);
        TRGBImage source;
        source.CreateBlank(c.w, c.h);
        std::uint32_t seed = 12345;
        for (std::size_t i = 0; i < source.ByteCount(); ++i) {
            seed = seed * 1103515245u + 12345u;
            source.Pixels()[i] = std::uint8_t(seed >> 24);
        }
        TRGBImage image;
        ASSERT_TRUE(image.Assign(source));
        ASSERT_TRUE(image.Resize(c.nw, c.nh)) << name.toStdString();
        ASSERT_EQ(QSize(image.Width(), image.Height()), QSize(c.nw, c.nh));
        const auto overlap = [](int i, int from, int to, int j) { // in 1/to source pixels
            return std::max(0, std::min((i + 1) * from, (j + 1) * to) - std::max(i * from, j * to));
        };
        double worst = 0;
        for (int y = 0; y < c.nh; ++y)
            for (int x = 0; x < c.nw; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    double sum = 0;
                    for (int sy = 0; sy < c.h; ++sy)
                        for (int sx = 0; sx < c.w; ++sx)
                            sum += double(overlap(y, c.h, c.nh, sy)) * overlap(x, c.w, c.nw, sx) *
                                   pixelAt(source, sx, sy)[std::size_t(ch)];
                    const double mean = sum / (double(c.w) * c.h);
                    worst =
                        std::max(worst, std::fabs(pixelAt(image, x, y)[std::size_t(ch)] - mean));
                }
        EXPECT_LE(worst, 0.6) << name.toStdString(); // rounding, and 14-bit weights

        // A flat picture stays exactly flat: the weights of every output pixel add up to one.
        std::memset(source.Pixels(), 201, source.ByteCount());
        ASSERT_TRUE(source.Resize(c.nw, c.nh));
        for (std::size_t i = 0; i < source.ByteCount(); ++i)
            ASSERT_EQ(source.Pixels()[i], 201) << name.toStdString() << " byte " << i;
    }
}

TEST(RGBImage, AssignBitmapDrawAndToQImageRoundTrip) {
    const TRGBImage source = patternImage(17, 9);
    TRGBImage copy;
    ASSERT_TRUE(copy.AssignBitmap(source.ToQImage()));
    EXPECT_EQ(maxDifference(copy, source), 0);

    // Transparent areas come in as white.
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(10, 20, 30, 255));
    argb.setPixel(1, 0, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(copy.AssignBitmap(argb));
    EXPECT_EQ(pixelAt(copy, 0, 0), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(pixelAt(copy, 1, 0), (std::array<int, 3>{255, 255, 255}));

    // A screen grab is RGB32 whose unused fourth byte may be anything, 0 included: the colour
    // stays as it is.
    QImage screen(3, 1, QImage::Format_RGB32);
    const quint32 grabbed[] = {0x00ff0000u, 0x7f00ff00u, 0x12345678u};
    for (int x = 0; x < 3; ++x)
        reinterpret_cast<quint32*>(screen.scanLine(0))[x] = grabbed[x];
    ASSERT_TRUE(copy.AssignBitmap(screen));
    EXPECT_EQ(pixelAt(copy, 0, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixelAt(copy, 1, 0), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(pixelAt(copy, 2, 0), (std::array<int, 3>{0x34, 0x56, 0x78}));

    QImage canvas(30, 20, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    source.Draw(canvas, 5, 7);
    EXPECT_EQ(canvas.pixel(5, 7), source.ToQImage().pixel(0, 0));
    EXPECT_EQ(canvas.pixel(21, 15), source.ToQImage().pixel(16, 8));
    EXPECT_EQ(canvas.pixel(4, 7), qRgb(0, 0, 0));
    TRGBImage().Draw(canvas, 0, 0); // an empty image draws nothing
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(RGBImage, ClipboardCopyAndPaste) {
    const TRGBImage source = patternImage(12, 8);
    // The clipboard belongs to the application object, so a QGuiApplication has to exist before
    // this test runs.
    source.CopyToClipboard();
    TRGBImage pasted;
    pasted.PasteFromClipboard();
    EXPECT_EQ(maxDifference(pasted, source), 0);

    // Text replaces the picture copied above, so the next paste finds no image.
    QGuiApplication::clipboard()->setText(QStringLiteral("no picture"));
    TRGBImage kept = patternImage(5, 5);
    // A paste without a picture keeps the current one, unlike a failed LoadFromFile, which clears
    // it. The method returns nothing, so the pixels are the evidence.
    kept.PasteFromClipboard();
    EXPECT_EQ(maxDifference(kept, patternImage(5, 5)), 0);
}
