// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brightness, contrast, saturation and gamma as one change of the picture's colours, applied
// as the user sees it in the viewer's adjustment panel: to the few pixels of the view while a
// slider moves, and to the whole picture on OK. Both go through the same arithmetic, so the
// saved picture is what the preview showed.
//
// The tone curve (brightness, contrast, gamma) is one table of 256 values applied to every
// channel; saturation then moves each pixel towards or away from its luma (BT.601 weights).
//
// Thread: any; the functions work on what they are given. The TRGBImage overload splits the
// picture into bands on the picture workers (base/picture_workers.h).
#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>

namespace quillo {

class TRGBImage;

struct TAdjustments {
    // Each in -100..100; 0 changes nothing.
    int Brightness = 0;
    int Contrast = 0;
    int Saturation = 0;
    // In hundredths, 10..1000 (0.10..10.00); 100 changes nothing. Above 100 lightens the mid
    // tones.
    int Gamma = 100;

    bool IsIdentity() const {
        return Brightness == 0 && Contrast == 0 && Saturation == 0 && Gamma == 100;
    }
    // Values outside the ranges above are brought to their nearest end.
    TAdjustments Bounded() const;
    bool operator==(const TAdjustments&) const = default;
};

// The tone curve of the brightness, contrast and gamma values.
std::array<std::uint8_t, 256> ToneCurve(const TAdjustments& Adjustments);

// Applies the change to Count pixels of Step bytes each, whose first three bytes are R, G, B
// in that order (Step 3) or the B, G, R of a little-endian 32-bit pixel (Step 4, the fourth byte
// kept). Saturation does not depend on the channel order.
void ApplyAdjustments(std::uint8_t* Pixels, std::size_t Count, int Step,
                      const TAdjustments& Adjustments);
// The whole picture; its metadata stays. Does nothing for the identity.
void ApplyAdjustments(TRGBImage& Image, const TAdjustments& Adjustments);
// A 32-bit picture (RGB32 or ARGB32) as the screen shows it, in place.
void ApplyAdjustments(QImage& Image, const TAdjustments& Adjustments);

} // namespace quillo
