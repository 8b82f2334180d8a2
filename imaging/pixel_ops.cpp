// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/pixel_ops.h"

#include "base/picture_workers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillo::pixelops {

namespace {

// Runs Band(y0, y1) over [0, Rows), split into bands for the calling thread and the picture
// workers that are free when the work is big enough to pay for handing it out.
void forRowBands(int Rows, std::size_t BytesPerRow, const std::function<void(int, int)>& Band) {
    constexpr std::size_t MinBytesPerBand = std::size_t(4) << 20;
    const std::size_t total = std::size_t(Rows) * BytesPerRow;
    const int bands = int(std::min<std::size_t>(
        {std::size_t(TPictureWorkers::Count + 1), total / MinBytesPerBand + 1, std::size_t(Rows)}));
    if (bands <= 1) {
        Band(0, Rows);
        return;
    }
    const int step = (Rows + bands - 1) / bands;
    TPictureWorkers::RunParts(bands, [&](int Part) {
        const int y0 = Part * step, y1 = std::min(Rows, y0 + step);
        if (y0 < y1) Band(y0, y1);
    });
}

inline std::uint8_t clampByte(int v) {
    return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Separable convolutions with replicated edges. The horizontal pass writes 16-bit rows into a
// ring of 2R+1 rows per band, so the working set stays in cache; the vertical pass turns the
// window of rows into output bytes. HPass(padded, out, n) and VPass(rows, sourceRow, destRow, n)
// are inlined per kernel kind.
template <class HPass, class VPass>
void convolveBand(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest, int R,
                  HPass& H, VPass& V, int Y0, int Y1) {
    const int n = Width * 3;
    const int ringSize = 2 * R + 1;
    std::vector<std::uint16_t> ring(std::size_t(ringSize) * n);
    // -1 matches no row, so a band starts with an empty ring and computes the rows it needs above
    // Y0 itself instead of waiting for its neighbour.
    std::vector<int> ringRow(ringSize, -1);
    std::vector<std::uint8_t> padded(std::size_t(Width + 2 * R) * 3);

    auto horizontal = [&](int y) -> const std::uint16_t* {
        const int slot = y % ringSize;
        std::uint16_t* out = ring.data() + std::size_t(slot) * n;
        // Moving down one row computes at most one new row. With R = 1, y = 5 uses rows 4, 5, 6 in
        // slots 1, 2, 0; y = 6 adds row 7, which takes slot 1 from row 4.
        if (ringRow[slot] == y) return out;
        const std::uint8_t* row = Source + std::size_t(y) * n;
        // R copies of the first and the last pixel surround the row, so H can read across the
        // edges without testing for them.
        std::memcpy(padded.data() + R * 3, row, n);
        for (int i = 0; i < R; ++i) {
            std::memcpy(padded.data() + i * 3, row, 3);
            std::memcpy(padded.data() + (R + Width + i) * 3, row + n - 3, 3);
        }
        H(padded.data(), out, n);
        ringRow[slot] = y;
        return out;
    };

    std::vector<const std::uint16_t*> rows(ringSize);
    for (int y = Y0; y < Y1; ++y) {
        // All 2R+1 rows of a window are distinct modulo the ring size (or repeats of an edge
        // row, which share their slot), so fetching one never evicts another still in use.
        for (int k = 0; k < ringSize; ++k)
            rows[k] = horizontal(std::clamp(y + k - R, 0, Height - 1));
        V(rows.data(), Source + std::size_t(y) * n, Dest + std::size_t(y) * n, n);
    }
}

// Band-parallel driver; MakePasses(H, V) is called once per band with fresh pass objects, so
// scratch memory is never shared between threads.
template <class Factory>
void convolve(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest, int R,
              Factory MakePasses) {
    forRowBands(Height, std::size_t(Width) * 3, [&](int y0, int y1) {
        auto [h, v] = MakePasses();
        convolveBand(Source, Width, Height, Dest, R, h, v, y0, y1);
    });
}

// 3-tap binomial (1 2 1): horizontal sums are v * 4, vertical sums v * 16, all exact.
template <class Finish> auto binomialPasses(Finish F) {
    return [F] {
        // p starts one pixel left of the output position, so offsets 0, 3 and 6 are the left,
        // middle and right pixel of the same channel. The largest sum after both passes is 255 *
        // 16 = 4080.
        auto h = [](const std::uint8_t* __restrict p, std::uint16_t* __restrict out, int n) {
            for (int i = 0; i < n; ++i)
                out[i] = std::uint16_t(p[i] + 2 * p[i + 3] + p[i + 6]);
        };
        auto v = [F](const std::uint16_t* const* rows, const std::uint8_t* __restrict s,
                     std::uint8_t* __restrict d, int n) {
            const std::uint16_t* __restrict a = rows[0];
            const std::uint16_t* __restrict b = rows[1];
            const std::uint16_t* __restrict c = rows[2];
            for (int i = 0; i < n; ++i)
                d[i] = F(std::uint16_t(a[i] + 2 * b[i] + c[i]), s[i]);
        };
        return std::make_pair(h, v);
    };
}

// Gaussian taps in 16-bit lanes: 8-bit weights summing to 256. Horizontal sums keep 8 fraction
// bits (v * 256 <= 65280); the vertical pass takes the high half of x * (w << 8), i.e. x * w / 256,
// so every term and the total stay within 16 bits.
template <int Taps>
void gaussHorizontal16(const std::uint8_t* __restrict P, std::uint16_t* __restrict Out, int N,
                       const std::uint16_t* W) {
    std::uint16_t w[Taps];
    for (int k = 0; k < Taps; ++k)
        w[k] = W[k];
    for (int i = 0; i < N; ++i) {
        std::uint16_t s = 0;
        for (int k = 0; k < Taps; ++k)
            s = std::uint16_t(s + w[k] * P[i + 3 * k]);
        Out[i] = s;
    }
}

template <int Taps>
void gaussVertical16(const std::uint16_t* const* Rows, std::uint8_t* __restrict D, int N,
                     const std::uint16_t* W) {
    std::uint16_t w[Taps];
    const std::uint16_t* __restrict r[Taps];
    for (int k = 0; k < Taps; ++k) {
        // Needs weights below 256: 256 << 8 would wrap to 0 in 16 bits. gaussianBlur checks the
        // centre weight before it takes this path.
        w[k] = std::uint16_t(W[k] << 8);
        r[k] = Rows[k];
    }
    for (int i = 0; i < N; ++i) {
        // 128 is half of the 256 divided out at the end, so the result rounds. For a flat 200 the
        // rows hold 51200, the terms add up to 51200, and (51200 + 128) >> 8 is 200 again.
        std::uint16_t s = 128;
        for (int k = 0; k < Taps; ++k)
            s = std::uint16_t(s + ((std::uint32_t(r[k][i]) * w[k]) >> 16));
        D[i] = std::uint8_t(s >> 8);
    }
}

// Any tap count and weights of up to 12 bits: 32-bit sums (small sigmas, very large kernels).
void gaussHorizontal32(const std::uint8_t* P, std::uint16_t* Out, int N, const std::uint32_t* W,
                       int Taps) {
    for (int i = 0; i < N; ++i) {
        std::uint32_t s = 0;
        for (int k = 0; k < Taps; ++k)
            s += W[k] * P[i + 3 * k];
        Out[i] = std::uint16_t(s >> 8); // v * 16
    }
}

void gaussVertical32(const std::uint16_t* const* Rows, std::uint8_t* D, int N,
                     const std::uint32_t* W, int Taps, std::uint32_t* Acc) {
    // Half of 65536, for rounding. The rows carry v * 16 and the weights sum to 4096, so a flat
    // 255 reaches 4080 * 4096 + 32768 = 16744448, which shifts down to 255.
    std::fill(Acc, Acc + N, 1u << 15);
    for (int k = 0; k < Taps; ++k)
        for (int i = 0; i < N; ++i)
            Acc[i] += W[k] * Rows[k][i];
    for (int i = 0; i < N; ++i)
        D[i] = std::uint8_t(std::min<std::uint32_t>(255, Acc[i] >> 16));
}

std::vector<double> gaussianTaps(double Sigma, int R) {
    std::vector<double> g(2 * R + 1);
    double sum = 0;
    for (int i = -R; i <= R; ++i)
        sum += g[i + R] = std::exp(-(i * i) / (2.0 * Sigma * Sigma));
    for (double& x : g)
        x /= sum;
    return g;
}

// Integer taps summing exactly to 1 << Bits; the rounding error goes to the centre.
template <class T> std::vector<T> quantise(const std::vector<double>& G, int Bits) {
    std::vector<T> w(G.size());
    long total = 0;
    for (std::size_t i = 0; i < G.size(); ++i)
        total += w[i] = T(std::lround(G[i] * (1 << Bits)));
    // Rounding can miss the total, and then a flat area would change its brightness. Sigma 0.5 at
    // 8 bits gives 0, 27, 201, 27, 0, which is 255, so the centre becomes 202.
    w[G.size() / 2] = T(long(w[G.size() / 2]) + (1L << Bits) - total);
    return w;
}

template <int Taps>
void gaussian16(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                const std::vector<std::uint16_t>& W) {
    convolve(Source, Width, Height, Dest, Taps / 2, [&W] {
        auto h = [&W](const std::uint8_t* p, std::uint16_t* out, int n) {
            gaussHorizontal16<Taps>(p, out, n, W.data());
        };
        auto v = [&W](const std::uint16_t* const* rows, const std::uint8_t*, std::uint8_t* d,
                      int n) { gaussVertical16<Taps>(rows, d, n, W.data()); };
        return std::make_pair(h, v);
    });
}

} // namespace

void flipVertical(std::uint8_t* Pixels, int Width, int Height) {
    const std::size_t row = std::size_t(Width) * 3;
    std::vector<std::uint8_t> tmp(row);
    // The rows are swapped in pairs from the outside in; with an odd height the middle row stays
    // where it is.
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

void quickRotate(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                 TQuickTurn Turn) {
    const std::size_t srcRow = std::size_t(Width) * 3;
    if (Turn == TQuickTurn::HalfTurn) {
        forRowBands(Height, srcRow, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* s = Source + y * srcRow;
                // Row y lands in row Height - 1 - y, written from its last pixel backwards.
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
    const bool clockwise = Turn == TQuickTurn::Clockwise;
    const std::size_t dstRow = std::size_t(dw) * 3;
    constexpr int Tile = 32;
    // Bands are source rows, which become columns of Dest: threads share destination rows but not
    // bytes. In a picture 4 wide and 3 high, pixel (0, 0) goes to (2, 0) clockwise and to (0, 3)
    // counterclockwise.
    forRowBands(Height, srcRow, [&](int y0, int y1) {
        for (int ty = y0; ty < y1; ty += Tile) {
            const int tyEnd = std::min(y1, ty + Tile);
            for (int tx = 0; tx < Width; tx += Tile) {
                const int txEnd = std::min(Width, tx + Tile);
                for (int y = ty; y < tyEnd; ++y) {
                    const std::uint8_t* s = Source + y * srcRow + tx * 3;
                    for (int x = tx; x < txEnd; ++x, s += 3) {
                        // clockwise: (x, y) -> (H-1-y, x); counterclockwise: (x, y) -> (y, W-1-x)
                        const int dx = clockwise ? Height - 1 - y : y;
                        const int dy = clockwise ? x : Width - 1 - x;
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
        // Brightness comes first, so contrast also scales the shift. Brightness 0.1 and contrast
        // 0.2 take 100 to 125.5, then to (125.5 - 127.5) * 1.2 + 127.5 = 125.1, stored as 125.
        // Contrast -1 turns every level into 128.
        double x = v + Brightness * 255.0;
        x = (x - 127.5) * (1.0 + Contrast) + 127.5;
        Table[v] = clampByte(int(std::lround(x)));
    }
}

void applyTable(std::uint8_t* Bytes, std::size_t Count, const std::uint8_t Table[256]) {
    constexpr std::size_t Row = 1 << 16;
    // Bytes are looked up one by one, so the buffer can be cut into made-up rows of 65536 bytes.
    // 100000 bytes give two rows, and the second ends at Count.
    const int rows = int((Count + Row - 1) / Row);
    forRowBands(rows, Row, [&](int y0, int y1) {
        const std::size_t end = std::min(Count, std::size_t(y1) * Row);
        for (std::size_t i = std::size_t(y0) * Row; i < end; ++i)
            Bytes[i] = Table[Bytes[i]];
    });
}

void autoLevels(std::uint8_t* Pixels, int Width, int Height) {
    if (Width <= 0 || Height <= 0) return;
    const std::size_t rowBytes = std::size_t(Width) * 3;
    // Bands count into their own histograms and add them under the lock once at the end.
    std::uint64_t histogram[3][256] = {};
    std::mutex merge;
    forRowBands(Height, rowBytes, [&](int y0, int y1) {
        std::uint64_t local[3][256] = {};
        const std::uint8_t* p = Pixels + std::size_t(y0) * rowBytes;
        const std::uint8_t* end = Pixels + std::size_t(y1) * rowBytes;
        for (; p < end; p += 3) {
            ++local[0][p[0]];
            ++local[1][p[1]];
            ++local[2][p[2]];
        }
        const std::lock_guard<std::mutex> lock(merge);
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v)
                histogram[c][v] += local[c][v];
    });

    const std::uint64_t ignored = std::uint64_t(Width) * std::uint64_t(Height) / 200;
    std::uint8_t tables[3][256];
    for (int c = 0; c < 3; ++c) {
        int low = 0, high = 255;
        for (std::uint64_t seen = 0; low < 255 && (seen += histogram[c][low]) <= ignored;)
            ++low;
        for (std::uint64_t seen = 0; high > 0 && (seen += histogram[c][high]) <= ignored;)
            --high;
        for (int v = 0; v < 256; ++v) {
            if (high <= low) {
                tables[c][v] = std::uint8_t(v);
                continue;
            }
            const int span = high - low;
            tables[c][v] = clampByte(v <= low ? 0 : ((v - low) * 255 + span / 2) / span);
        }
    }
    forRowBands(Height, rowBytes, [&](int y0, int y1) {
        std::uint8_t* p = Pixels + std::size_t(y0) * rowBytes;
        std::uint8_t* end = Pixels + std::size_t(y1) * rowBytes;
        for (; p < end; p += 3) {
            p[0] = tables[0][p[0]];
            p[1] = tables[1][p[1]];
            p[2] = tables[2][p[2]];
        }
    });
}

#if defined(__x86_64__) || defined(__i386__)
namespace {

// Byte shuffles of grayScaleSsse3. Pick[c][l][i]: which byte of load l (16 bytes of 48) holds
// channel c of pixel i (-1: none, the lane becomes 0). Spread[s][i]: which pixel's gray byte
// goes to byte i of store s.
struct GrayMasks {
    alignas(16) std::int8_t Pick[3][3][16];
    alignas(16) std::int8_t Spread[3][16];
    GrayMasks() {
        for (int c = 0; c < 3; ++c)
            for (int l = 0; l < 3; ++l)
                for (int i = 0; i < 16; ++i) {
                    const int at = 3 * i + c - 16 * l;
                    Pick[c][l][i] = std::int8_t(at >= 0 && at < 16 ? at : -1);
                }
        for (int st = 0; st < 3; ++st)
            for (int i = 0; i < 16; ++i)
                Spread[st][i] = std::int8_t((16 * st + i) / 3);
    }
};

// 16 pixels (48 bytes) per step: the bytes are sorted into R, G and B lanes, summed in 16 bits
// and divided by 3 as floor(s * 21846 / 65536), which equals floor(s / 3) for every s up to
// 765 (the excess s / 98304 stays below 1/3). Returns the pixels done.
__attribute__((target("ssse3"))) std::size_t grayScaleSsse3(std::uint8_t* Pixels,
                                                            std::size_t PixelCount) {
    static const GrayMasks masks;
    __m128i pick[3][3], spread[3];
    for (int c = 0; c < 3; ++c) {
        for (int l = 0; l < 3; ++l)
            pick[c][l] = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.Pick[c][l]));
        spread[c] = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.Spread[c]));
    }
    const __m128i zero = _mm_setzero_si128(), third = _mm_set1_epi16(21846);
    std::size_t done = 0;
    for (; done + 16 <= PixelCount; done += 16, Pixels += 48) {
        __m128i* at = reinterpret_cast<__m128i*>(Pixels);
        const __m128i in[3] = {_mm_loadu_si128(at), _mm_loadu_si128(at + 1),
                               _mm_loadu_si128(at + 2)};
        __m128i low = zero, high = zero;
        for (int c = 0; c < 3; ++c) {
            const __m128i ch = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(in[0], pick[c][0]),
                                                         _mm_shuffle_epi8(in[1], pick[c][1])),
                                            _mm_shuffle_epi8(in[2], pick[c][2]));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(ch, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(ch, zero));
        }
        const __m128i gray =
            _mm_packus_epi16(_mm_mulhi_epu16(low, third), _mm_mulhi_epu16(high, third));
        for (int st = 0; st < 3; ++st)
            _mm_storeu_si128(at + st, _mm_shuffle_epi8(gray, spread[st]));
    }
    return done;
}

} // namespace
#endif

void grayScale(std::uint8_t* Pixels, std::size_t PixelCount) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        const std::size_t done = grayScaleSsse3(Pixels, PixelCount);
        Pixels += 3 * done;
        PixelCount -= done;
    }
#endif
    for (std::size_t i = 0; i < PixelCount; ++i, Pixels += 3) {
        const std::uint8_t g = std::uint8_t((Pixels[0] + Pixels[1] + Pixels[2]) / 3);
        Pixels[0] = Pixels[1] = Pixels[2] = g;
    }
}

