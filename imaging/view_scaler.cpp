// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/view_scaler.h"

#include "imaging/viewer_zoom.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace quillo {

namespace {

// Where each target position's source span starts along one side: target position i covers
// [Start[i], max(Start[i] + 1, Start[i + 1])). Start[i] < SourceSide for every i < TargetSide
// and Start[TargetSide] == SourceSide, so every span lies inside the source and holds at least
// one pixel; on a growing side the spans are single pixels, each source pixel repeated evenly.
std::vector<int> spans(int SourceSide, int TargetSide) {
    // The extra last entry closes the final span. Reducing 10 to 4 gives 0, 2, 5, 7, 10, so the
    // spans hold 2, 3, 2 and 3 pixels; growing 2 to 4 gives 0, 0, 1, 1, 2, which repeats each
    // pixel twice. The product is taken in 64 bits because two large sides would overflow an int.
    std::vector<int> start(std::size_t(TargetSide) + 1);
    for (int i = 0; i <= TargetSide; ++i)
        start[std::size_t(i)] = int(qint64(i) * SourceSide / TargetSide);
    return start;
}

// Makes one target row: adds up the source rows of its span, column span by column span, then
// divides by the pixels covered. Xs and Ys come from spans(); Sums is the caller's scratch space
// of three counters per target pixel, cleared here for each row.
void boxRow(const std::uint8_t* Pixels, int Width, const std::vector<int>& Xs,
            const std::vector<int>& Ys, int Row, int TargetWidth, std::uint32_t* Sums,
            std::uint8_t* Out) {
    std::memset(Sums, 0, std::size_t(TargetWidth) * 3 * sizeof(std::uint32_t));
    const int y0 = Ys[std::size_t(Row)];
    const int y1 = std::max(y0 + 1, Ys[std::size_t(Row) + 1]);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* src = Pixels + std::size_t(y) * std::size_t(Width) * 3;
        for (int x = 0; x < TargetWidth; ++x) {
            const int a = Xs[std::size_t(x)];
            const int b = std::max(a + 1, Xs[std::size_t(x) + 1]);
            std::uint32_t r = 0, g = 0, bl = 0;
            for (const std::uint8_t* p = src + a * 3; p < src + b * 3; p += 3) {
                r += p[0];
                g += p[1];
                bl += p[2];
            }
            Sums[x * 3] += r;
            Sums[x * 3 + 1] += g;
            Sums[x * 3 + 2] += bl;
        }
    }
    for (int x = 0; x < TargetWidth; ++x) {
        // The count must use the same widened spans as the loops above. It is at least 1, so the
        // division is always defined.
        const std::uint32_t n =
            std::uint32_t(y1 - y0) *
            std::uint32_t(std::max(Xs[std::size_t(x)] + 1, Xs[std::size_t(x) + 1]) -
                          Xs[std::size_t(x)]);
        // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 pixels gives (10 + 2) / 4 =
        // 3, not 2.
        for (int c = 0; c < 3; ++c)
            Out[x * 3 + c] = std::uint8_t((Sums[x * 3 + c] + n / 2) / n);
    }
}

} // namespace

TRGBImage ScalePicture(const TRGBImage& Source, int Width, int Height) {
    TRGBImage out;
    if (!Source.HasImage() || Width <= 0 || Height <= 0) return out;
    // At equal size every span is one pixel, so a plain copy gives the same result.
    if (Width == Source.Width() && Height == Source.Height()) {
        out.Assign(Source);
        return out;
    }
    if (!out.CreateBlank(Width, Height)) return out;
    try {
        const std::vector<int> xs = spans(Source.Width(), Width);
        const std::vector<int> ys = spans(Source.Height(), Height);
        std::vector<std::uint32_t> sums(std::size_t(Width) * 3);
        for (int y = 0; y < Height; ++y)
            boxRow(Source.Pixels(), Source.Width(), xs, ys, y, Width, sums.data(),
                   out.Pixels() + std::size_t(y) * std::size_t(Width) * 3);
    } catch (const std::bad_alloc&) {
        // A failed table allocation must not leave the blank picture looking like a result;
        // callers get an empty one.
        out.Clear();
    }
    return out;
}

// Clips Area to the zoomed picture, then maps each view pixel back to one source pixel without
// blending.
QImage RenderMagnified(const TRGBImage& Picture, int Percent, const QRect& Area) {
    QImage out(Area.size(), QImage::Format_RGB32);
    if (out.isNull()) return out;
    out.fill(Qt::white);
    if (!Picture.HasImage() || Percent <= 0) return out;
    const int viewW = ZoomedSide(Picture.Width(), Percent);
    const int viewH = ZoomedSide(Picture.Height(), Percent);
    // QRect's right() and bottom() are the last pixels inside, so 1 is added to get exclusive
    // ends.
    const int x0 = std::max(Area.left(), 0), x1 = std::min(Area.right() + 1, viewW);
    const int y0 = std::max(Area.top(), 0), y1 = std::min(Area.bottom() + 1, viewH);
    if (x0 >= x1 || y0 >= y1) return out;
    // Byte offsets of the source columns, worked out once for all rows. At 150 percent, view
    // column 4 falls in source column 400 / 150 = 2, offset 6. The min keeps the last columns
    // inside the picture however the zoomed side was rounded.
    std::vector<int> srcX(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x)
        srcX[std::size_t(x - x0)] =
            std::min(Picture.Width() - 1, int(qint64(x) * 100 / Percent)) * 3;
    const std::size_t stride = std::size_t(Picture.Width()) * 3;
    for (int y = y0; y < y1; ++y) {
        const int sy = std::min(Picture.Height() - 1, int(qint64(y) * 100 / Percent));
        const std::uint8_t* src = Picture.Pixels() + std::size_t(sy) * stride;
        // An Area starting left of the picture, say at -10, has its first 10 pixels skipped and
        // left white.
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y - Area.top())) + (x0 - Area.left());
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = src + srcX[std::size_t(x - x0)];
            *dst++ = qRgb(p[0], p[1], p[2]);
        }
    }
    return out;
}

} // namespace quillo
