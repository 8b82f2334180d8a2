// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zoom rules of the image viewer: percentages from 10 to 500 in steps of 10; Best Fit shrinks
// the picture into the view box but never enlarges it (so never goes above 100 %).
// Pure functions; any thread.
#include <QSize>

namespace quillo {

constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 500;
constexpr int kZoomStep = 10;

// Clamped to 10..500, then cut down to a multiple of 10.
int ClampZoom(int Percent);

// The zoom at which a Width x Height picture fits the box (FitSize of the RGB image, then the
// larger fitted side over the picture's side, integer divisions), clamped. 0 when the picture
// has a side that is not positive: Best Fit then leaves the zoom alone.
int BestFitZoom(int Width, int Height, int BoxWidth, int BoxHeight);

// A side at a zoom, as the view shows it: Side * Percent / 100 with integer division, at
// least 1 for a non-empty picture.
int ZoomedSide(int Side, int Percent);
QSize ZoomedSize(QSize Size, int Percent);

} // namespace quillo