namespace {

// The source pixels that make output pixel i along one side, and their weights (sum 1 << 14).
struct AreaTaps {
    std::vector<int> First;            // first source index of each output index
    std::vector<int> Count;            // how many source indices it takes
    std::vector<std::int32_t> Weights; // MaxCount per output index, unused ones 0
    int MaxCount = 0;
};

constexpr int kAreaWeightBits = 14;

// Output pixel i covers [i * From, (i + 1) * From) in units where source pixel j covers
// [j * To, (j + 1) * To): the overlaps are exact integers, and the weights are the running sum
// of the overlaps rounded, so each output's weights add up to exactly 1 << 14.
AreaTaps areaTaps(int From, int To) {
    AreaTaps taps;
    taps.First.resize(std::size_t(To));
    taps.Count.resize(std::size_t(To));
    for (int i = 0; i < To; ++i) {
        const std::int64_t start = std::int64_t(i) * From, end = start + From;
        taps.First[std::size_t(i)] = int(start / To);
        taps.Count[std::size_t(i)] = int((end + To - 1) / To - start / To);
        taps.MaxCount = std::max(taps.MaxCount, taps.Count[std::size_t(i)]);
    }
    taps.Weights.assign(std::size_t(To) * std::size_t(taps.MaxCount), 0);
    for (int i = 0; i < To; ++i) {
        const std::int64_t start = std::int64_t(i) * From, end = start + From;
        std::int64_t covered = 0;
        std::int32_t given = 0;
        std::int32_t* w = taps.Weights.data() + std::size_t(i) * std::size_t(taps.MaxCount);
        for (int k = 0; k < taps.Count[std::size_t(i)]; ++k) {
            const std::int64_t j = taps.First[std::size_t(i)] + k;
            covered += std::min(end, (j + 1) * To) - std::max(start, j * To);
            const auto upTo = std::int32_t(((covered << kAreaWeightBits) + From / 2) / From);
            w[k] = upTo - given;
            given = upTo;
        }
    }
    return taps;
}

constexpr int kMidShift = kAreaWeightBits - 6; // rows pass: 6 fraction bits kept
constexpr int kOutShift = kAreaWeightBits + 6;

// Two 14-bit weights as one 32-bit lane (low: the first), for madd over pairs.
inline std::int32_t weightPair(std::int32_t First, std::int32_t Second) {
    return std::int32_t(std::uint32_t(Second) << 16 | std::uint32_t(First));
}

// Mid[i] = sum over k < Count of W[k] * Rows[k][i] (Rows[k] = Row0 + k * Stride), rounded to
// kMidShift fewer bits, for i < N.
void blendRows(const std::uint8_t* Row0, std::size_t Stride, int Count, const std::int32_t* W,
               std::uint16_t* Mid, std::size_t N) {
    std::size_t i = 0;
#ifdef __SSE2__
    // 16 columns at a time, rows two by two: their bytes interleaved as 16-bit pairs times
    // (W[k], W[k + 1]) summed by madd into 32-bit lanes; an odd last row pairs with weight 0.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(1 << (kMidShift - 1));
    for (; i + 16 <= N; i += 16) {
        __m128i s0 = half, s1 = half, s2 = half, s3 = half;
        for (int k = 0; k < Count; k += 2) {
            const std::uint8_t* a = Row0 + std::size_t(k) * Stride + i;
            const bool pair = k + 1 < Count;
            const __m128i w = _mm_set1_epi32(weightPair(W[k], pair ? W[k + 1] : 0));
            const __m128i ra = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
            const __m128i rb =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair ? a + Stride : a));
            const __m128i lo = _mm_unpacklo_epi8(ra, rb), hi = _mm_unpackhi_epi8(ra, rb);
            s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
            s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
            s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
            s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
        }
        __m128i* out = reinterpret_cast<__m128i*>(Mid + i);
        _mm_storeu_si128(
            out, _mm_packs_epi32(_mm_srai_epi32(s0, kMidShift), _mm_srai_epi32(s1, kMidShift)));
        _mm_storeu_si128(
            out + 1, _mm_packs_epi32(_mm_srai_epi32(s2, kMidShift), _mm_srai_epi32(s3, kMidShift)));
    }
