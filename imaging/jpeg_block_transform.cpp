#include "imaging/jpeg_block_transform.h"

#include "imaging/imaging_log.h"
#include "imaging/jpeg_packed_blocks.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <new>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

// libjpeg leaves its virtual block arrays opaque; an application that installs its own array
// methods (as below, on both codec objects) defines them. Every block array those objects see
// is one of these.
struct jvirt_barray_control {
    JDIMENSION Width = 0;  // blocks per row, padding to whole MCUs included
    JDIMENSION Height = 0; // rows, likewise
    // Stored arrays (the decoded source), plain: row pointers into the transform's mapping.
    std::vector<JBLOCKROW> Rows;
    // Stored arrays, packed (a sequential source, whose decoder visits each row once): the
    // decoder fills the rows of Held, which are packed into Packed when it moves on.
    bool IsPacked = false;
    quillo::TJpegPackedBlocks Packed;
    JDIMENSION MaxAccess = 0; // rows the decoder asks for at once
    std::unique_ptr<JBLOCK[]> Held;
    std::vector<JBLOCKROW> HeldRows;
    JDIMENSION HeldStart = 0, HeldCount = 0;
    bool OutOfOrder = false; // the decoder went back to rows already packed
    // Made arrays (the turned picture): blocks made from Source on access, into Strip.
    const jvirt_barray_control* Source = nullptr;
    JDIMENSION SourceWidth = 0, SourceHeight = 0; // the source component's real blocks
    JDIMENSION RealWidth = 0, RealHeight = 0;     // this component's real blocks
    JDIMENSION RowOffset = 0; // this array's row 0 is that row of the whole turned component
    void (*Fill)(const jvirt_barray_control&, JDIMENSION, JDIMENSION) = nullptr;
    const quillo::TJpegPackedBlocks::Move* BlockMove = nullptr; // for a packed Source
    std::unique_ptr<JBLOCK[]> Strip;
    std::vector<JBLOCKROW> StripRows;
};

namespace quillo {

namespace {

// Pictures above this many pixels are refused, as for decoding.
constexpr qint64 MaxPixels = qint64(1) << 29;
constexpr std::size_t HugePage = std::size_t(2) << 20;
// Pictures from this many pixels are encoded in two bands at once.
constexpr qint64 SplitPixels = qint64(1) << 20;

struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

[[noreturn]] void onError(j_common_ptr Codec) {
    char text[JMSG_LENGTH_MAX];
    (*Codec->err->format_message)(Codec, text);
    qCInfo(lcImaging, "libjpeg: %s", text);
    std::longjmp(reinterpret_cast<ErrorManager*>(Codec->err)->Jump, 1);
}

void onMessage(j_common_ptr Codec) {
    char text[JMSG_LENGTH_MAX];
    (*Codec->err->format_message)(Codec, text);
    qCDebug(lcImaging, "libjpeg: %s", text);
}

[[noreturn]] void fail(j_common_ptr Codec, int Code) {
    Codec->err->msg_code = Code;
    (*Codec->err->error_exit)(Codec);
    std::abort(); // error_exit does not return
}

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
// it are zero, and Line(y, row) makes the real blocks of the component's row y.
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
        if (A.RealWidth < A.Width)
            std::memset(row + A.RealWidth, 0, sizeof(JBLOCK) * (A.Width - A.RealWidth));
    }
}

