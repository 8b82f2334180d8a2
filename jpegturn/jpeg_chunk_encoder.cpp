// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegturn/jpeg_chunk_encoder.h"

#include "jpegturn/jpeg_block_arrays.h"
#include "jpegturn/jpeg_block_moves.h"
#include "jpegturn/jpeg_header_state.h"
#include "jpegturn/jpeg_packed_blocks.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <utility>
#include <vector>
// clang-format off
#include <jerror.h>
// clang-format on

namespace quillo::jpegblocks {

namespace {

// Where one thread's chunks are encoded, one after the other.
struct Arena {
    PixelBuffer Buffer;
    std::size_t Used = 0;
};

// A chunk's encoder writes at the end of its thread's arena, which grows when short.
struct ArenaOutput {
    jpeg_destination_mgr Manager{}; // first: the library's pointer is this object's
    Arena* Into = nullptr;
    std::size_t Start = 0, End = 0;
};

ArenaOutput& outputOf(j_compress_ptr Codec) {
    return *reinterpret_cast<ArenaOutput*>(Codec->dest);
}

void startOutput(j_compress_ptr Codec) {
    ArenaOutput& o = outputOf(Codec);
    o.Start = o.Into->Used;
    o.Manager.next_output_byte = o.Into->Buffer.data() + o.Start;
    o.Manager.free_in_buffer = o.Into->Buffer.size() - o.Start;
}

boolean growOutput(j_compress_ptr Codec) {
    Arena& a = *outputOf(Codec).Into;
    const std::size_t used = a.Buffer.size();
    try {
        PixelBuffer bigger(used * 2);
        std::memcpy(bigger.data(), a.Buffer.data(), used);
        a.Buffer = std::move(bigger);
    } catch (const std::bad_alloc&) {
        fail(reinterpret_cast<j_common_ptr>(Codec), JERR_OUT_OF_MEMORY);
    }
    jpeg_destination_mgr& m = outputOf(Codec).Manager;
    m.next_output_byte = a.Buffer.data() + used;
    m.free_in_buffer = a.Buffer.size() - used;
    return TRUE;
}

void endOutput(j_compress_ptr Codec) {
    ArenaOutput& o = outputOf(Codec);
    o.End = o.Into->Buffer.size() - o.Manager.free_in_buffer;
    o.Into->Used = o.End;
}

// The target's frame: the source's, turned.
void setUpTarget(j_decompress_ptr Source, j_compress_ptr Target, bool Transposed) {
    jpeg_copy_critical_parameters(Source, Target);
    // A camera file without a JFIF segment gets none: its EXIF segment stays first.
    if (!Source->saw_JFIF_marker) Target->write_JFIF_header = FALSE;
    Target->arith_code = Source->arith_code;
    if (Transposed) {
        std::swap(Target->image_width, Target->image_height);
        std::swap(Target->X_density, Target->Y_density);
        for (int c = 0; c < Target->num_components; ++c)
            std::swap(Target->comp_info[c].h_samp_factor, Target->comp_info[c].v_samp_factor);
        // The quantisation steps follow the coefficients they divide.
        for (JQUANT_TBL* table : Target->quant_tbl_ptrs)
            if (table)
                for (int v = 0; v < DCTSIZE; ++v)
                    for (int u = v + 1; u < DCTSIZE; ++u)
                        std::swap(table->quantval[v * DCTSIZE + u],
                                  table->quantval[u * DCTSIZE + v]);
    }
    if (Source->progressive_mode) jpeg_simple_progression(Target);
}

// Writes the APPn and COM segments of a picture-less JPEG, leaving out the JFIF and Adobe
// segments the library writes itself.
void writeSegments(j_compress_ptr Target, const unsigned char* At, const unsigned char* End) {
    if (End - At < 2 || At[0] != 0xFF || At[1] != 0xD8) return;
    At += 2;
    while (End - At >= 4 && At[0] == 0xFF) {
        const int marker = At[1];
        if (marker == 0xD9) break;
        const std::size_t length = std::size_t(At[2]) << 8 | At[3];
        if (length < 2 || std::size_t(End - At) < 2 + length) break;
        const unsigned char* data = At + 4;
        const std::size_t size = length - 2;
        const bool jfif = marker == JPEG_APP0 && size >= 5 && std::memcmp(data, "JFIF", 5) == 0;
        const bool adobe =
            marker == JPEG_APP0 + 14 && size >= 5 && std::memcmp(data, "Adobe", 5) == 0;
        const bool own =
            (jfif && Target->write_JFIF_header) || (adobe && Target->write_Adobe_marker);
        if (!own && ((marker >= JPEG_APP0 && marker <= JPEG_APP0 + 15) || marker == JPEG_COM))
            jpeg_write_marker(Target, marker, data, unsigned(size));
        At += 2 + length;
    }
}

// One chunk's encoder.
struct ChunkCodec {
    ErrorManager Errors{};
    jpeg_compress_struct Codec{};
    bool Made = false;
    ArenaOutput Out;
    std::deque<jvirt_barray_control> Arrays;
    jvirt_barray_ptr Targets[MAX_COMPONENTS] = {};
    TJpegPackedBlocks::Move BlockMove{}; // for packed sources
    ~ChunkCodec() {
        if (Made) jpeg_destroy_compress(&Codec);
    }
};

struct Piece {
    std::size_t At, Size; // in the chunk's arena
};

// A rectangle of the turned picture, in units: MCUs, or blocks in a picture of one component.
struct Chunk {
    JDIMENSION Row = 0, Rows = 0, Col = 0, Cols = 0;
    std::uint32_t Needs = 0; // it reads the source's rows 0..Needs-1
    int Arena = 0;
    std::size_t Start = 0, Size = 0; // its file in its arena
    std::size_t Scan = 0, Frame = 0; // where its entropy-coded data and frame header begin
    std::vector<Piece> Intervals;    // its restart intervals, one an MCU row
    ChunkCodec* Codec = nullptr;     // set up before any decoding
    static Chunk At(JDIMENSION Row, JDIMENSION Rows, JDIMENSION Col, JDIMENSION Cols,
                    std::uint32_t Needs) {
        Chunk c;
        c.Row = Row, c.Rows = Rows, c.Col = Col, c.Cols = Cols, c.Needs = Needs;
        return c;
    }
};

// How many columns of chunks Columns MCUs make: the divisor from 2 to 16 nearest to 8 (the
// larger of two as near) that leaves each at least 8 MCUs wide, as every chunk's row costs a
// restart marker; 1 when none.
JDIMENSION columnChunks(JDIMENSION Columns) {
    JDIMENSION best = 1;
    for (JDIMENSION k = 2; k <= 16; ++k) {
        const auto distance = [](JDIMENSION n) { return n > 8 ? n - 8 : 8 - n; };
        if (Columns % k == 0 && Columns / k >= 8 && (best == 1 || distance(k) <= distance(best)))
            best = k;
    }
    return best;
}

} // namespace

struct TJpegChunkEncoder::Impl {
    j_decompress_ptr Source = nullptr;
    TBlockTurn Operation;
    QByteArray Segments;
    std::size_t Capacity = 0;
    BlockMove Move;
    bool Restarts = false;
    JDIMENSION UnitWidth = DCTSIZE, UnitHeight = DCTSIZE; // pixels
    JDIMENSION Width = 0, Height = 0;                     // the turned picture's pixels
    JDIMENSION Columns = 0, Rows = 0;                     // and units
    JDIMENSION Across = 1;                                // chunks side by side
    std::vector<Chunk> Chunks;                            // row by row, left to right
    std::vector<std::size_t> Order;                       // in the order their rows are decoded
    std::deque<ChunkCodec> Codecs;                        // one a chunk
    // What the encoders read of the source's header, taken before any decoding: the decoder
    // may still read markers while the helper encodes.
    struct Blocks {
        JDIMENSION Width, Height;
    };
    std::vector<Blocks> SourceBlocks; // a component
    THeaderState Header;
    TJpegDecodeProgress Progress;
    std::atomic<std::size_t> Next{0};
    std::atomic<bool> Failed{false};
    Arena Arenas[2]; // the calling thread's, the helper's
    THelperJob::Offer Helpers;
    THelperJob Helper;

