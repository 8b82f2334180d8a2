#include "imaging/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace quillo::pixelops {

namespace {

// Runs Band(y0, y1) over [0, Rows), split into bands on several threads when the work is big
// enough to pay for starting them.
void forRowBands(int Rows, std::size_t BytesPerRow, const std::function<void(int, int)>& Band) {
    constexpr std::size_t MinBytesPerThread = std::size_t(4) << 20;
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t total = std::size_t(Rows) * BytesPerRow;
    int threads = int(std::min<std::size_t>(
        {std::size_t(std::min(hw, 4u)), total / MinBytesPerThread + 1, std::size_t(Rows)}));
    if (threads <= 1) {
        Band(0, Rows);
        return;
    }
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    const int step = (Rows + threads - 1) / threads;
    for (int t = 1; t < threads; ++t) {
        const int y0 = t * step, y1 = std::min(Rows, y0 + step);
        if (y0 < y1) helpers.emplace_back(Band, y0, y1);
    }
    Band(0, std::min(Rows, step));
    for (std::thread& t : helpers)
        t.join();
}

inline std::uint8_t clampByte(int v) {
    return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// A separable integer convolution with replicated edges. The horizontal pass keeps
// HorizontalShift fractional bits in 16-bit rows; the vertical pass accumulates 32-bit sums that
// Finish turns into output bytes. Rows of the horizontal pass live in a ring of 2R+1 rows per band,
// so the working set stays in cache.
struct SeparableKernel {
    std::vector<std::uint32_t> Weights; // 2R+1 taps, used for both directions
    int SumBits = 0;                    // the taps sum to 1 << SumBits
    int HorizontalShift = 0;            // right shift after the horizontal pass
};

using FinishRow = std::function<void(const std::uint32_t* Acc, const std::uint8_t* SourceRow,
                                     std::uint8_t* DestRow, int Count)>;

void convolveBand(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                  const SeparableKernel& K, const FinishRow& Finish, int Y0, int Y1) {
    const int r = int(K.Weights.size() / 2);
    const int n = Width * 3;
    const int ringSize = 2 * r + 1;
    std::vector<std::uint16_t> ring(std::size_t(ringSize) * n);
    std::vector<int> ringRow(ringSize, -1);
    std::vector<std::uint8_t> padded(std::size_t(Width + 2 * r) * 3);
    std::vector<std::uint32_t> acc(n);
    const std::uint32_t* w = K.Weights.data();

    auto horizontal = [&](int y) -> const std::uint16_t* {
        const int slot = y % ringSize;
        std::uint16_t* out = ring.data() + std::size_t(slot) * n;
        if (ringRow[slot] == y) return out;
        const std::uint8_t* row = Source + std::size_t(y) * n;
        std::memcpy(padded.data() + r * 3, row, n);
        for (int i = 0; i < r; ++i) {
            std::memcpy(padded.data() + i * 3, row, 3);
            std::memcpy(padded.data() + (r + Width + i) * 3, row + n - 3, 3);
        }
        std::fill(acc.begin(), acc.end(), 0u);
        std::uint32_t* a = acc.data();
        for (int k = 0; k < ringSize; ++k) {
            const std::uint8_t* p = padded.data() + k * 3;
            const std::uint32_t wk = w[k];
            for (int i = 0; i < n; ++i)
                a[i] += wk * p[i];
        }
        const int shift = K.HorizontalShift;
        for (int i = 0; i < n; ++i)
            out[i] = std::uint16_t(a[i] >> shift);
        ringRow[slot] = y;
        return out;
    };

    std::vector<const std::uint16_t*> rows(ringSize);
    for (int y = Y0; y < Y1; ++y) {
        for (int k = 0; k < ringSize; ++k)
            rows[k] = horizontal(std::clamp(y + k - r, 0, Height - 1));
        // Rows are fetched in order so a ring slot is never overwritten while still in use:
        // all 2R+1 rows of this window are distinct values modulo the ring size (or repeats of
        // an edge row, which share a slot with themselves).
        std::fill(acc.begin(), acc.end(), 0u);
        std::uint32_t* a = acc.data();
        for (int k = 0; k < ringSize; ++k) {
            const std::uint16_t* p = rows[k];
            const std::uint32_t wk = w[k];
            for (int i = 0; i < n; ++i)
                a[i] += wk * p[i];
        }
        Finish(a, Source + std::size_t(y) * n, Dest + std::size_t(y) * n, n);
    }
}

void convolve(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
              const SeparableKernel& K, const FinishRow& Finish) {
    forRowBands(Height, std::size_t(Width) * 3, [&](int y0, int y1) {
        convolveBand(Source, Width, Height, Dest, K, Finish, y0, y1);
    });
}

SeparableKernel binomial3() {
    return {{1, 2, 1}, 2, 0};
}

// Total fractional bits of a vertical sum: 2 * SumBits - HorizontalShift.
int totalBits(const SeparableKernel& K) {
    return 2 * K.SumBits - K.HorizontalShift;
}

} // namespace

void flipVertical(std::uint8_t* Pixels, int Width, int Height) {
    const std::size_t row = std::size_t(Width) * 3;
    std::vector<std::uint8_t> tmp(row);
    for (int top = 0, bottom = Height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = Pixels + top * row;
        std::uint8_t* b = Pixels + bottom * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

void flipHorizontal(std::uint8_t* Pixels, int Width, int Height) {
    const std::size_t row = std::size_t(Width) * 3;
    forRowBands(Height, row, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = Pixels + y * row;
            for (int l = 0, r = Width - 1; l < r; ++l, --r)
                for (int c = 0; c < 3; ++c)
                    std::swap(p[l * 3 + c], p[r * 3 + c]);
        }
    });
}

void quickRotate(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest, int Code) {
    const std::size_t srcRow = std::size_t(Width) * 3;
    if (Code == 1) {
        forRowBands(Height, srcRow, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* s = Source + y * srcRow;
                std::uint8_t* d = Dest + (Height - 1 - y) * srcRow + srcRow - 3;
                for (int x = 0; x < Width; ++x, s += 3, d -= 3) {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                }
            }
        });
        return;
    }
    // Quarter turns in tiles, so both the reads and the writes stay within a few cache lines.
    const int dw = Height; // turned width
    const std::size_t dstRow = std::size_t(dw) * 3;
    constexpr int Tile = 32;
    forRowBands(Height, srcRow, [&](int y0, int y1) {
        for (int ty = y0; ty < y1; ty += Tile) {
            const int tyEnd = std::min(y1, ty + Tile);
            for (int tx = 0; tx < Width; tx += Tile) {
                const int txEnd = std::min(Width, tx + Tile);
                for (int y = ty; y < tyEnd; ++y) {
                    const std::uint8_t* s = Source + y * srcRow + tx * 3;
                    for (int x = tx; x < txEnd; ++x, s += 3) {
                        // clockwise: (x, y) -> (H-1-y, x); counterclockwise: (x, y) -> (y, W-1-x)
                        const int dx = Code == 0 ? Height - 1 - y : y;
                        const int dy = Code == 0 ? x : Width - 1 - x;
                        std::uint8_t* d = Dest + dy * dstRow + dx * 3;
                        d[0] = s[0];
                        d[1] = s[1];
                        d[2] = s[2];
                    }
                }
            }
        }
    });
}

