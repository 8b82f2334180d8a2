// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegturn/jpeg_block_moves.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillo::jpegblocks {

namespace {

// One block moved: Transposed swaps the frequencies (SSE2: eight rows of eight coefficients);
// a coefficient changes sign when its frequency along a mirrored axis of the source is odd.
template <bool Transposed, bool MirrorX, bool MirrorY>
inline void moveBlock(const JCOEF* From, JCOEF* To) {
    static_assert(DCTSIZE == 8 && sizeof(JCOEF) == 2);
#ifndef __SSE2__
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            const int sv = Transposed ? u : v, su = Transposed ? v : u; // source frequencies
            const JCOEF c = From[sv * 8 + su];
            To[v * 8 + u] = ((MirrorX && (su & 1)) != (MirrorY && (sv & 1))) ? JCOEF(-c) : c;
        }
#else
    __m128i r[8];
    for (int i = 0; i < 8; ++i)
        r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From) + i);
    if (Transposed) {
        const __m128i t0 = _mm_unpacklo_epi16(r[0], r[1]), t1 = _mm_unpackhi_epi16(r[0], r[1]);
        const __m128i t2 = _mm_unpacklo_epi16(r[2], r[3]), t3 = _mm_unpackhi_epi16(r[2], r[3]);
        const __m128i t4 = _mm_unpacklo_epi16(r[4], r[5]), t5 = _mm_unpackhi_epi16(r[4], r[5]);
        const __m128i t6 = _mm_unpacklo_epi16(r[6], r[7]), t7 = _mm_unpackhi_epi16(r[6], r[7]);
        const __m128i u0 = _mm_unpacklo_epi32(t0, t2), u1 = _mm_unpackhi_epi32(t0, t2);
        const __m128i u2 = _mm_unpacklo_epi32(t1, t3), u3 = _mm_unpackhi_epi32(t1, t3);
        const __m128i u4 = _mm_unpacklo_epi32(t4, t6), u5 = _mm_unpackhi_epi32(t4, t6);
        const __m128i u6 = _mm_unpacklo_epi32(t5, t7), u7 = _mm_unpackhi_epi32(t5, t7);
        r[0] = _mm_unpacklo_epi64(u0, u4), r[1] = _mm_unpackhi_epi64(u0, u4);
        r[2] = _mm_unpacklo_epi64(u1, u5), r[3] = _mm_unpackhi_epi64(u1, u5);
        r[4] = _mm_unpacklo_epi64(u2, u6), r[5] = _mm_unpackhi_epi64(u2, u6);
        r[6] = _mm_unpacklo_epi64(u3, u7), r[7] = _mm_unpackhi_epi64(u3, u7);
    }
    // Row v of the result holds the source's vertical frequency v, or its horizontal one when
    // transposed; lane u the other.
    constexpr bool oddLanes = Transposed ? MirrorY : MirrorX;
    constexpr bool oddRows = Transposed ? MirrorX : MirrorY;
    const __m128i lanes =
        oddLanes ? _mm_set_epi16(-1, 0, -1, 0, -1, 0, -1, 0) : _mm_setzero_si128();
    const __m128i flipped =
        _mm_xor_si128(lanes, oddRows ? _mm_set1_epi16(-1) : _mm_setzero_si128());
    for (int v = 0; v < 8; ++v) {
        const __m128i m = (v & 1) ? flipped : lanes; // -x = (x ^ -1) - (-1)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(To) + v,
                         _mm_sub_epi16(_mm_xor_si128(r[v], m), m));
    }
#endif
}

// Target rows Start..Start+Count-1 into A's strip: rows below the picture and blocks right of
// it are zero, and Line(y, row) makes the A.Columns real blocks of the component's row y, from
// its column A.ColOffset on.
template <typename MakeLine>
inline void fillStrip(const jvirt_barray_control& A, JDIMENSION Start, JDIMENSION Count,
                      MakeLine Line) {
    for (JDIMENSION i = 0; i < Count; ++i) {
        const JDIMENSION y = Start + i + A.RowOffset;
        JBLOCKROW row = A.StripRows[i];
        if (y >= A.RealHeight) {
            std::memset(row, 0, sizeof(JBLOCK) * A.Width);
            continue;
        }
        Line(y, row);
        if (A.Columns < A.Width)
            std::memset(row + A.Columns, 0, sizeof(JBLOCK) * (A.Width - A.Columns));
    }
}

// Target rows Start..Start+Count-1 into A's strip from a plain source. Reading the source across
// its rows misses the caches on every block, so blocks are fetched a few ahead.
template <bool Transposed, bool MirrorX, bool MirrorY>
void fillRows(const jvirt_barray_control& A, JDIMENSION Start, JDIMENSION Count) {
    const jvirt_barray_control& source = *A.Source;
    const auto at = [&](JDIMENSION x, JDIMENSION y) {
        x += A.ColOffset;
        JDIMENSION sx = Transposed ? y : x, sy = Transposed ? x : y;
        if (MirrorX) sx = A.SourceWidth - 1 - sx;
        if (MirrorY) sy = A.SourceHeight - 1 - sy;
        return source.Rows[sy][sx];
    };
    constexpr JDIMENSION Ahead = 6;
    fillStrip(A, Start, Count, [&](JDIMENSION y, JBLOCKROW row) {
        for (JDIMENSION x = 0; x < A.Columns; ++x) {
            if (x + Ahead < A.Columns) {
                const char* next = reinterpret_cast<const char*>(at(x + Ahead, y));
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
            moveBlock<Transposed, MirrorX, MirrorY>(at(x, y), row[x]);
        }
    });
}

} // namespace

// Each target row is a line of source blocks (a row, or a column when transposed), unpacked
// straight into its moved place.
void fillPackedRows(const jvirt_barray_control& A, JDIMENSION Start, JDIMENSION Count) {
    const TJpegPackedBlocks::Move& move = *A.BlockMove;
    fillStrip(A, Start, Count, [&](JDIMENSION y, JBLOCKROW row) {
        // The line's first block and direction in the source.
        const JDIMENSION across = (move.Transposed ? move.MirrorX : move.MirrorY)
                                      ? (move.Transposed ? A.SourceWidth : A.SourceHeight) - 1 - y
                                      : y;
        const bool backwards = move.Transposed ? move.MirrorY : move.MirrorX;
        const JDIMENSION along = backwards ? A.RealWidth - 1 - A.ColOffset : A.ColOffset;
        const int step = backwards ? -1 : 1;
        if (move.Transposed)
            A.Source->Packed.UnpackLine(across, along, 0, step, A.Columns, move, row[0]);
        else
            A.Source->Packed.UnpackLine(along, across, step, 0, A.Columns, move, row[0]);
    });
}

BlockMove moveOf(TBlockTurn T) {
    // Rotate90 (clockwise) is Transposed + MirrorY: target (x, y) shows source (y, bottom - x).
    static constexpr FillRows fills[8] = {
        fillRows<false, false, false>, fillRows<false, false, true>, fillRows<false, true, false>,
        fillRows<false, true, true>,   fillRows<true, false, false>, fillRows<true, false, true>,
        fillRows<true, true, false>,   fillRows<true, true, true>};
    return {T.Transposed, T.MirrorX, T.MirrorY,
            fills[(T.Transposed ? 4 : 0) + (T.MirrorX ? 2 : 0) + (T.MirrorY ? 1 : 0)]};
}

} // namespace quillo::jpegblocks
