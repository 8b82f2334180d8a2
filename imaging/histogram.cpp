// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/histogram.h"

#include "imaging/rgb_image.h"

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
constexpr double kMaxSamples = 2.0e6;
}

std::uint32_t THistogram::Peak(TChannel Channel) const {
    const auto& c = Counts[std::size_t(Channel)];
    // Levels 0 and 255 gather everything clipped: a spike there would flatten the rest.
    return *std::max_element(c.begin() + 1, c.end() - 1);
}

THistogram THistogram::Of(const TRGBImage& Image) {
    THistogram h;
    if (!Image.HasImage()) return h;
    const double pixels = double(Image.Width()) * double(Image.Height());
    // The same step across and down keeps the grid square.
    const int step = std::max(1, int(std::ceil(std::sqrt(pixels / kMaxSamples))));
    const std::size_t rowBytes = std::size_t(Image.Width()) * 3;
    for (int y = step / 2; y < Image.Height(); y += step) {
        const std::uint8_t* row = Image.Pixels() + rowBytes * std::size_t(y);
        for (int x = step / 2; x < Image.Width(); x += step) {
            const std::uint8_t* p = row + std::size_t(x) * 3;
            ++h.Counts[Red][p[0]];
            ++h.Counts[Green][p[1]];
            ++h.Counts[Blue][p[2]];
            ++h.Counts[Luma][(77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8];
            ++h.Samples;
        }
    }
    return h;
}

} // namespace quillo