// Target rows Start..Start+Count-1 into A's strip from a plain source. The target block (x, y) is
// the source block at (x, y), swapped when Transposed, then mirrored across the source as asked.
// Reading the source across its rows misses the caches on every block, so blocks are fetched a few
// ahead.
template <bool Transposed, bool MirrorX, bool MirrorY>
void fillRows(const jvirt_barray_control& A, JDIMENSION Start, JDIMENSION Count) {
    const jvirt_barray_control& source = *A.Source;
    const auto at = [&](JDIMENSION x, JDIMENSION y) {
        JDIMENSION sx = Transposed ? y : x, sy = Transposed ? x : y;
        if (MirrorX) sx = A.SourceWidth - 1 - sx;
        if (MirrorY) sy = A.SourceHeight - 1 - sy;
        return source.Rows[sy][sx];
    };
    constexpr JDIMENSION Ahead = 6;
    fillStrip(A, Start, Count, [&](JDIMENSION y, JBLOCKROW row) {
        for (JDIMENSION x = 0; x < A.RealWidth; ++x) {
            if (x + Ahead < A.RealWidth) {
                const char* next = reinterpret_cast<const char*>(at(x + Ahead, y));
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
            moveBlock<Transposed, MirrorX, MirrorY>(at(x, y), row[x]);
        }
    });
}

// As fillRows, from a packed source: each target row is a line of source blocks (a row, or a
// column when transposed), unpacked straight into its moved place.
void fillPackedRows(const jvirt_barray_control& A, JDIMENSION Start, JDIMENSION Count) {
    const TJpegPackedBlocks::Move& move = *A.BlockMove;
    fillStrip(A, Start, Count, [&](JDIMENSION y, JBLOCKROW row) {
        // The line's first block and direction in the source.
        const JDIMENSION across = (move.Transposed ? move.MirrorX : move.MirrorY)
                                      ? (move.Transposed ? A.SourceWidth : A.SourceHeight) - 1 - y
                                      : y;
        const bool backwards = move.Transposed ? move.MirrorY : move.MirrorX;
        const JDIMENSION along = backwards ? A.RealWidth - 1 : 0;
        const int step = backwards ? -1 : 1;
        if (move.Transposed)
            A.Source->Packed.UnpackLine(across, along, 0, step, A.RealWidth, move, row[0]);
        else
            A.Source->Packed.UnpackLine(along, across, step, 0, A.RealWidth, move, row[0]);
    });
}

using FillRows = void (*)(const jvirt_barray_control&, JDIMENSION, JDIMENSION);

struct Move {
    bool Transposed, MirrorX, MirrorY;
    FillRows Fill;
};

Move moveOf(TOrientation O) {
    switch (O) {
    case TOrientation::Normal:
        break;
    case TOrientation::FlipHorizontal:
        return {false, true, false, fillRows<false, true, false>};
    case TOrientation::Rotate180:
        return {false, true, true, fillRows<false, true, true>};
    case TOrientation::FlipVertical:
        return {false, false, true, fillRows<false, false, true>};
    case TOrientation::Transpose:
        return {true, false, false, fillRows<true, false, false>};
    case TOrientation::Rotate90: // clockwise: target (x, y) shows source (y, bottom - x)
        return {true, false, true, fillRows<true, false, true>};
    case TOrientation::Transverse:
        return {true, true, true, fillRows<true, true, true>};
    case TOrientation::Rotate270:
        return {true, true, false, fillRows<true, true, false>};
    }
    return {false, false, false, fillRows<false, false, false>};
}

} // namespace