#endif
    for (; i < N; ++i) {
        std::int32_t sum = 1 << (kMidShift - 1);
        for (int k = 0; k < Count; ++k)
            sum += W[k] * Row0[std::size_t(k) * Stride + i];
        Mid[i] = std::uint16_t(sum >> kMidShift);
    }
}

// The column weights two by two as madd lanes (weightPair), Pairs per output pixel, the ones
// past its taps 0: every output pixel runs the same number of steps.
std::vector<std::int32_t> pairedWeights(const AreaTaps& Columns, int NewWidth, int Pairs) {
    std::vector<std::int32_t> paired(std::size_t(NewWidth) * std::size_t(Pairs), 0);
    for (int x = 0; x < NewWidth; ++x) {
        const std::int32_t* w =
            Columns.Weights.data() + std::size_t(x) * std::size_t(Columns.MaxCount);
        const int count = Columns.Count[std::size_t(x)];
        for (int k = 0; k < count; k += 2)
            paired[std::size_t(x) * std::size_t(Pairs) + std::size_t(k / 2)] =
                weightPair(w[k], k + 1 < count ? w[k + 1] : 0);
    }
    return paired;
}

// One output row from a row of Mid, which holds Width pixels and then (2 * Pairs + 1) * 3 zero
// values: the steps past a pixel's taps read those with weight 0. PairsAtCompile is Pairs when
// it is known when compiling (the loop unrolled), else 0.
template <int PairsAtCompile>
void blendColumns(const std::uint16_t* Mid, const std::vector<int>& First,
                  const std::int32_t* Paired, int Pairs, int NewWidth, std::uint8_t* Out) {
    const int pairs = PairsAtCompile > 0 ? PairsAtCompile : Pairs;
    for (int x = 0; x < NewWidth; ++x, Out += 3, Paired += pairs) {
        const std::uint16_t* p = Mid + std::size_t(First[std::size_t(x)]) * 3;
#ifdef __SSE2__
        // Pixels k and k + 1 as (R, R', G, G', B, B', -, -) by one unpack, times (W[k], W[k + 1])
        // by madd: lanes 0..2 hold the three channels (lane 3 is not used).
        __m128i sum = _mm_set1_epi32(1 << (kOutShift - 1));
        for (int k = 0; k < pairs; ++k, p += 6) {
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 3));
            sum = _mm_add_epi32(
                sum, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(Paired[k])));
        }
        const __m128i v = _mm_srai_epi32(sum, kOutShift);
        const auto bytes =
            std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, v), v)));
        Out[0] = std::uint8_t(bytes);
        Out[1] = std::uint8_t(bytes >> 8);
        Out[2] = std::uint8_t(bytes >> 16);
