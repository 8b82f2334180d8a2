// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegturn/jpeg_packed_blocks.h"

#include <cstring>

namespace quillo {

namespace {

// Entries are fetched further ahead than the values they point to.
constexpr std::uint32_t EntriesAhead = 16, ValuesAhead = 8;

// Rounds up to a multiple of 64, so 65 gives 128 while 0 and 64 stay as they are.
std::size_t roundUp64(std::size_t N) {
    return (N + 63) / 64 * 64;
}

using Entry = TJpegPackedBlocks::Entry;

// Packs Count blocks from Row into To (entries) and Values from Used on; returns the new Used.
std::size_t packPlain(std::int16_t* Row, std::uint32_t Count, Entry* To, std::int16_t* Values,
                      std::size_t Used) {
    std::int16_t* v = Values + Used;
    for (std::uint32_t x = 0; x < Count; ++x, Row += 64) {
        std::uint64_t nonzero = 0;
        for (int k = 0; k < 64; ++k)
            nonzero |= std::uint64_t(Row[k] != 0) << k;
        // The offset counts values from the start of the whole value array, not of the row, and
        // must fit in 32 bits.
        To[x] = {std::uint32_t(v - Values), std::uint32_t(nonzero), std::uint32_t(nonzero >> 32)};
        // Clearing the lowest set bit each time stores the values in ascending k, the order
        // unpackPlain relies on to match them to mask bits again.
        for (; nonzero; nonzero &= nonzero - 1) {
            const int k = __builtin_ctzll(nonzero);
            *v++ = Row[k];
            // Only nonzero coefficients need clearing to leave the caller's row all zero.
            Row[k] = 0;
        }
    }
    return std::size_t(v - Values);
}

void unpackPlain(const Entry* Entries, const std::int16_t* Values, std::ptrdiff_t Step,
                 std::uint32_t Count, const TJpegPackedBlocks::Move& M, std::int16_t* To) {
    for (std::uint32_t i = 0; i < Count; ++i, Entries += Step, To += 64) {
        if (i + EntriesAhead < Count) __builtin_prefetch(Entries + EntriesAhead * Step);
        // This prefetch really reads the entry ahead for its offset, so the check must keep it
        // within the line's Count blocks.
        if (i + ValuesAhead < Count)
            __builtin_prefetch(Values + Entries[ValuesAhead * Step].Offset);
        std::uint64_t nonzero = std::uint64_t(Entries->MaskHigh) << 32 | Entries->MaskLow;
        std::memset(To, 0, 64 * sizeof(std::int16_t));
        for (const std::int16_t* v = Values + Entries->Offset; nonzero; nonzero &= nonzero - 1) {
            const int k = __builtin_ctzll(nonzero);
            const std::int16_t flip = M.Flip[k];
            // With flip -1 this negates without a branch: 5 ^ -1 is -6, and -6 + 1 is -5. With
            // flip 0 the value passes unchanged.
            To[M.Place[k]] = std::int16_t((*v++ ^ flip) - flip);
        }
    }
}

} // namespace

TJpegPackedBlocks::Move TJpegPackedBlocks::MoveOf(bool Transposed, bool MirrorX, bool MirrorY) {
    Move m{};
    m.Transposed = Transposed;
    m.MirrorX = MirrorX;
    m.MirrorY = MirrorY;
    for (int v = 0; v < 8; ++v)       // the source's vertical frequency
        for (int u = 0; u < 8; ++u) { // and horizontal one
            const int k = v * 8 + u;
            // Transposing swaps the two frequencies: u = 1, v = 0 has k = 1 and lands at t = 8.
            const int t = Transposed ? u * 8 + v : k;
            // Mirroring negates the odd frequencies along its axis; with both mirrors, u = 1, v =
            // 1 is negated twice and keeps its sign.
            const std::int16_t flip = ((MirrorX && (u & 1)) != (MirrorY && (v & 1))) ? -1 : 0;
            m.Place[k] = std::uint8_t(t);
            m.Flip[k] = flip;
            // From and FlipTo hold the same mapping indexed by target position, the inverse of
            // Place and Flip.
            m.From[t] = std::uint16_t(k);
            m.FlipTo[t] = flip;
        }
    return m;
}

// Sizes the entries, values and one flag byte a row for the worst case of 64 nonzero values a
// block; the sum must match the layout Place cuts up.
std::size_t TJpegPackedBlocks::BytesFor(std::uint32_t Width, std::uint32_t Height) {
    const std::size_t blocks = std::size_t(Width) * Height;
    return roundUp64(blocks * sizeof(Entry)) + roundUp64(blocks * 64 * sizeof(std::int16_t)) +
           roundUp64(Height);
}

void TJpegPackedBlocks::Place(unsigned char* At, std::uint32_t Width, std::uint32_t Height) {
    const std::size_t blocks = std::size_t(Width) * Height;
    FWidth = Width;
    FHeight = Height;
    FUsed[0] = FUsed[1] = 0;
    // No row reaches this limit, so until SplitAt is called all rows share the first counter.
    FSecondRow = UINT32_MAX;
    FSecondStart = 0;
    FEntries = reinterpret_cast<Entry*>(At);
    At += roundUp64(blocks * sizeof(Entry));
    FValues = reinterpret_cast<std::int16_t*>(At);
    At += roundUp64(blocks * 64 * sizeof(std::int16_t));
    // The flags are not cleared here: PackRow refuses a row whose byte is already nonzero.
    FPacked = At;
}

bool TJpegPackedBlocks::PackRow(std::uint32_t Y, std::int16_t* Row) {
    if (Y >= FHeight || FPacked[Y]) return false;
    FPacked[Y] = 1;
    Entry* entries = FEntries + std::size_t(Y) * FWidth;
    std::size_t& used = FUsed[Y >= FSecondRow ? 1 : 0];
    used = packPlain(Row, FWidth, entries, FValues, used);
    return true;
}

// Call this before packing any row from Row on, since it resets where their values go. Both parts
// can then be filled in either order without overlapping.
void TJpegPackedBlocks::SplitAt(std::uint32_t Row) {
    FSecondRow = Row;
    // The rows above fill at most their whole blocks.
    FSecondStart = std::size_t(Row) * FWidth * 64;
    FUsed[1] = FSecondStart;
}

void TJpegPackedBlocks::UnpackLine(std::uint32_t X, std::uint32_t Y, int StepX, int StepY,
                                   std::uint32_t Count, const Move& M, std::int16_t* To) const {
    const Entry* first = FEntries + std::size_t(Y) * FWidth + X;
    // The step is in entries: with FWidth 10, StepX 0 and StepY -1 give -10, walking up a column.
    const std::ptrdiff_t step = std::ptrdiff_t(StepY) * std::ptrdiff_t(FWidth) + StepX;
    unpackPlain(first, FValues, step, Count, M, To);
}

} // namespace quillo
