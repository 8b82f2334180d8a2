// SPDX-License-Identifier: GPL-3.0-or-later
// Red-eye reduction: which colours count as red eye (hue, saturation and redness, not merely red
// above green), what they become, and that nothing outside the box changes.
#include "imaging/redeye.h"
#include "tests/imaging/fixtures.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

void paint(TRGBImage& Image, const QRect& Area, std::array<std::uint8_t, 3> Colour) {
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            std::copy(Colour.begin(), Colour.end(), Image.Pixels() + (y * Image.Width() + x) * 3);
}

const std::uint8_t* at(const TRGBImage& Image, int X, int Y) {
    return Image.Pixels() + (Y * Image.Width() + X) * 3;
}

} // namespace

TEST(RedEye, RedEyeColoursLoseTheirRedOthersInsideAndEverythingOutsideStay) {
    const struct {
        const char* name;
        std::array<std::uint8_t, 3> colour;
        bool redEye;
    } colours[] = {
        {"flash red", {200, 30, 40}, true},       {"deep red", {120, 12, 18}, true},
        {"pink red", {230, 80, 95}, true},        {"skin", {225, 160, 130}, false},
        {"skin in shadow", {150, 95, 75}, false}, {"orange", {230, 120, 20}, false},
        {"magenta", {200, 30, 150}, false},       {"pale red", {200, 150, 150}, false},
        {"highlight", {250, 250, 250}, false},    {"iris", {70, 90, 60}, false},
        {"near black", {20, 5, 5}, false},
    };
    // Each colour a 2 x 2 patch, twice: once inside the box (the left half), once outside.
    const int n = int(std::size(colours));
    TRGBImage picture = patternImage(4 * n, 8);
    for (int i = 0; i < n; ++i) {
        paint(picture, QRect(2 * i, 2, 2, 2), colours[i].colour);
        paint(picture, QRect(2 * n + 2 * i, 2, 2, 2), colours[i].colour);
    }
    TRGBImage before;
    before.Assign(picture);
    const QRect box(0, 1, 2 * n, 4);
    EXPECT_GT(ReduceRedEye(picture, box), 0);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (!box.contains(x, y)) {
                ASSERT_TRUE(std::equal(at(picture, x, y), at(picture, x, y) + 3, at(before, x, y)))
                    << "outside the box at " << x << "," << y;
            }
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(colours[i].name);
        const std::uint8_t* was = at(before, 2 * i, 2);
        const std::uint8_t* now = at(picture, 2 * i, 2);
        if (!colours[i].redEye) {
            EXPECT_TRUE(std::equal(now, now + 3, was));
            continue;
        }
        // Grey, or nearly, and darker than the red was.
        const int spread = *std::max_element(now, now + 3) - *std::min_element(now, now + 3);
        EXPECT_LE(spread, 40);
        EXPECT_LT(spread, (was[0] - std::min(was[1], was[2])) / 3);
        EXPECT_LT(now[0] + now[1] + now[2], was[0] + was[1] + was[2]);
        EXPECT_LE(now[0], was[1] + 20); // red down to the level of the other two
    }
    // A box partly outside the picture is cut to it; one wholly outside changes nothing.
    TRGBImage edge;
    edge.Assign(before);
    EXPECT_GT(ReduceRedEye(edge, QRect(-5, -5, 7, 9)), 0);
    EXPECT_EQ(ReduceRedEye(edge, QRect(500, 500, 10, 10)), 0);
}
