// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegturn/jpeg_block_transform.h"

#include "jpegturn/jpeg_band_decoder.h"
#include "jpegturn/jpeg_block_arrays.h"
#include "jpegturn/jpeg_block_moves.h"
#include "jpegturn/jpeg_chunk_encoder.h"
#include "jpegturn/jpeg_decode_progress.h"
#include "jpegturn/jpeg_packed_blocks.h"
#include "jpegturn/jpegturn_log.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <new>
#include <sys/mman.h>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace quillo {

using namespace jpegblocks;

namespace {

// Pictures above this many pixels are refused, as for decoding.
constexpr qint64 MaxPixels = qint64(1) << 29;
constexpr std::size_t HugePage = std::size_t(2) << 20;
// Pictures from this many pixels are encoded in chunks on two threads (and, with restart
// markers, decoded in two bands at once).
constexpr qint64 SplitPixels = qint64(1) << 20;

} // namespace

struct TJpegBlockTransform::Impl {
    THelperJob::Offer Helpers; // how the band decoder and the chunk encoder get a second thread
    ErrorManager Errors{};
    jpeg_decompress_struct Source{};
    const unsigned char* Data = nullptr;
    std::size_t Size = 0;
    bool SourceMade = false, Read = false;
    bool Plain = false; // every source array plain, even for a sequential file
    void (*LibraryRealize)(j_common_ptr) = nullptr;
    std::deque<jvirt_barray_control> Stored;          // the decoded source's block arrays
    jvirt_barray_ptr BandArrays[MAX_COMPONENTS] = {}; // Stored, when decoded in bands
    void* Mapping = nullptr;
    std::size_t MappingSize = 0;
    // Told of the rows decoded so far, while an encoder's helper encodes those already there.
    jpeg_progress_mgr Monitor{};
    TJpegDecodeProgress* Progress = nullptr;

    ~Impl() { close(); }
    void close() {
        Progress = nullptr;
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
        return addArray(Codec, of(Codec).Stored, Width, Height, MaxAccess);
    }