#else
        std::int32_t r = 1 << (kOutShift - 1), g = r, b = r;
        for (int k = 0; k < pairs; ++k, p += 6) {
            const std::int32_t w0 = Paired[k] & 0xFFFF, w1 = Paired[k] >> 16;
            r += w0 * p[0] + w1 * p[3];
            g += w0 * p[1] + w1 * p[4];
            b += w0 * p[2] + w1 * p[5];
        }
        Out[0] = std::uint8_t(r >> kOutShift);
        Out[1] = std::uint8_t(g >> kOutShift);
        Out[2] = std::uint8_t(b >> kOutShift);
#endif
    }
}

} // namespace

void shrinkArea(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest, int NewWidth,
                int NewHeight) {
    // Rows first (every source byte is read once, in order, in wide runs), then columns on the
    // NewHeight rows left.
    const AreaTaps rows = areaTaps(Height, NewHeight), columns = areaTaps(Width, NewWidth);
    const std::size_t n = std::size_t(Width) * 3;
    const int pairs = (columns.MaxCount + 1) / 2;
    const std::vector<std::int32_t> paired = pairedWeights(columns, NewWidth, pairs);
    std::vector<std::uint16_t> mid(n + std::size_t(2 * pairs + 1) * 3); // at most 255 << 6
    const auto columnsPass = pairs == 1   ? blendColumns<1>
                             : pairs == 2 ? blendColumns<2>
                             : pairs == 3 ? blendColumns<3>
                                          : blendColumns<0>;
    for (int y = 0; y < NewHeight; ++y) {
        blendRows(Source + std::size_t(rows.First[std::size_t(y)]) * n, n,
                  rows.Count[std::size_t(y)],
                  rows.Weights.data() + std::size_t(y) * std::size_t(rows.MaxCount), mid.data(), n);
        columnsPass(mid.data(), columns.First, paired.data(), pairs, NewWidth,
                    Dest + std::size_t(y) * std::size_t(NewWidth) * 3);
    }
}

