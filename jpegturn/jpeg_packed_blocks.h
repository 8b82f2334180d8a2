// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One component's DCT coefficients kept packed: per block the positions of its nonzero
// coefficients (a 64-bit mask, natural order) and where its values start in one array of the
// component's nonzero values. A photo has ten to twenty nonzero coefficients in a block of 64,
// so this takes a third of the memory of plain blocks or less, and fresh memory is what the
// lossless turn of a large picture spent most of its time on (our virtual machines fault in
// and clear new pages slowly).
//
// Rows are packed as the decoder finishes them (any order, each row once) and read back a line
// of blocks at a time, moved into place, as the encoder asks. Packing needs one thread (one
// for each part after SplitAt); any number of threads may read rows whose packing is over (made
// known to them with release and acquire), also while later rows are packed: reading touches
// only the packed rows' entries and values. The memory belongs to the caller.
#include <cstddef>
#include <cstdint>

namespace quillo {

class TJpegPackedBlocks {
public:
    // A turn or flip of the blocks' contents: Transposed swaps the frequencies; MirrorX /
    // MirrorY mirror the source left to right / top to bottom (odd frequencies along a mirrored
    // axis change sign).
    struct Move {
        bool Transposed = false, MirrorX = false, MirrorY = false;
        std::uint8_t Place[64];  // source coefficient k (natural order) goes to Place[k]
        std::int16_t Flip[64];   // -1 where source coefficient k changes sign, else 0
        std::uint16_t From[64];  // target coefficient t comes from source coefficient From[t]
        std::int16_t FlipTo[64]; // -1 where target coefficient t changes sign, else 0
    };
    static Move MoveOf(bool Transposed, bool MirrorX, bool MirrorY);

    // Bytes that a component of Width x Height blocks needs at most (a multiple of 64).
    static std::size_t BytesFor(std::uint32_t Width, std::uint32_t Height);
    // Uses the BytesFor(Width, Height) zero-filled bytes at At (64-byte aligned); every block
    // reads as zero until its row is packed. Only the bytes packing writes are ever touched.
    void Place(unsigned char* At, std::uint32_t Width, std::uint32_t Height);

    // Packs row Y from Row (Width blocks of 64 coefficients) and clears those blocks, so that
    // Row is all zero again. False when Y is outside the component or was packed before.
    bool PackRow(std::uint32_t Y, std::int16_t* Row);
    // Rows from Row on are packed into a value area of their own, so that one thread may pack
    // the rows above and another those below at the same time. Before any packing.
    void SplitAt(std::uint32_t Row);

    // Count blocks moved by M into To (Count x 64 coefficients): the first is source block
    // (X, Y), each next one StepX, StepY (-1, 0 or 1) further on. All must lie inside.
    void UnpackLine(std::uint32_t X, std::uint32_t Y, int StepX, int StepY, std::uint32_t Count,
                    const Move& M, std::int16_t* To) const;

    std::uint32_t Width() const { return FWidth; }
    std::uint32_t Height() const { return FHeight; }
    // Nonzero coefficients packed so far.
    std::size_t Count() const { return FUsed[0] + FUsed[1] - FSecondStart; }

    struct Entry {
        std::uint32_t Offset; // first value in the value array
        std::uint32_t MaskLow, MaskHigh;
    };

private:
    Entry* FEntries = nullptr;
    std::int16_t* FValues = nullptr;
    unsigned char* FPacked = nullptr; // one flag a row
    std::uint32_t FWidth = 0, FHeight = 0;
    std::uint32_t FSecondRow = UINT32_MAX; // the first row of the second part
    std::size_t FSecondStart = 0;          // its first value
    std::size_t FUsed[2] = {0, 0};         // the values of each part end there
};

} // namespace quillo
