// SPDX-License-Identifier: GPL-3.0-or-later
// The eight orientations: turning stored pixels upright as the EXIF definitions say, and the
// algebra of edits.
#include "imaging/orientation.h"
#include "imaging/rgb_image.h"

#include <QPoint>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

// Where the stored pixel (x, y) of a W x H picture lands once upright, written out from the
// EXIF wording ("the 0th row is the visual right-hand side, the 0th column the visual top"...).
QPoint uprightPosition(int Tag, int x, int y, int W, int H) {
    switch (Tag) {
    case 1:
        return {x, y};
    case 2:
        return {W - 1 - x, y};
    case 3:
        return {W - 1 - x, H - 1 - y};
    case 4:
        return {x, H - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {H - 1 - y, x};
    case 7:
        return {H - 1 - y, W - 1 - x};
    case 8:
        return {y, W - 1 - x};
    }
    return {-1, -1};
}

} // namespace

TEST(Orientation, OrientStandsEachOfTheEightUpright) {
    const int W = 5, H = 3;
    for (int tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE(tag);
        TRGBImage image;
        ASSERT_TRUE(image.CreateBlank(W, H));
        for (int i = 0; i < W * H; ++i)
            image.Pixels()[i * 3] = std::uint8_t(i); // pixel ids
        image.Orient(OrientationFromTag(tag));
        ASSERT_EQ(QSize(image.Width(), image.Height()),
                  OrientedSize(QSize(W, H), OrientationFromTag(tag)));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const QPoint u = uprightPosition(tag, x, y, W, H);
                EXPECT_EQ(image.Pixels()[(u.y() * image.Width() + u.x()) * 3], y * W + x)
                    << "stored pixel " << x << "," << y;
            }
    }
}

TEST(Orientation, EditsComposeAsTurnsAndMirrorsDo) {
    using O = TOrientation;
    EXPECT_EQ(Compose(O::Rotate90, O::Rotate90), O::Rotate180);
    EXPECT_EQ(Compose(O::Rotate90, O::Rotate270), O::Normal);
    EXPECT_EQ(Compose(O::Rotate90, O::FlipHorizontal), O::Transpose);
    EXPECT_EQ(Compose(O::Rotate90, O::FlipVertical), O::Transverse);
    EXPECT_EQ(Compose(O::FlipHorizontal, O::FlipVertical), O::Rotate180);
    EXPECT_EQ(OrientationFromTag(0), O::Normal);
    EXPECT_EQ(OrientationFromTag(9), O::Normal);
    // Composing matches doing one after the other on real pixels, for every pair.
    TRGBImage start;
    ASSERT_TRUE(start.CreateBlank(4, 3));
    for (int i = 0; i < 12; ++i)
        start.Pixels()[i * 3] = std::uint8_t(i);
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b) {
            TRGBImage twice, once;
            twice.Assign(start);
            once.Assign(start);
            twice.Orient(O(a));
            twice.Orient(O(b));
            once.Orient(Compose(O(a), O(b)));
            ASSERT_EQ(twice.Width(), once.Width());
            EXPECT_EQ(0, std::memcmp(twice.Pixels(), once.Pixels(), once.ByteCount()))
                << a << " then " << b;
            EXPECT_EQ(Compose(O(a), Inverse(O(a))), O::Normal);
        }
}