void makeBrightnessContrastTable(double Brightness, double Contrast, std::uint8_t Table[256]) {
    for (int v = 0; v < 256; ++v) {
        double x = v + Brightness * 255.0;
        x = (x - 127.5) * (1.0 + Contrast) + 127.5;
        Table[v] = clampByte(int(std::lround(x)));
    }
}

void applyTable(std::uint8_t* Bytes, std::size_t Count, const std::uint8_t Table[256]) {
    constexpr std::size_t Row = 1 << 16;
    const int rows = int((Count + Row - 1) / Row);
    forRowBands(rows, Row, [&](int y0, int y1) {
        const std::size_t end = std::min(Count, std::size_t(y1) * Row);
        for (std::size_t i = std::size_t(y0) * Row; i < end; ++i)
            Bytes[i] = Table[Bytes[i]];
    });
}

void grayScale(std::uint8_t* Pixels, std::size_t PixelCount) {
    for (std::size_t i = 0; i < PixelCount; ++i, Pixels += 3) {
        const std::uint8_t g = std::uint8_t((Pixels[0] + Pixels[1] + Pixels[2]) / 3);
        Pixels[0] = Pixels[1] = Pixels[2] = g;
    }
}

void blur3x3(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest) {
    const SeparableKernel k = binomial3();
    const int bits = totalBits(k);
    convolve(Source, Width, Height, Dest, k,
             [bits](const std::uint32_t* acc, const std::uint8_t*, std::uint8_t* d, int n) {
                 const std::uint32_t half = 1u << (bits - 1);
                 for (int i = 0; i < n; ++i)
                     d[i] = std::uint8_t((acc[i] + half) >> bits);
             });
}

void sharpen3x3(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                int Strength) {
    const SeparableKernel k = binomial3();
    const int bits = totalBits(k);
    convolve(
        Source, Width, Height, Dest, k,
        [bits, Strength](const std::uint32_t* acc, const std::uint8_t* s, std::uint8_t* d, int n) {
            const int half = 1 << (bits - 1);
            for (int i = 0; i < n; ++i) {
                const int v = int(s[i]) << bits;
                const int sharp = v + Strength * (v - int(acc[i]));
                d[i] = clampByte((sharp + half) >> bits);
            }
        });
}

void gaussianBlur(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                  double Sigma) {
    // 12-bit taps; the horizontal pass keeps 4 fractional bits (v * 16 fits 16 bits).
    constexpr int SumBits = 12;
    const int r = std::max(1, int(std::ceil(3.0 * Sigma)));
    std::vector<double> g(2 * r + 1);
    double sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += g[i + r] = std::exp(-(i * i) / (2.0 * Sigma * Sigma));
    SeparableKernel k{std::vector<std::uint32_t>(2 * r + 1), SumBits, SumBits - 4};
    std::uint32_t total = 0;
    for (int i = 0; i <= 2 * r; ++i)
        total += k.Weights[i] = std::uint32_t(std::lround(g[i] / sum * (1 << SumBits)));
    k.Weights[r] += (1u << SumBits) - total; // exact sum, rounding error goes to the centre
    const int bits = totalBits(k);
    convolve(Source, Width, Height, Dest, k,
             [bits](const std::uint32_t* acc, const std::uint8_t*, std::uint8_t* d, int n) {
                 const std::uint32_t half = 1u << (bits - 1);
                 for (int i = 0; i < n; ++i)
                     d[i] = std::uint8_t(std::min<std::uint32_t>(255, (acc[i] + half) >> bits));
             });
}

} // namespace quillo::pixelops
