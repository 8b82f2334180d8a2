#include "imaging/jpeg_block_transform.h"

#include "imaging/imaging_log.h"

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
    // Stored arrays (the decoded source): row pointers into the transform's mapping.
    std::vector<JBLOCKROW> Rows;
    // Made arrays (the turned picture): blocks made from Source on access, into Strip.
    const jvirt_barray_control* Source = nullptr;
    JDIMENSION SourceWidth = 0, SourceHeight = 0; // the source component's real blocks
    JDIMENSION RealWidth = 0, RealHeight = 0;     // this component's real blocks
    std::unique_ptr<JBLOCK[]> Strip;
    std::vector<JBLOCKROW> StripRows;
};

namespace quillo {

namespace {

// Pictures above this many pixels are refused, as for decoding.
constexpr qint64 MaxPixels = qint64(1) << 29;
constexpr std::size_t HugePage = std::size_t(2) << 20;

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

// Target rows Start..Start+Count-1 into A's strip. The target block (x, y) is the source block at
// (x, y), swapped when Transposed, then mirrored across the source as asked. Reading the source
// across its rows misses the caches on every block, so blocks are fetched a few ahead.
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
    for (JDIMENSION i = 0; i < Count; ++i) {
        const JDIMENSION y = Start + i;
        JBLOCKROW row = A.StripRows[i];
        if (y >= A.RealHeight) {
            std::memset(row, 0, sizeof(JBLOCK) * A.Width);
            continue;
        }
        for (JDIMENSION x = 0; x < A.RealWidth; ++x) {
            if (x + Ahead < A.RealWidth) {
                const char* next = reinterpret_cast<const char*>(at(x + Ahead, y));
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
            moveBlock<Transposed, MirrorX, MirrorY>(at(x, y), row[x]);
        }
        if (A.RealWidth < A.Width)
            std::memset(row + A.RealWidth, 0, sizeof(JBLOCK) * (A.Width - A.RealWidth));
    }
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

struct TJpegBlockTransform::Impl {
    ErrorManager Errors{};
    jpeg_decompress_struct Source{};
    jpeg_compress_struct Target{};
    bool SourceMade = false, TargetMade = false;
    void (*LibraryRealize)(j_common_ptr) = nullptr;
    // Block arrays: the decoded source (stored) and the turned target (made on access).
    std::deque<jvirt_barray_control> Stored, Made;
    FillRows Fill = nullptr;
    void* Mapping = nullptr;
    std::size_t MappingSize = 0;
    // The encoded result.
    jpeg_destination_mgr Destination{};
    PixelBuffer* Out = nullptr;
    std::size_t OutSize = 0;

    ~Impl() {
        if (TargetMade) jpeg_destroy_compress(&Target);
        if (SourceMade) jpeg_destroy_decompress(&Source);
        if (Mapping) ::munmap(Mapping, MappingSize);
    }
    static Impl& of(j_common_ptr Codec) { return *static_cast<Impl*>(Codec->client_data); }

    // --- block arrays -------------------------------------------------------------------
    static jvirt_barray_ptr request(j_common_ptr Codec, int, boolean, JDIMENSION Width,
                                    JDIMENSION Height, JDIMENSION) {
        Impl& m = of(Codec);
        try {
            jvirt_barray_control& a = m.Stored.emplace_back();
            a.Width = Width;
            a.Height = Height;
            return &a;
        } catch (const std::bad_alloc&) {
            fail(Codec, JERR_OUT_OF_MEMORY);
        }
    }

    // One anonymous mapping for all stored arrays: it reads as zeros (the decoder expects
    // blocks cleared before it fills them) and faults in whole huge pages where the kernel can.
    static void realize(j_common_ptr Codec) {
        Impl& m = of(Codec);
        std::size_t total = 0;
        for (const jvirt_barray_control& a : m.Stored)
            total += std::size_t(a.Width) * a.Height * sizeof(JBLOCK);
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
                    a.Rows.resize(a.Height);
                    for (JDIMENSION y = 0; y < a.Height; ++y) {
                        a.Rows[y] = reinterpret_cast<JBLOCKROW>(base);
                        base += std::size_t(a.Width) * sizeof(JBLOCK);
                    }
                }
            } catch (const std::bad_alloc&) {
                fail(Codec, JERR_OUT_OF_MEMORY);
            }
        }
        m.LibraryRealize(Codec); // the library's own arrays, if any
    }

