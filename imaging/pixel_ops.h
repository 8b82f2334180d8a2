// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixel loops of TRGBImage over packed 24-bit buffers (3 bytes per pixel, rows of Width * 3
// bytes with no gap). Plain functions, no state: safe on any thread for distinct buffers. Large
// pictures are split into row bands, worked on by the calling thread and the picture workers
// that are free (base/picture_workers.h); the call returns when all bands are done.
#include "imaging/quick_turn.h"

#include <cstddef>
#include <cstdint>

namespace quillo::pixelops {

void flipVertical(std::uint8_t* Pixels, int Width, int Height);
void flipHorizontal(std::uint8_t* Pixels, int Width, int Height);

// Turns Source into Dest, which has the turned size (Height x Width for the quarter turns) and
// must not overlap Source.
void quickRotate(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                 TQuickTurn Turn);

// Lookup table for a brightness and a contrast change, each in [-1, 1] (0 = no change).
// Brightness shifts by Amount * 255 levels; contrast scales the distance from mid-gray by
// (1 + Amount).
void makeBrightnessContrastTable(double Brightness, double Contrast, std::uint8_t Table[256]);
void applyTable(std::uint8_t* Bytes, std::size_t Count, const std::uint8_t Table[256]);

// Stretches each channel on its own to the full range 0..255: the lowest and highest levels are
// found from the channel's histogram ignoring the extreme 0.5 % of pixels at each end (those
// clip to 0 or 255), then a lookup table maps the channel. A channel whose remaining levels are
// a single value is left as it is.
void autoLevels(std::uint8_t* Pixels, int Width, int Height);

// Every pixel becomes the integer mean of its three bytes.
void grayScale(std::uint8_t* Pixels, std::size_t PixelCount);

// Shrinks to NewWidth x NewHeight (each at most the source's side, at least 1): every output
// pixel is the mean of the source area it covers, partly covered source pixels counting by
// their covered part (weights of 14 bits, the sum between the passes kept with 6 fraction bits,
// rounded to nearest). Dest must not overlap Source.
void shrinkArea(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest, int NewWidth,
                int NewHeight);

// 3x3 binomial blur (1 2 1 / 2 4 2 / 1 2 1, sum 16), edges replicated. Dest must not overlap.
void blur3x3(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest);

// Unsharp mask over the 3x3 binomial blur: v + Strength * (v - blur(v)), clamped.
void sharpen3x3(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                int Strength);

// Separable Gaussian of the given sigma (kernel radius ceil(3 sigma)), edges replicated.
void gaussianBlur(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                  double Sigma);

} // namespace quillo::pixelops