    void plan(bool Chunked);
    bool setUp(ChunkCodec& P, const Chunk& C);
    void work(int ArenaIndex);
    bool encode(Chunk& C, int ArenaIndex);
    bool makeTargetArrays(ChunkCodec& P, const Chunk& C) const;
    bool runCodec(ChunkCodec& P, const Chunk& C);
    bool stitch(PixelBuffer& Out, std::size_t& OutSize) const;
};

void TJpegChunkEncoder::Impl::plan(bool Chunked) {
    const jpeg_decompress_struct& s = *Source;
    Move = moveOf(Operation);
    const bool one = s.num_components == 1; // coded block by block
    const int maxH = Move.Transposed ? s.max_v_samp_factor : s.max_h_samp_factor; // the target's
    const int maxV = Move.Transposed ? s.max_h_samp_factor : s.max_v_samp_factor;
    UnitWidth = JDIMENSION(one ? DCTSIZE : DCTSIZE * maxH);
    UnitHeight = JDIMENSION(one ? DCTSIZE : DCTSIZE * maxV);
    Width = Move.Transposed ? s.image_height : s.image_width;
    Height = Move.Transposed ? s.image_width : s.image_height;
    Columns = (Width + UnitWidth - 1) / UnitWidth;
    Rows = (Height + UnitHeight - 1) / UnitHeight;
    // The target's lines First..First+Count-1 (columns when transposed, else rows) come from
    // these rows of the source, counted from its top.
    const JDIMENSION sourceRows = Move.Transposed ? Columns : Rows;
    const auto needs = [&](JDIMENSION First, JDIMENSION Count) {
        return std::uint32_t(Move.MirrorY ? sourceRows - First : First + Count);
    };
    if (!Chunked) {
        Chunks.push_back(Chunk::At(0, Rows, 0, Columns, std::uint32_t(sourceRows)));
    } else {
        Restarts = true;
        Across = Move.Transposed ? columnChunks(Columns) : 1;
        if (Across > 1) {
            const JDIMENSION width = Columns / Across;
            for (JDIMENSION k = 0; k < Across; ++k)
                Chunks.push_back(Chunk::At(0, Rows, k * width, width, needs(k * width, width)));
        } else {
            // Bands of rows; a transposed band reads every source row, so two are enough.
            const JDIMENSION bands = Move.Transposed ? 2 : std::min<JDIMENSION>(8, Rows);
            const JDIMENSION per = (Rows + bands - 1) / bands;
            for (JDIMENSION r = 0; r < Rows; r += per) {
                const JDIMENSION n = std::min(per, Rows - r);
                Chunks.push_back(Chunk::At(
                    r, n, 0, Columns, Move.Transposed ? std::uint32_t(sourceRows) : needs(r, n)));
            }
        }
    }
    for (std::size_t i = 0; i < Chunks.size(); ++i)
        Order.push_back(i);
    std::stable_sort(Order.begin(), Order.end(), [this](std::size_t A, std::size_t B) {
        return Chunks[A].Needs < Chunks[B].Needs;
    });
}

// Takes chunks, in the order their rows are decoded, until none is left or one fails.
void TJpegChunkEncoder::Impl::work(int ArenaIndex) {
    while (!Failed.load(std::memory_order_relaxed)) {
        const std::size_t i = Next.fetch_add(1);
        if (i >= Order.size()) return;
        Chunk& c = Chunks[Order[i]];
        if (!Progress.WaitFor(c.Needs) || !encode(c, ArenaIndex)) {
            Failed = true;
            return;
        }
    }
}

// The turned arrays of C (P's frame set up with C's size).
bool TJpegChunkEncoder::Impl::makeTargetArrays(ChunkCodec& P, const Chunk& C) const {
    P.BlockMove = TJpegPackedBlocks::MoveOf(Move.Transposed, Move.MirrorX, Move.MirrorY);
    int maxH = 1, maxV = 1;
    for (int c = 0; c < P.Codec.num_components; ++c) {
        maxH = std::max(maxH, P.Codec.comp_info[c].h_samp_factor);
        maxV = std::max(maxV, P.Codec.comp_info[c].v_samp_factor);
    }
    const JDIMENSION hScale = JDIMENSION(DCTSIZE * maxH), vScale = JDIMENSION(DCTSIZE * maxV);
    try {
        for (int c = 0; c < P.Codec.num_components; ++c) {
            const Blocks& from = SourceBlocks[std::size_t(c)];
            const jpeg_component_info& to = P.Codec.comp_info[c];
            const auto h = JDIMENSION(to.h_samp_factor), v = JDIMENSION(to.v_samp_factor);
            jvirt_barray_control& a = P.Arrays.emplace_back();
            a.Source = Progress.Sources[c];
            if (!a.Source) return false;
            a.Fill = a.Source->IsPacked ? fillPackedRows : Move.Fill;
            a.BlockMove = &P.BlockMove;
            a.SourceWidth = from.Width;
            a.SourceHeight = from.Height;
            a.RealWidth = Move.Transposed ? from.Height : from.Width;
            a.RealHeight = Move.Transposed ? from.Width : from.Height;
            // Chunks start on whole MCUs, so the offsets are whole blocks.
            a.RowOffset = C.Row * UnitHeight * v / vScale;
            a.ColOffset = C.Col * UnitWidth * h / hScale;
            const JDIMENSION rows = (P.Codec.image_height * v + vScale - 1) / vScale;
            const JDIMENSION columns = (P.Codec.image_width * h + hScale - 1) / hScale;
            a.Columns =
                a.RealWidth > a.ColOffset ? std::min(columns, a.RealWidth - a.ColOffset) : 0;
            a.Width = roundUp(columns, to.h_samp_factor);
            a.Height = roundUp(rows, to.v_samp_factor);
            a.Strip.reset(new JBLOCK[std::size_t(a.Width) * MAX_SAMP_FACTOR]);
            a.StripRows.resize(MAX_SAMP_FACTOR);
            for (int r = 0; r < MAX_SAMP_FACTOR; ++r)
                a.StripRows[r] = a.Strip.get() + std::size_t(r) * a.Width;
            // The source's padding blocks are never read: they stay inside Source's arrays.
            const JDIMENSION sourceRows =
                a.Source->IsPacked ? a.Source->Packed.Height() : JDIMENSION(a.Source->Rows.size());
            if (sourceRows < a.SourceHeight ||
                (a.SourceHeight > 0 && a.Source->Width < a.SourceWidth))
                return false;
            P.Targets[c] = &a;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Makes C's encoder and sets up its frame (C's part of the turned source). Only plain locals
// after setjmp: a libjpeg error jumps back there.
bool TJpegChunkEncoder::Impl::setUp(ChunkCodec& P, const Chunk& C) {
    useErrors(reinterpret_cast<j_common_ptr>(&P.Codec), P.Errors);
    if (setjmp(P.Errors.Jump)) return false;
    jpeg_create_compress(&P.Codec);
    P.Made = true;
    P.Codec.mem->access_virt_barray = accessArray; // the turned arrays are ours
    P.Out.Manager.init_destination = startOutput;
    P.Out.Manager.empty_output_buffer = growOutput;
    P.Out.Manager.term_destination = endOutput;
    P.Codec.dest = &P.Out.Manager;
    setUpTarget(Source, &P.Codec, Move.Transposed);
    P.Codec.image_width = std::min(C.Cols * UnitWidth, Width - C.Col * UnitWidth);
    P.Codec.image_height = std::min(C.Rows * UnitHeight, Height - C.Row * UnitHeight);
    if (Restarts) {
        P.Codec.restart_in_rows = 1;
        P.Codec.optimize_coding = FALSE; // every chunk codes with the same (standard) tables
    }
    return true;
}

// Encodes C as a JPEG of its own. Only plain locals after setjmp: a libjpeg error jumps back
// there.
bool TJpegChunkEncoder::Impl::runCodec(ChunkCodec& P, const Chunk& C) {
    if (setjmp(P.Errors.Jump)) return false;
    if (!makeTargetArrays(P, C)) return false;
    jpeg_write_coefficients(&P.Codec, P.Targets);
    if (&C == &Chunks.front()) {
        const auto* segments = reinterpret_cast<const unsigned char*>(Segments.constData());
        writeSegments(&P.Codec, segments, segments + Segments.size());
    }
    jpeg_finish_compress(&P.Codec);
    return true;
}

namespace {

// Finds C's entropy-coded data and, with restarts, splits it at its restart markers. False
// unless it is there, ends the file, and (with restarts) has one interval an MCU row.
bool findIntervals(Chunk& C, const unsigned char* Base, bool Restarts) {
    const unsigned char* file = Base + C.Start;
    C.Scan = scanStart(file, C.Size, &C.Frame);
    if (C.Scan == 0 || C.Frame == 0 || C.Size < C.Scan + 2 || file[C.Size - 2] != 0xFF ||
        file[C.Size - 1] != JPEG_EOI)
        return false;
    if (!Restarts) return true;
    const std::size_t end = C.Size - 2;
    std::size_t from = C.Scan, at = C.Scan;
    C.Intervals.clear();
    C.Intervals.reserve(C.Rows);
    // In entropy-coded data 0xFF is followed by a stuffed 0x00 or by a marker.
    while (at < end) {
        const auto* ff = static_cast<const unsigned char*>(std::memchr(file + at, 0xFF, end - at));
        if (!ff) break;
        at = std::size_t(ff - file);
        if (at + 1 >= end) return false;
        const unsigned char next = file[at + 1];
        if (next != 0) {
            if (next < JPEG_RST0 || next > JPEG_RST0 + 7) return false;
            C.Intervals.push_back({C.Start + from, at - from});
            from = at + 2;
        }
        at += 2;
    }
    C.Intervals.push_back({C.Start + from, end - from});
    return C.Intervals.size() == C.Rows;
}

} // namespace

bool TJpegChunkEncoder::Impl::encode(Chunk& C, int ArenaIndex) {
    Arena& arena = Arenas[ArenaIndex];
    if (!arena.Buffer) {
        // Address space only: pages are touched as the encoder writes.
        try {
            arena.Buffer = PixelBuffer(Capacity);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    ChunkCodec& codec = *C.Codec;
    codec.Out.Into = &arena;
    if (!runCodec(codec, C)) return false;
    C.Arena = ArenaIndex;
    C.Start = codec.Out.Start;
    C.Size = codec.Out.End - codec.Out.Start;
    return findIntervals(C, arena.Buffer.data(), Restarts);
}

// The first chunk's header with the whole picture's size in its frame, then every restart
// interval in the picture's order, each but the last followed by its restart marker, and EOI.
bool TJpegChunkEncoder::Impl::stitch(PixelBuffer& Out, std::size_t& OutSize) const {
    const Chunk& first = Chunks.front();
    if (Width > 0xFFFF || Height > 0xFFFF) return false;
    std::size_t total = first.Scan + 2;
    for (const Chunk& c : Chunks)
        for (const Piece& p : c.Intervals)
            total += p.Size + 2;
    try {
        Out = PixelBuffer(total);
    } catch (const std::bad_alloc&) {
        return false;
    }
    unsigned char* to = Out.data();
    std::memcpy(to, Arenas[first.Arena].Buffer.data() + first.Start, first.Scan);
    unsigned char* frame = to + first.Frame;
    frame[5] = static_cast<unsigned char>(Height >> 8);
    frame[6] = static_cast<unsigned char>(Height & 0xFF);
    frame[7] = static_cast<unsigned char>(Width >> 8);
    frame[8] = static_cast<unsigned char>(Width & 0xFF);
    to += first.Scan;
    std::size_t band = 0, interval = 0;
    const std::size_t intervals = std::size_t(Rows) * Across;
    for (JDIMENSION r = 0; r < Rows; ++r) {
        while (r >= Chunks[band * Across].Row + Chunks[band * Across].Rows)
            ++band;
        for (JDIMENSION k = 0; k < Across; ++k) {
            const Chunk& c = Chunks[band * Across + k];
            const Piece& p = c.Intervals[r - c.Row];
            std::memcpy(to, Arenas[c.Arena].Buffer.data() + p.At, p.Size);
            to += p.Size;
            if (++interval < intervals) {
                *to++ = 0xFF;
                *to++ = static_cast<unsigned char>(JPEG_RST0 + (interval - 1) % 8);
            }
        }
    }
    *to++ = 0xFF;
    *to++ = JPEG_EOI;
    OutSize = std::size_t(to - Out.data());
    return true;
}

TJpegChunkEncoder::TJpegChunkEncoder(j_decompress_ptr Source, TBlockTurn Operation,
                                     const QByteArray& Segments, std::size_t Capacity, bool Chunked,
                                     const THelperJob::Offer& Helpers)
    : d(std::make_unique<Impl>()) {
    d->Helpers = Helpers;
    d->Source = Source;
    d->Operation = Operation;
    d->Segments = Segments;
    d->Capacity = std::max<std::size_t>(Capacity, 65536);
    d->Header = THeaderState::Of(*Source);
    for (int c = 0; c < Source->num_components; ++c)
        d->SourceBlocks.push_back(
            {Source->comp_info[c].width_in_blocks, Source->comp_info[c].height_in_blocks});
    d->plan(Chunked);
    for (Chunk& c : d->Chunks) {
        c.Codec = &d->Codecs.emplace_back();
        if (!d->setUp(*c.Codec, c)) d->Failed = true;
    }
}

bool TJpegChunkEncoder::Current() const {
    return !d->Failed && d->Header == THeaderState::Of(*d->Source);
}

TJpegChunkEncoder::~TJpegChunkEncoder() {
    if (!d->Progress.Finished()) d->Progress.Fail();
    d->Helper.Join();
}

TJpegDecodeProgress& TJpegChunkEncoder::Progress() {
    return d->Progress;
}

bool TJpegChunkEncoder::Start() {
    if (d->Chunks.size() < 2 || d->Helper.Joinable() || d->Failed || !d->Helpers) return false;
    d->Helper = THelperJob(d->Helpers, [m = d.get()] {
        m->work(1);
        return true;
    });
    return true;
}

bool TJpegChunkEncoder::Finish(PixelBuffer& Out, std::size_t& OutSize) {
    Impl& m = *d;
    if (!m.Progress.Finished() || !m.Progress.HasSources) return false;
    if (!m.Helper.Joinable()) Start();
    m.work(0);
    m.Helper.Join(); // when no thread began it, it finds no chunk left
    // Every chunk was taken and encoded unless one failed.
    if (m.Failed) return false;
    if (m.Restarts) return m.stitch(Out, OutSize);
    // One chunk, encoded first on this thread: its arena is the file.
    const Chunk& only = m.Chunks.front();
    if (m.Chunks.size() != 1 || only.Arena != 0 || only.Start != 0) return false;
    Out = std::move(m.Arenas[0].Buffer);
    OutSize = only.Size;
    return OutSize > 4;
}

} // namespace quillo::jpegblocks