    static JBLOCKARRAY access(j_common_ptr Codec, jvirt_barray_ptr A, JDIMENSION Start,
                              JDIMENSION Count, boolean) {
        if (Count == 0 || Start + Count > A->Height) fail(Codec, JERR_BAD_VIRTUAL_ACCESS);
        if (!A->Source) {
            if (A->Rows.empty()) fail(Codec, JERR_VIRTUAL_BUG);
            return A->Rows.data() + Start;
        }
        if (Count > A->StripRows.size()) fail(Codec, JERR_BAD_VIRTUAL_ACCESS);
        of(Codec).Fill(*A, Start, Count);
        return A->StripRows.data();
    }

    // --- the encoded result -------------------------------------------------------------
    static void startOutput(j_compress_ptr Codec) {
        Impl& m = of(reinterpret_cast<j_common_ptr>(Codec));
        m.Destination.next_output_byte = m.Out->data();
        m.Destination.free_in_buffer = m.Out->size();
    }
    static boolean growOutput(j_compress_ptr Codec) {
        Impl& m = of(reinterpret_cast<j_common_ptr>(Codec));
        const std::size_t used = m.Out->size();
        try {
            PixelBuffer bigger(used * 2);
            std::memcpy(bigger.data(), m.Out->data(), used);
            *m.Out = std::move(bigger);
        } catch (const std::bad_alloc&) {
            fail(reinterpret_cast<j_common_ptr>(Codec), JERR_OUT_OF_MEMORY);
        }
        m.Destination.next_output_byte = m.Out->data() + used;
        m.Destination.free_in_buffer = m.Out->size() - used;
        return TRUE;
    }
    static void endOutput(j_compress_ptr Codec) {
        Impl& m = of(reinterpret_cast<j_common_ptr>(Codec));
        m.OutSize = m.Out->size() - m.Destination.free_in_buffer;
    }

    // The target's frame: the source's, turned. Only plain members and locals here: a libjpeg
    // error jumps out of these.
    void setUpTarget(TOrientation Operation) {
        const Move move = moveOf(Operation);
        Fill = move.Fill;
        jpeg_copy_critical_parameters(&Source, &Target);
        // A camera file without a JFIF segment gets none: its EXIF segment stays first.
        if (!Source.saw_JFIF_marker) Target.write_JFIF_header = FALSE;
        Target.arith_code = Source.arith_code;
        if (move.Transposed) {
            std::swap(Target.image_width, Target.image_height);
            std::swap(Target.X_density, Target.Y_density);
            for (int c = 0; c < Target.num_components; ++c)
                std::swap(Target.comp_info[c].h_samp_factor, Target.comp_info[c].v_samp_factor);
            // The quantisation steps follow the coefficients they divide.
            for (JQUANT_TBL* table : Target.quant_tbl_ptrs)
                if (table)
                    for (int v = 0; v < DCTSIZE; ++v)
                        for (int u = v + 1; u < DCTSIZE; ++u)
                            std::swap(table->quantval[v * DCTSIZE + u],
                                      table->quantval[u * DCTSIZE + v]);
        }
        if (Source.progressive_mode) jpeg_simple_progression(&Target);
    }
};

