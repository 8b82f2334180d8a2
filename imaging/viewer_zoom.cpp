// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/viewer_zoom.h"

#include "imaging/rgb_image.h"

#include <algorithm>

namespace quillo {

int ClampZoom(int Percent) {
    // Division drops the remainder: 137 gives 130, while 5 is first raised to 10.
    return std::clamp(Percent, kMinZoom, kMaxZoom) / kZoomStep * kZoomStep;
}

int BestFitZoom(int Width, int Height, int BoxWidth, int BoxHeight) {
    if (Width <= 0 || Height <= 0) return 0;
    const QSize fit = TRGBImage::FitSize(Width, Height, BoxWidth, BoxHeight);
    // A 4000 x 3000 picture fitted to 1000 x 750 gives 25, then 20. The 64-bit product cannot
    // overflow.
    const int percent = fit.width() > fit.height() ? int(qint64(fit.width()) * 100 / Width)
                                                   : int(qint64(fit.height()) * 100 / Height);
    return ClampZoom(percent);
}

int ZoomedSide(int Side, int Percent) {
    if (Side <= 0) return 0;
    // A side of 5 at 10 % would divide to 0, so it becomes 1.
    return std::max(1, int(qint64(Side) * Percent / 100));
}

QSize ZoomedSize(QSize Size, int Percent) {
    return {ZoomedSide(Size.width(), Percent), ZoomedSide(Size.height(), Percent)};
}

} // namespace quillo
