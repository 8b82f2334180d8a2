// SPDX-License-Identifier: GPL-3.0-or-later
// Auto Levels: each channel stretched to 0..255 from its histogram, the extreme 0.5 % of pixels
// at each end ignored.
#include "imaging/image_filter.h"
#include "imaging/rgb_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace quillo;

namespace {

// Width x Height pixels; Value(x, y, channel) gives each byte.
TRGBImage makeImage(int Width, int Height, const std::function<int(int, int, int)>& Value) {
    TRGBImage image;
    image.CreateBlank(Width, Height);
    std::uint8_t* p = image.Pixels();
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            for (int c = 0; c < 3; ++c)
                *p++ = std::uint8_t(Value(x, y, c));
    return image;
}

std::array<int, 2> rangeOf(const TRGBImage& Image, int Channel) {
    int low = 255, high = 0;
    for (std::size_t i = std::size_t(Channel); i < Image.ByteCount(); i += 3) {
        low = std::min<int>(low, Image.Pixels()[i]);
        high = std::max<int>(high, Image.Pixels()[i]);
    }
    return {low, high};
}

int byteAt(const TRGBImage& Image, int X, int Y, int Channel) {
    return Image.Pixels()[(std::size_t(Y) * Image.Width() + X) * 3 + Channel];
}

} // namespace

TEST(AutoLevels, DullChannelsAreStretchedEachOnItsOwn) {
    // Columns of 100..150 in red, 20..70 in green, 200..250 in blue: every channel ends 0..255,
    // in the same order as before.
    const TRGBImage dull = makeImage(51, 40, [](int x, int, int c) {
        const int base[] = {100, 20, 200};
        return base[c] + x;
    });
    TRGBImage image;
    image.Assign(dull);
    ASSERT_TRUE(ApplyImageFilter(image, QStringLiteral("autolevels")));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(rangeOf(image, c), (std::array<int, 2>{0, 255})) << c;
        for (int x = 1; x < 51; ++x)
            EXPECT_GT(byteAt(image, x, 0, c), byteAt(image, x - 1, 0, c)) << c << " " << x;
    }
}

TEST(AutoLevels, IgnoresTheExtremeHalfPercentAndKeepsFullOrFlatChannels) {
    struct Case {
        const char* name;
        TRGBImage image;
        std::function<void(const TRGBImage& before, const TRGBImage& after)> check;
    };
    const auto same = [](const TRGBImage& before, const TRGBImage& after) {
        ASSERT_EQ(after.ByteCount(), before.ByteCount());
        EXPECT_EQ(std::memcmp(after.Pixels(), before.Pixels(), before.ByteCount()), 0);
    };
    // 200 x 100 pixels: 0.5 % is 100 pixels. 50 black and 50 white pixels on a dull picture
    // (columns 100..150, cycling) are ignored: the dull levels still reach 0 and 255.
    TRGBImage outliers = makeImage(200, 100, [](int x, int y, int) {
        if (y == 0 && x < 50) return 0;
        if (y == 0 && x < 100) return 255;
        return 100 + x % 51;
    });
    Case cases[] = {
        {"outliers", std::move(outliers),
         [](const TRGBImage&, const TRGBImage& after) {
             for (int c = 0; c < 3; ++c) {
                 EXPECT_EQ(byteAt(after, 102, 1, c), 0);   // a level of 100
                 EXPECT_EQ(byteAt(after, 152, 1, c), 255); // a level of 150
                 EXPECT_EQ(byteAt(after, 0, 0, c), 0);
                 EXPECT_EQ(byteAt(after, 60, 0, c), 255);
             }
         }},
        {"full range",
         makeImage(30, 20, [](int x, int, int) { return x < 10 ? 0 : (x < 20 ? 128 : 255); }),
         same},
        {"flat", makeImage(30, 20, [](int, int, int c) { return 40 + 60 * c; }), same},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        TRGBImage before;
        before.Assign(k.image);
        ASSERT_TRUE(ApplyImageFilter(k.image, QStringLiteral("autolevels")));
        k.check(before, k.image);
    }
    TRGBImage empty;
    EXPECT_FALSE(ApplyImageFilter(empty, QStringLiteral("autolevels")));
}

TEST(AutoLevels, LargePictureCountsEveryBand) {
    // The picture is split into row bands: the top half at 50 and the bottom half at 200 are
    // seen by different bands, and only their merged histogram spans both levels.
    TRGBImage image = makeImage(1600, 1200, [](int, int y, int) { return y < 600 ? 50 : 200; });
    ASSERT_TRUE(ApplyImageFilter(image, QStringLiteral("autolevels")));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(byteAt(image, 0, 0, c), 0);
        EXPECT_EQ(byteAt(image, 1599, 599, c), 0);
        EXPECT_EQ(byteAt(image, 0, 600, c), 255);
        EXPECT_EQ(byteAt(image, 1599, 1199, c), 255);
    }
}
