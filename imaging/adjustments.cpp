// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/adjustments.h"

#include "base/picture_workers.h"
#include "imaging/rgb_image.h"

#include <algorithm>
#include <cmath>

namespace quillo {

TAdjustments TAdjustments::Bounded() const {
    TAdjustments a;
    a.Brightness = std::clamp(Brightness, -100, 100);
    a.Contrast = std::clamp(Contrast, -100, 100);
    a.Saturation = std::clamp(Saturation, -100, 100);
    a.Gamma = std::clamp(Gamma, 10, 1000);
    return a;
}

std::array<std::uint8_t, 256> ToneCurve(const TAdjustments& Adjustments) {
    const TAdjustments a = Adjustments.Bounded();
    // Contrast turns the curve around the middle grey: -100 flattens it to grey, +100 makes it
    // four times as steep; equal steps of the slider feel equal on both sides.
    const double slope = std::pow(4.0, a.Contrast / 100.0) * (a.Contrast <= -100 ? 0.0 : 1.0);
    const double shift = a.Brightness / 100.0;
    const double inverseGamma = 100.0 / a.Gamma;
    std::array<std::uint8_t, 256> curve{};
    for (int v = 0; v < 256; ++v) {
        double x = v / 255.0;
        x = std::pow(x, inverseGamma);
        x = (x - 0.5) * slope + 0.5 + shift;
        curve[std::size_t(v)] = std::uint8_t(std::lround(std::clamp(x, 0.0, 1.0) * 255.0));
    }
    return curve;
}

void ApplyAdjustments(std::uint8_t* Pixels, std::size_t Count, int Step,
                      const TAdjustments& Adjustments) {
    const TAdjustments a = Adjustments.Bounded();
    if (a.IsIdentity() || !Pixels) return;
    const std::array<std::uint8_t, 256> curve = ToneCurve(a);
    // Saturation in 1/256 steps: 0 (grey) .. 512 (twice as far from grey).
    const int gain = 256 + a.Saturation * 256 / 100;
    // BT.601 luma weights in 1/256; they sum to 256. For the 32-bit B, G, R order the first
    // and the third weight swap.
    const int w0 = Step == 4 ? 29 : 77, w1 = 150, w2 = Step == 4 ? 77 : 29;
    std::uint8_t* p = Pixels;
    for (std::size_t i = 0; i < Count; ++i, p += Step) {
        const int c0 = curve[p[0]], c1 = curve[p[1]], c2 = curve[p[2]];
        if (gain == 256) {
            p[0] = std::uint8_t(c0);
            p[1] = std::uint8_t(c1);
            p[2] = std::uint8_t(c2);
            continue;
        }
        const int luma = (w0 * c0 + w1 * c1 + w2 * c2 + 128) >> 8;
        auto saturate = [&](int c) {
            return std::uint8_t(std::clamp(luma + (((c - luma) * gain) >> 8), 0, 255));
        };
        p[0] = saturate(c0);
        p[1] = saturate(c1);
        p[2] = saturate(c2);
    }
}

void ApplyAdjustments(TRGBImage& Image, const TAdjustments& Adjustments) {
    if (!Image.HasImage() || Adjustments.Bounded().IsIdentity()) return;
    const std::size_t rowBytes = std::size_t(Image.Width()) * 3;
    const int rows = Image.Height();
    // Bands of whole rows, more than there are workers so that a slow one does not hold the
    // others up.
    const int parts = std::min(rows, TPictureWorkers::Count * 4 + 1);
    std::uint8_t* pixels = Image.Pixels();
    TPictureWorkers::RunParts(parts, [&](int Part) {
        const int first = int(std::int64_t(rows) * Part / parts);
        const int last = int(std::int64_t(rows) * (Part + 1) / parts);
        ApplyAdjustments(pixels + rowBytes * std::size_t(first),
                         std::size_t(Image.Width()) * std::size_t(last - first), 3, Adjustments);
    });
}

void ApplyAdjustments(QImage& Image, const TAdjustments& Adjustments) {
    if (Image.isNull() || Adjustments.Bounded().IsIdentity()) return;
    if (Image.format() != QImage::Format_RGB32 && Image.format() != QImage::Format_ARGB32)
        Image.convertTo(QImage::Format_RGB32);
    for (int y = 0; y < Image.height(); ++y)
        ApplyAdjustments(Image.scanLine(y), std::size_t(Image.width()), 4, Adjustments);
}

} // namespace quillo
