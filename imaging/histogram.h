// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How often each level 0..255 occurs in a picture's red, green and blue channels and in its
// luma (BT.601 weights, as Gray Scale's screen brightness). Large pictures are sampled on a
// regular grid of at most about two million pixels: the shape of a histogram does not change
// with more, and it must be ready as soon as the picture shows.
//
// Thread: any.
#include <array>
#include <cstdint>

namespace quillo {

class TRGBImage;

struct THistogram {
    enum TChannel { Red = 0, Green = 1, Blue = 2, Luma = 3 };
    std::array<std::array<std::uint32_t, 256>, 4> Counts{};
    std::uint64_t Samples = 0; // pixels counted

    // The largest count of a channel between the two end levels (where clipped values pile up),
    // for drawing to scale; 0 when empty.
    std::uint32_t Peak(TChannel Channel) const;

    static THistogram Of(const TRGBImage& Image);
};

} // namespace quillo