    // A sequential file's decoder fills each row once, front to back, so its arrays are kept
    // packed; a progressive one comes back to every block in later scans and keeps them plain.
    bool packs() const {
        if (Plain || Source.progressive_mode) return false;
        for (const jvirt_barray_control& a : Stored)
            if (std::size_t(a.Width) * a.Height * DCTSIZE2 > UINT32_MAX - 64) return false;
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
                        a.Packed.Place(base, a.Width, a.Height);
                        holdRows(a, &a.Packed, 0);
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

    // Called by the decoder before each MCU row: tells Progress how many rows are packed in
    // every component (the row just decoded is packed when the decoder moves on).
    static void rowsDecoded(j_common_ptr Codec) {
        Impl& m = of(Codec);
        const jpeg_decompress_struct& s = m.Source;
        if (!m.Progress || m.Stored.size() != std::size_t(s.num_components)) return;
        JDIMENSION rows = UINT32_MAX;
        for (int c = 0; c < s.num_components; ++c) {
            const jvirt_barray_control& a = m.Stored[std::size_t(c)];
            if (!a.IsPacked) return;
            const int unit = s.num_components == 1 ? 1 : s.comp_info[c].v_samp_factor;
            rows = std::min(rows, a.PackedEnd / JDIMENSION(unit));
        }
        if (!m.Progress->HasSources) {
            jvirt_barray_ptr arrays[MAX_COMPONENTS] = {};
            for (int c = 0; c < s.num_components; ++c)
                arrays[c] = &m.Stored[std::size_t(c)];
            m.Progress->Give(arrays, s.num_components);
        }
        m.Progress->Publish(rows);
    }
    void watch(TJpegDecodeProgress& Told) {
        Progress = &Told;
        Monitor.progress_monitor = rowsDecoded;
        Source.progress = &Monitor;
    }
};

namespace {

// Makes the decoder of M's bytes and reads the header. Only plain locals: a libjpeg error jumps
// back here.
bool openSource(TJpegBlockTransform::Impl& m) {
    useErrors(reinterpret_cast<j_common_ptr>(&m.Source), m.Errors);
    // Only plain locals below: a libjpeg error jumps back here.
    if (setjmp(m.Errors.Jump)) return false;
    jpeg_create_decompress(&m.Source);
    m.SourceMade = true;
    m.LibraryRealize =
        useOwnArrays(reinterpret_cast<j_common_ptr>(&m.Source), &m,
                     TJpegBlockTransform::Impl::request, TJpegBlockTransform::Impl::realize);
    jpeg_mem_src(&m.Source, m.Data, static_cast<unsigned long>(m.Size));
    jpeg_save_markers(&m.Source, JPEG_COM, 0xFFFF);
    for (int i = 0; i < 16; ++i)
        jpeg_save_markers(&m.Source, JPEG_APP0 + i, 0xFFFF);
    if (jpeg_read_header(&m.Source, TRUE) != JPEG_HEADER_OK) return false;
    return m.Source.image_width > 0 && m.Source.image_height > 0 &&
           qint64(m.Source.image_width) * m.Source.image_height <= MaxPixels &&
           m.Source.num_components >= 1 && m.Source.num_components <= MAX_COMPONENTS;
}

// Makes M's stored arrays by hand, one a component as its decoder would ask for them, and
// places them. Only plain locals: a libjpeg error jumps back here.
bool storeWhole(TJpegBlockTransform::Impl& M) {
    if (setjmp(M.Errors.Jump)) return false;
    auto* codec = reinterpret_cast<j_common_ptr>(&M.Source);
    for (int c = 0; c < M.Source.num_components; ++c) {
        const jpeg_component_info& comp = M.Source.comp_info[c];
        M.BandArrays[c] = addArray(
            codec, M.Stored, roundUp(comp.width_in_blocks, comp.h_samp_factor),
            roundUp(comp.height_in_blocks, comp.v_samp_factor), JDIMENSION(comp.v_samp_factor));
    }
    TJpegBlockTransform::Impl::realize(codec);
    return true;
}

jvirt_barray_ptr* readCoefficients(TJpegBlockTransform::Impl& M) {
    // Only plain locals: a libjpeg error jumps back here.
    if (setjmp(M.Errors.Jump)) return nullptr;
    return jpeg_read_coefficients(&M.Source);
}

// Reads M's source in two bands at once where it can (one scan of all components, restart
// markers, a large picture, two processors); nullptr where it cannot or fails, with M as it was.
jvirt_barray_ptr* readInBands(TJpegBlockTransform::Impl& M) {
    const jpeg_decompress_struct& s = M.Source;
    if (M.Plain || qint64(s.image_width) * s.image_height < SplitPixels || !M.Helpers)
        return nullptr;
    const BandSplit split = FindBandSplit(s, M.Data, M.Size);
    if (split.Row == 0) return nullptr;
    if (storeWhole(M) && M.Stored.front().IsPacked &&
        DecodeInBands(s, M.Data, M.Size, split, M.BandArrays, M.Helpers))
        return M.BandArrays;
    qCDebug(lcJpegTurn, "JPEG not decoded in bands; decoding it in one piece");
    M.Stored.clear();
    if (M.Mapping) ::munmap(M.Mapping, M.MappingSize);
    M.Mapping = nullptr;
    return nullptr;
}

// Reads the source's coefficients. Should the decoder come back to packed rows (a sequential
// file naming a component in more than one scan), Encoder is let go (its helper may be reading
// the arrays) and the file is read again into plain arrays.
jvirt_barray_ptr* readSource(TJpegBlockTransform::Impl& M,
                             std::unique_ptr<TJpegChunkEncoder>& Encoder) {
    jvirt_barray_ptr* arrays = readCoefficients(M);
    M.Progress = nullptr;
    M.Source.progress = nullptr;
    bool outOfOrder = false;
    for (jvirt_barray_control& a : M.Stored) {
        if (arrays && a.IsPacked && !packHeld(a)) a.OutOfOrder = true; // the last rows
        outOfOrder = outOfOrder || a.OutOfOrder;
    }
    if (!outOfOrder) return arrays;
    qCInfo(lcJpegTurn, "JPEG rows decoded out of order; read again into plain block arrays");
    Encoder.reset();
    M.close();
    M.Plain = true;
    return openSource(M) ? readCoefficients(M) : nullptr;
}

} // namespace

TJpegBlockTransform::TJpegBlockTransform(THelperJob::Offer Helpers) : d(std::make_unique<Impl>()) {
    d->Helpers = std::move(Helpers);
}

TJpegBlockTransform::~TJpegBlockTransform() = default;

bool TJpegBlockTransform::ReadHeader(const unsigned char* Data, std::size_t Size) {
    Impl& m = *d;
    if (m.SourceMade || Size < 4) return false;
    m.Data = Data;
    m.Size = Size;
    return openSource(m);
}

bool TJpegBlockTransform::Damaged() const {
    return d->Errors.Message[0] != 0 && d->Errors.Base.msg_code != JERR_OUT_OF_MEMORY;
}

QString TJpegBlockTransform::Error() const {
    return QString::fromLocal8Bit(d->Errors.Message);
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

bool TJpegBlockTransform::IsPerfect(TBlockTurn Operation) const {
    if (!d->SourceMade) return false;
    const jpeg_decompress_struct& s = d->Source;
    // One component is coded in single blocks; several in MCUs of the largest sampling.
    const JDIMENSION mcuWidth = s.num_components == 1 ? DCTSIZE : s.max_h_samp_factor * DCTSIZE;
    const JDIMENSION mcuHeight = s.num_components == 1 ? DCTSIZE : s.max_v_samp_factor * DCTSIZE;
    const BlockMove move = moveOf(Operation);
    return (!move.MirrorX || s.image_width % mcuWidth == 0) &&
           (!move.MirrorY || s.image_height % mcuHeight == 0);
}

bool TJpegBlockTransform::Write(TBlockTurn Operation, const QByteArray& Segments, PixelBuffer& Out,
                                std::size_t& OutSize) {
    Impl& m = *d;
    if (!m.SourceMade || m.Read || !IsPerfect(Operation)) return false;
    m.Read = true;
    const jpeg_decompress_struct& s = m.Source;
    // Entropy coding is serial: a large picture is encoded in chunks, on this thread and a
    // helper job.
    // Progressive and arithmetic coding stay whole.
    const bool chunked = !s.progressive_mode && !s.arith_code &&
                         qint64(s.image_width) * s.image_height >= SplitPixels && m.Helpers;
    const std::size_t capacity = Out ? Out.size() : 0;
    const auto makeEncoder = [&] {
        return std::make_unique<TJpegChunkEncoder>(&m.Source, Operation, Segments, capacity,
                                                   chunked, m.Helpers);
    };
    std::unique_ptr<TJpegChunkEncoder> encoder;
    try {
        encoder = makeEncoder();
    } catch (const std::bad_alloc&) {
        return false;
    }
    jvirt_barray_ptr* sources = chunked ? readInBands(m) : nullptr;
    if (!sources) {
        // A sequential file in one scan: the helper encodes the chunks whose source rows the
        // decoder has passed while it goes on.
        if (chunked && s.comps_in_scan == s.num_components && encoder->Start())
            m.watch(encoder->Progress());
        sources = readSource(m, encoder);
    }
    if (!sources) return false;
    try {
        if (!encoder || !encoder->Current() ||
            !encoder->Progress().Give(sources, s.num_components)) {
            encoder = makeEncoder();
            encoder->Progress().Give(sources, s.num_components);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    encoder->Progress().Finish();
    return encoder->Finish(Out, OutSize);
}

} // namespace quillo