namespace {

// --- block arrays -------------------------------------------------------------------------

// Packs the rows the decoder holds; they are all zero again afterwards.
bool packHeld(jvirt_barray_control& A) {
    for (JDIMENSION r = 0; r < A.HeldCount; ++r)
        if (!A.Packed.PackRow(A.HeldStart + r, A.HeldRows[r][0])) return false;
    A.HeldCount = 0;
    return true;
}

// The decoder moves on to rows Start..: the rows it held are packed, and it gets the cleared
// rows to fill. Going back to packed rows is an error (the caller reads again, unpacked).
JBLOCKARRAY accessPacked(j_common_ptr Codec, jvirt_barray_control& A, JDIMENSION Start,
                         JDIMENSION Count) {
    if (A.HeldCount > 0 && Start == A.HeldStart && Count == A.HeldCount) return A.HeldRows.data();
    if (Count > A.MaxAccess ||
        (A.HeldCount > 0 && Start < A.HeldStart + A.HeldCount && A.HeldStart < Start + Count) ||
        !packHeld(A)) {
        A.OutOfOrder = true;
        fail(Codec, JERR_BAD_VIRTUAL_ACCESS);
    }
    A.HeldStart = Start;
    A.HeldCount = Count;
    return A.HeldRows.data();
}

JBLOCKARRAY accessArray(j_common_ptr Codec, jvirt_barray_ptr A, JDIMENSION Start, JDIMENSION Count,
                        boolean) {
    if (Count == 0 || Start + Count > A->Height) fail(Codec, JERR_BAD_VIRTUAL_ACCESS);
    if (A->IsPacked) return accessPacked(Codec, *A, Start, Count);
    if (!A->Source) {
        if (A->Rows.empty()) fail(Codec, JERR_VIRTUAL_BUG);
        return A->Rows.data() + Start;
    }
    if (Count > A->StripRows.size()) fail(Codec, JERR_BAD_VIRTUAL_ACCESS);
    A->Fill(*A, Start, Count);
    return A->StripRows.data();
}

// --- an encoded result ---------------------------------------------------------------------

struct Output {
    jpeg_destination_mgr Manager{}; // first: the library's pointer is this object's
    PixelBuffer Buffer;
    std::size_t Size = 0;
};

Output& outputOf(j_compress_ptr Codec) {
    return *reinterpret_cast<Output*>(Codec->dest);
}

void startOutput(j_compress_ptr Codec) {
    Output& o = outputOf(Codec);
    o.Manager.next_output_byte = o.Buffer.data();
    o.Manager.free_in_buffer = o.Buffer.size();
}

boolean growOutput(j_compress_ptr Codec) {
    Output& o = outputOf(Codec);
    const std::size_t used = o.Buffer.size();
    try {
        PixelBuffer bigger(used * 2);
        std::memcpy(bigger.data(), o.Buffer.data(), used);
        o.Buffer = std::move(bigger);
    } catch (const std::bad_alloc&) {
        fail(reinterpret_cast<j_common_ptr>(Codec), JERR_OUT_OF_MEMORY);
    }
    o.Manager.next_output_byte = o.Buffer.data() + used;
    o.Manager.free_in_buffer = o.Buffer.size() - used;
    return TRUE;
}

void endOutput(j_compress_ptr Codec) {
    Output& o = outputOf(Codec);
    o.Size = o.Buffer.size() - o.Manager.free_in_buffer;
}

// The target's frame: the source's, turned.
void setUpTarget(j_decompress_ptr Source, j_compress_ptr Target, TOrientation Operation) {
    jpeg_copy_critical_parameters(Source, Target);
    // A camera file without a JFIF segment gets none: its EXIF segment stays first.
    if (!Source->saw_JFIF_marker) Target->write_JFIF_header = FALSE;
    Target->arith_code = Source->arith_code;
    if (moveOf(Operation).Transposed) {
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

} // namespace

struct TJpegBlockTransform::Impl {
    ErrorManager Errors{};
    jpeg_decompress_struct Source{};
    const unsigned char* Data = nullptr;
    std::size_t Size = 0;
    bool SourceMade = false, Read = false;
    bool Plain = false; // every source array plain, even for a sequential file
    void (*LibraryRealize)(j_common_ptr) = nullptr;
    std::deque<jvirt_barray_control> Stored; // the decoded source's block arrays
    void* Mapping = nullptr;
    std::size_t MappingSize = 0;

    ~Impl() { close(); }
    void close() {
        if (SourceMade) jpeg_destroy_decompress(&Source);
        SourceMade = false;
        Source = {};
        Stored.clear();
        if (Mapping) ::munmap(Mapping, MappingSize);
        Mapping = nullptr;
    }
    static Impl& of(j_common_ptr Codec) { return *static_cast<Impl*>(Codec->client_data); }

    static jvirt_barray_ptr request(j_common_ptr Codec, int, boolean, JDIMENSION Width,
                                    JDIMENSION Height, JDIMENSION MaxAccess) {
        Impl& m = of(Codec);
        try {
            jvirt_barray_control& a = m.Stored.emplace_back();
            a.Width = Width;
            a.Height = Height;
            a.MaxAccess = MaxAccess;
            return &a;
        } catch (const std::bad_alloc&) {
            fail(Codec, JERR_OUT_OF_MEMORY);
        }
    }

    // A sequential file's decoder fills each row once, front to back, so its arrays are kept
    // packed; a progressive one comes back to every block in later scans and keeps them plain.
    bool packs() const {
        if (Plain || Source.progressive_mode) return false;
        for (const jvirt_barray_control& a : Stored)
            if (std::size_t(a.Width) * a.Height * DCTSIZE2 > UINT32_MAX) return false;
        return true;
    }

    // One anonymous mapping for all stored arrays: it reads as zeros (the decoder expects
    // blocks cleared before it fills them, and a packed row not yet written reads as zero
    // blocks) and faults in whole huge pages where the kernel can, only where written.
    static void realize(j_common_ptr Codec) {
        Impl& m = of(Codec);
        const bool packed = m.packs();
        const auto bytesOf = [packed](const jvirt_barray_control& a) {
            return packed ? TJpegPackedBlocks::BytesFor(a.Width, a.Height)
                          : std::size_t(a.Width) * a.Height * sizeof(JBLOCK);
        };
        std::size_t total = 0;
        for (const jvirt_barray_control& a : m.Stored)
            total += bytesOf(a);
        if (total > 0 && !m.Mapping) {
            m.MappingSize = total + HugePage;
            void* p = ::mmap(nullptr, m.MappingSize, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (p == MAP_FAILED) fail(Codec, JERR_OUT_OF_MEMORY);
            m.Mapping = p;
            auto* base = reinterpret_cast<unsigned char*>(
                (reinterpret_cast<std::uintptr_t>(p) + HugePage - 1) & ~(HugePage - 1));
            ::madvise(base, total, MADV_HUGEPAGE); // advice only
            try {
                for (jvirt_barray_control& a : m.Stored) {
                    if (packed) {
                        a.IsPacked = true;
                        a.Packed.Place(base, a.Width, a.Height);
                        a.Held.reset(new JBLOCK[std::size_t(a.MaxAccess) * a.Width]());
                        a.HeldRows.resize(a.MaxAccess);
                        for (JDIMENSION r = 0; r < a.MaxAccess; ++r)
                            a.HeldRows[r] = a.Held.get() + std::size_t(r) * a.Width;
                    } else {
                        a.Rows.resize(a.Height);
                        for (JDIMENSION y = 0; y < a.Height; ++y)
                            a.Rows[y] =
                                reinterpret_cast<JBLOCKROW>(base) + std::size_t(y) * a.Width;
                    }
                    base += bytesOf(a);
                }
            } catch (const std::bad_alloc&) {
                fail(Codec, JERR_OUT_OF_MEMORY);
            }
        }
        m.LibraryRealize(Codec); // the library's own arrays, if any
    }
};

namespace {

// One encoder of the turned picture, or of a band of its rows.
struct Part {
    ErrorManager Errors{};
    jpeg_compress_struct Codec{};
    bool Made = false;
    Output Out;
    std::deque<jvirt_barray_control> Arrays;
    jvirt_barray_ptr Targets[MAX_COMPONENTS] = {};
    TJpegPackedBlocks::Move BlockMove{}; // for packed sources
    ~Part() {
        if (Made) jpeg_destroy_compress(&Codec);
    }
};

JDIMENSION roundUp(JDIMENSION N, int M) {
    return (N + JDIMENSION(M) - 1) / JDIMENSION(M) * JDIMENSION(M);
}

// The turned arrays of the band FirstRow.. of Part's frame (set up, with the band's height).
bool makeTargetArrays(Part& P, const jpeg_decompress_struct& Source, TOrientation Operation,
                      jvirt_barray_ptr* Sources, JDIMENSION FirstRow) {
    const Move move = moveOf(Operation);
    P.BlockMove = TJpegPackedBlocks::MoveOf(move.Transposed, move.MirrorX, move.MirrorY);
    int maxV = 1;
    for (int c = 0; c < P.Codec.num_components; ++c)
        maxV = std::max(maxV, P.Codec.comp_info[c].v_samp_factor);
    try {
        for (int c = 0; c < Source.num_components; ++c) {
            const jpeg_component_info& from = Source.comp_info[c];
            const jpeg_component_info& to = P.Codec.comp_info[c];
            jvirt_barray_control& a = P.Arrays.emplace_back();
            a.Source = Sources[c];
            a.Fill = a.Source->IsPacked ? fillPackedRows : move.Fill;
            a.BlockMove = &P.BlockMove;
            a.SourceWidth = from.width_in_blocks;
            a.SourceHeight = from.height_in_blocks;
            a.RealWidth = move.Transposed ? from.height_in_blocks : from.width_in_blocks;
            a.RealHeight = move.Transposed ? from.width_in_blocks : from.height_in_blocks;
            // Bands start on whole MCU rows, so the offset is whole block rows.
            const JDIMENSION scale = JDIMENSION(DCTSIZE * maxV);
            a.RowOffset = FirstRow * JDIMENSION(to.v_samp_factor) / scale;
            const JDIMENSION bandRows =
                (P.Codec.image_height * JDIMENSION(to.v_samp_factor) + scale - 1) / scale;
            a.Width = roundUp(a.RealWidth, to.h_samp_factor);
            a.Height = roundUp(bandRows, to.v_samp_factor);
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

// Encodes the rows FirstRow..FirstRow+Rows-1 of the turned picture (Rows 0: to the bottom) as
// a JPEG of their own; with Restarts, a restart marker ends every MCU row. Only plain locals
// after setjmp: a libjpeg error jumps back there.
bool encodePart(Part& P, j_decompress_ptr Source, jvirt_barray_ptr* Sources, TOrientation Operation,
                JDIMENSION FirstRow, JDIMENSION Rows, bool Restarts, const unsigned char* Segments,
                std::size_t SegmentsSize, std::size_t Capacity) {
    P.Codec.err = jpeg_std_error(&P.Errors.Base);
    P.Errors.Base.error_exit = onError;
    P.Errors.Base.output_message = onMessage;
    try {
        P.Out.Buffer = PixelBuffer(Capacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (setjmp(P.Errors.Jump)) return false;
    jpeg_create_compress(&P.Codec);
    P.Made = true;
    P.Codec.mem->access_virt_barray = accessArray; // the turned arrays are ours
    P.Out.Manager.init_destination = startOutput;
    P.Out.Manager.empty_output_buffer = growOutput;
    P.Out.Manager.term_destination = endOutput;
    P.Codec.dest = &P.Out.Manager;
    setUpTarget(Source, &P.Codec, Operation);
    const JDIMENSION left = P.Codec.image_height - FirstRow;
    P.Codec.image_height = Rows > 0 && Rows < left ? Rows : left;
    if (Restarts) P.Codec.restart_in_rows = 1;
    if (!makeTargetArrays(P, *Source, Operation, Sources, FirstRow)) return false;
    jpeg_write_coefficients(&P.Codec, P.Targets);
    if (Segments) writeSegments(&P.Codec, Segments, Segments + SegmentsSize);
    jpeg_finish_compress(&P.Codec);
    return P.Out.Size > 4;
}

// Where the entropy-coded data of a one-scan JPEG begins (after its SOS segment), and where its
// frame header is; 0 when not found.
std::size_t scanStart(const unsigned char* Data, std::size_t Size, std::size_t* Frame) {
    std::size_t at = 2;
    while (at + 4 <= Size && Data[at] == 0xFF) {
        const int marker = Data[at + 1];
        const std::size_t length = std::size_t(Data[at + 2]) << 8 | Data[at + 3];
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && Frame) *Frame = at;
        if (marker == 0xDA) return at + 2 + length <= Size ? at + 2 + length : 0;
        at += 2 + length;
    }
    return 0;
}

// Joins the two bands of a turned picture into one JPEG: Top's file with the whole height in
// its frame header, a restart marker, then Bottom's entropy-coded data with its restart markers
// numbered on from Top's (TopIntervals of them), and EOI. Both bands restart on every MCU row
// with the same tables, so the joined data is what one encoder restarting there would write.
bool joinBands(const Output& Top, const Output& Bottom, JDIMENSION TopIntervals, JDIMENSION Height,
               PixelBuffer& Out, std::size_t& OutSize) {
    const unsigned char* top = Top.Buffer.data();
    const unsigned char* bottom = Bottom.Buffer.data();
    std::size_t frame = 0;
    const std::size_t topScan = scanStart(top, Top.Size, &frame);
    const std::size_t bottomScan = scanStart(bottom, Bottom.Size, nullptr);
    if (!topScan || !bottomScan || frame == 0 || Height > 0xFFFF || top[Top.Size - 2] != 0xFF ||
        top[Top.Size - 1] != 0xD9 || bottom[Bottom.Size - 2] != 0xFF ||
        bottom[Bottom.Size - 1] != 0xD9)
        return false;
    try {
        Out = PixelBuffer(Top.Size + Bottom.Size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    unsigned char* to = Out.data();
    std::memcpy(to, top, Top.Size - 2);
    to[frame + 5] = static_cast<unsigned char>(Height >> 8); // the frame's line count
    to[frame + 6] = static_cast<unsigned char>(Height & 0xFF);
    to += Top.Size - 2;
    *to++ = 0xFF;
    *to++ = static_cast<unsigned char>(0xD0 + (TopIntervals - 1) % 8);
    // In entropy-coded data 0xFF is followed by a stuffed 0x00 or by a marker.
    for (std::size_t i = bottomScan; i < Bottom.Size - 2; ++i) {
        const unsigned char b = bottom[i];
        *to++ = b;
        if (b == 0xFF && i + 1 < Bottom.Size - 2) {
            const unsigned char next = bottom[++i];
            *to++ = next >= 0xD0 && next <= 0xD7
                        ? static_cast<unsigned char>(0xD0 + (next - 0xD0 + TopIntervals) % 8)
                        : next;
        }
    }
    *to++ = 0xFF;
    *to++ = 0xD9;
    OutSize = std::size_t(to - Out.data());
    return true;
}

} // namespace

namespace {

// Makes the decoder of M's bytes and reads the header. Only plain locals: a libjpeg error jumps
// back here.
bool openSource(TJpegBlockTransform::Impl& m) {
    m.Source.err = jpeg_std_error(&m.Errors.Base);
    m.Errors.Base.error_exit = onError;
    m.Errors.Base.output_message = onMessage;
    // Only plain locals below: a libjpeg error jumps back here.
    if (setjmp(m.Errors.Jump)) return false;
    jpeg_create_decompress(&m.Source);
    m.SourceMade = true;
    m.Source.client_data = &m;
    m.LibraryRealize = m.Source.mem->realize_virt_arrays;
    m.Source.mem->request_virt_barray = TJpegBlockTransform::Impl::request;
    m.Source.mem->realize_virt_arrays = TJpegBlockTransform::Impl::realize;
    m.Source.mem->access_virt_barray = accessArray;
    jpeg_mem_src(&m.Source, m.Data, static_cast<unsigned long>(m.Size));
    jpeg_save_markers(&m.Source, JPEG_COM, 0xFFFF);
    for (int i = 0; i < 16; ++i)
        jpeg_save_markers(&m.Source, JPEG_APP0 + i, 0xFFFF);
    if (jpeg_read_header(&m.Source, TRUE) != JPEG_HEADER_OK) return false;
    return m.Source.image_width > 0 && m.Source.image_height > 0 &&
           qint64(m.Source.image_width) * m.Source.image_height <= MaxPixels &&
           m.Source.num_components >= 1 && m.Source.num_components <= MAX_COMPONENTS;
}

jvirt_barray_ptr* readCoefficients(TJpegBlockTransform::Impl& M) {
    // Only plain locals: a libjpeg error jumps back here.
    if (setjmp(M.Errors.Jump)) return nullptr;
    return jpeg_read_coefficients(&M.Source);
}

// Reads the source's coefficients. Should the decoder come back to packed rows (a sequential
// file naming a component in more than one scan), the file is read again into plain arrays.
jvirt_barray_ptr* readSource(TJpegBlockTransform::Impl& M) {
    jvirt_barray_ptr* arrays = readCoefficients(M);
    bool outOfOrder = false;
    for (jvirt_barray_control& a : M.Stored) {
        if (arrays && a.IsPacked && !packHeld(a)) a.OutOfOrder = true; // the last rows
        outOfOrder = outOfOrder || a.OutOfOrder;
    }
    if (!outOfOrder) return arrays;
    qCInfo(lcImaging, "JPEG rows decoded out of order; read again into plain block arrays");
    M.close();
    M.Plain = true;
    return openSource(M) ? readCoefficients(M) : nullptr;
}

} // namespace

TJpegBlockTransform::TJpegBlockTransform() : d(std::make_unique<Impl>()) {}

TJpegBlockTransform::~TJpegBlockTransform() = default;

bool TJpegBlockTransform::ReadHeader(const unsigned char* Data, std::size_t Size) {
    Impl& m = *d;
    if (m.SourceMade || Size < 4) return false;
    m.Data = Data;
    m.Size = Size;
    return openSource(m);
}

QSize TJpegBlockTransform::StoredSize() const {
    return d->SourceMade ? QSize(int(d->Source.image_width), int(d->Source.image_height)) : QSize();
}

QByteArray TJpegBlockTransform::MarkerSegments() const {
    QByteArray out("\xFF\xD8", 2);
    if (!d->SourceMade) return out + QByteArray("\xFF\xD9", 2);
    for (jpeg_saved_marker_ptr s = d->Source.marker_list; s; s = s->next) {
        if (s->data_length != s->original_length) continue; // cut short: not copied
        const unsigned length = s->data_length + 2;
        const char head[4] = {char(0xFF), char(s->marker), char(length >> 8), char(length & 0xFF)};
        out.append(head, 4);
        out.append(reinterpret_cast<const char*>(s->data), qsizetype(s->data_length));
    }
    out.append("\xFF\xD9", 2);
    return out;
}

bool TJpegBlockTransform::IsPerfect(TOrientation Operation) const {
    if (!d->SourceMade) return false;
    const jpeg_decompress_struct& s = d->Source;
    // One component is coded in single blocks; several in MCUs of the largest sampling.
    const JDIMENSION mcuWidth = s.num_components == 1 ? DCTSIZE : s.max_h_samp_factor * DCTSIZE;
    const JDIMENSION mcuHeight = s.num_components == 1 ? DCTSIZE : s.max_v_samp_factor * DCTSIZE;
    const Move move = moveOf(Operation);
    return (!move.MirrorX || s.image_width % mcuWidth == 0) &&
           (!move.MirrorY || s.image_height % mcuHeight == 0);
}

bool TJpegBlockTransform::Write(TOrientation Operation, const QByteArray& Segments,
                                PixelBuffer& Out, std::size_t& OutSize) {
    Impl& m = *d;
    if (!m.SourceMade || m.Read || !IsPerfect(Operation)) return false;
    m.Read = true;
    jvirt_barray_ptr* sources = readSource(m);
    if (!sources) return false;
    j_decompress_ptr source = &m.Source;
    const auto* segments = reinterpret_cast<const unsigned char*>(Segments.constData());
    const std::size_t segmentsSize = std::size_t(Segments.size());
    const std::size_t capacity = std::max<std::size_t>(Out ? Out.size() : 0, 65536);

    // Bands of whole MCU rows of the turned picture; one restart interval per MCU row.
    const bool transposed = moveOf(Operation).Transposed;
    const JDIMENSION height = transposed ? source->image_width : source->image_height;
    const JDIMENSION band =
        JDIMENSION(DCTSIZE) *
        JDIMENSION(transposed ? source->max_h_samp_factor : source->max_v_samp_factor);
    const JDIMENSION interval = source->num_components == 1 ? JDIMENSION(DCTSIZE) : band;
    const JDIMENSION bands = (height + band - 1) / band;
    const JDIMENSION topRows = bands / 2 * band;
    const auto whole = [&] {
        Part part;
        if (!encodePart(part, source, sources, Operation, 0, 0, false, segments, segmentsSize,
                        capacity))
            return false;
        Out = std::move(part.Out.Buffer);
        OutSize = part.Out.Size;
        return true;
    };
    // Entropy coding is serial; a large picture is coded in two bands at once, each restarting
    // on every MCU row, and the bands are joined. Progressive and arithmetic coding stay whole.
    if (source->progressive_mode || source->arith_code || bands < 2 ||
        qint64(source->image_width) * source->image_height < SplitPixels ||
        std::thread::hardware_concurrency() < 2)
        return whole();
    Part top, bottom;
    bool bottomDone = false;
    std::thread other;
    try {
        other = std::thread([&] {
            bottomDone = encodePart(bottom, source, sources, Operation, topRows, 0, true, nullptr,
                                    0, capacity / 2 + 65536);
        });
    } catch (const std::system_error&) {
        return whole();
    }
    const bool topDone = encodePart(top, source, sources, Operation, 0, topRows, true, segments,
                                    segmentsSize, capacity / 2 + segmentsSize + 65536);
    other.join();
    return topDone && bottomDone &&
           joinBands(top.Out, bottom.Out, topRows / interval, height, Out, OutSize);
}

} // namespace quillo