namespace {

bool makeTargetArrays(TJpegBlockTransform::Impl& m, TOrientation Operation,
                      jvirt_barray_ptr* Sources, jvirt_barray_ptr* Targets) {
    const Move move = moveOf(Operation);
    try {
        for (int c = 0; c < m.Source.num_components; ++c) {
            const jpeg_component_info& from = m.Source.comp_info[c];
            const jpeg_component_info& to = m.Target.comp_info[c];
            jvirt_barray_control& a = m.Made.emplace_back();
            a.Source = Sources[c];
            a.SourceWidth = from.width_in_blocks;
            a.SourceHeight = from.height_in_blocks;
            a.RealWidth = move.Transposed ? from.height_in_blocks : from.width_in_blocks;
            a.RealHeight = move.Transposed ? from.width_in_blocks : from.height_in_blocks;
            const auto roundUp = [](JDIMENSION n, int m2) { return (n + m2 - 1) / m2 * m2; };
            a.Width = roundUp(a.RealWidth, to.h_samp_factor);
            a.Height = roundUp(a.RealHeight, to.v_samp_factor);
            a.Strip.reset(new JBLOCK[std::size_t(a.Width) * MAX_SAMP_FACTOR]);
            a.StripRows.resize(MAX_SAMP_FACTOR);
            for (int r = 0; r < MAX_SAMP_FACTOR; ++r)
                a.StripRows[r] = a.Strip.get() + std::size_t(r) * a.Width;
            // The source's padding blocks are never read: they stay inside Source's arrays.
            if (a.Source->Rows.size() < a.SourceHeight ||
                (a.SourceHeight > 0 && a.Source->Width < a.SourceWidth))
                return false;
            Targets[c] = &a;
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

} // namespace

TJpegBlockTransform::TJpegBlockTransform() : d(std::make_unique<Impl>()) {}

TJpegBlockTransform::~TJpegBlockTransform() = default;

bool TJpegBlockTransform::ReadHeader(const unsigned char* Data, std::size_t Size) {
    Impl& m = *d;
    if (m.SourceMade || Size < 4) return false;
    m.Source.err = jpeg_std_error(&m.Errors.Base);
    m.Errors.Base.error_exit = onError;
    m.Errors.Base.output_message = onMessage;
    // Only plain locals below: a libjpeg error jumps back here.
    if (setjmp(m.Errors.Jump)) return false;
    jpeg_create_decompress(&m.Source);
    m.SourceMade = true;
    m.Source.client_data = &m;
    m.LibraryRealize = m.Source.mem->realize_virt_arrays;
    m.Source.mem->request_virt_barray = Impl::request;
    m.Source.mem->realize_virt_arrays = Impl::realize;
    m.Source.mem->access_virt_barray = Impl::access;
    jpeg_mem_src(&m.Source, Data, static_cast<unsigned long>(Size));
    jpeg_save_markers(&m.Source, JPEG_COM, 0xFFFF);
    for (int i = 0; i < 16; ++i)
        jpeg_save_markers(&m.Source, JPEG_APP0 + i, 0xFFFF);
    if (jpeg_read_header(&m.Source, TRUE) != JPEG_HEADER_OK) return false;
    return m.Source.image_width > 0 && m.Source.image_height > 0 &&
           qint64(m.Source.image_width) * m.Source.image_height <= MaxPixels &&
           m.Source.num_components >= 1 && m.Source.num_components <= MAX_COMPONENTS;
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
    if (!m.SourceMade || m.TargetMade || !IsPerfect(Operation) || !Out) return false;
    m.Out = &Out;
    m.OutSize = 0;
    jvirt_barray_ptr targets[MAX_COMPONENTS] = {};
    const auto* segments = reinterpret_cast<const unsigned char*>(Segments.constData());
    const qsizetype segmentsSize = Segments.size();
    // Only plain locals below: a libjpeg error jumps back here.
    if (setjmp(m.Errors.Jump)) return false;
    jvirt_barray_ptr* sources = jpeg_read_coefficients(&m.Source);
    if (!sources) return false;
    m.Target.err = &m.Errors.Base;
    jpeg_create_compress(&m.Target);
    m.TargetMade = true;
    m.Target.client_data = &m;
    m.Target.mem->access_virt_barray = Impl::access; // the turned arrays are ours
    m.Destination.init_destination = Impl::startOutput;
    m.Destination.empty_output_buffer = Impl::growOutput;
    m.Destination.term_destination = Impl::endOutput;
    m.Target.dest = &m.Destination;
    m.setUpTarget(Operation);
    if (!makeTargetArrays(m, Operation, sources, targets)) return false;
    jpeg_write_coefficients(&m.Target, targets);
    writeSegments(&m.Target, segments, segments + segmentsSize);
    jpeg_finish_compress(&m.Target);
    OutSize = m.OutSize;
    return OutSize > 0;
}

} // namespace quillo