void blur3x3(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest) {
    convolve(Source, Width, Height, Dest, 1, binomialPasses([](std::uint16_t sum, std::uint8_t) {
                 return std::uint8_t((sum + 8) >> 4);
             }));
}

void sharpen3x3(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                int Strength) {
    convolve(Source, Width, Height, Dest, 1,
             binomialPasses([Strength](std::uint16_t sum, std::uint8_t v) {
                 // Works in sixteenths, so the blurred value is not rounded before it is compared.
                 // With v = 120, a sum of 1760 (a mean of 110) and Strength 2, the result is (1920
                 // + 2 * 160 + 8) >> 4 = 140.
                 const int scaled = int(v) << 4;
                 return clampByte((scaled + Strength * (scaled - int(sum)) + 8) >> 4);
             }));
}

void gaussianBlur(const std::uint8_t* Source, int Width, int Height, std::uint8_t* Dest,
                  double Sigma) {
    // Sigma must be above 0, since gaussianTaps divides by it; TRGBImage::GaussianBlur checks
    // that.
    const int r = std::max(1, int(std::ceil(3.0 * Sigma)));
    const std::vector<double> g = gaussianTaps(Sigma, r);
    const std::vector<std::uint16_t> w16 = quantise<std::uint16_t>(g, 8);
    // A tiny sigma such as 0.2 rounds its side taps to 0 and leaves 256 in the centre, too much
    // for the 16-bit pass, so the 12-bit path takes it. The fixed sizes end at 13 taps, the radius
    // of 6 that sigma 2 gives.
    if (w16[r] < 256) {
        switch (2 * r + 1) {
        case 3:
            return gaussian16<3>(Source, Width, Height, Dest, w16);
        case 5:
            return gaussian16<5>(Source, Width, Height, Dest, w16);
        case 7:
            return gaussian16<7>(Source, Width, Height, Dest, w16);
        case 9:
            return gaussian16<9>(Source, Width, Height, Dest, w16);
        case 11:
            return gaussian16<11>(Source, Width, Height, Dest, w16);
        case 13:
            return gaussian16<13>(Source, Width, Height, Dest, w16);
        default:
            break;
        }
    }
    const std::vector<std::uint32_t> w32 = quantise<std::uint32_t>(g, 12);
    const int taps = 2 * r + 1;
    convolve(Source, Width, Height, Dest, r, [&w32, taps, Width] {
        auto h = [&w32, taps](const std::uint8_t* p, std::uint16_t* out, int n) {
            gaussHorizontal32(p, out, n, w32.data(), taps);
        };
        auto v = [&w32, taps, acc = std::vector<std::uint32_t>(std::size_t(Width) * 3)](
                     const std::uint16_t* const* rows, const std::uint8_t*, std::uint8_t* d,
                     int n) mutable { gaussVertical32(rows, d, n, w32.data(), taps, acc.data()); };
        return std::make_pair(h, v);
    });
}

} // namespace quillo::pixelops
