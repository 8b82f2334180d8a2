// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/redeye.h"

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

// Where each measure starts to count and where it counts fully.
constexpr float kHueFull = 15, kHueNone = 25; // degrees away from red
constexpr float kSaturationNone = 0.5f, kSaturationFull = 0.65f;
constexpr float kRednessNone = 1.8f, kRednessFull = 2.4f; // red over the mean of green, blue
constexpr float kRedNone = 40, kRedFull = 70;             // shadows' noise stays
constexpr float kDarkening = 0.8f;                        // the pupil's level

float ramp(float Value, float None, float Full) {
    return std::clamp((Value - None) / (Full - None), 0.0f, 1.0f);
}

// How much of a red eye the pixel is, 0 (none) to 1.
float redEyeWeight(int R, int G, int B) {
    const int high = std::max(G, B), low = std::min(G, B);
    if (R <= high) return 0; // red must be the strongest channel
    const float chroma = float(R - low);
    const float hue = 60.0f * std::abs(float(G - B)) / chroma; // degrees from red
    const float saturation = chroma / float(R);
    const float redness = float(R) / (float(G + B) / 2 + 1);
    return ramp(hue, kHueNone, kHueFull) * ramp(saturation, kSaturationNone, kSaturationFull) *
           ramp(redness, kRednessNone, kRednessFull) * ramp(float(R), kRedNone, kRedFull);
}

} // namespace

int ReduceRedEye(TRGBImage& Image, const QRect& Box) {
    const QRect area = Box.normalized().intersected(QRect(0, 0, Image.Width(), Image.Height()));
    if (!Image.HasImage() || area.isEmpty()) return 0;
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint8_t* p =
            Image.Pixels() +
            (std::size_t(y) * std::size_t(Image.Width()) + std::size_t(area.left())) * 3;
        for (int x = area.left(); x <= area.right(); ++x, p += 3) {
            const float w = redEyeWeight(p[0], p[1], p[2]);
            if (w <= 0) continue;
            // Grey at the level green and blue have, darkened: the pupil without the flash's red.
            const float level = float(p[1] + p[2]) / 2 * kDarkening;
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t(std::lround(float(p[c]) + w * (level - float(p[c]))));
            ++changed;
        }
    }
    return changed;
}

} // namespace quillo
