// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegturn/jpeg_band_decoder.h"

#include <cstring>
#include <new>
// clang-format off
#include <jerror.h>
// clang-format on

namespace quillo::jpegblocks {

namespace {

// The bytes a band's decoder reads: pieces of the source and a few of its own.
struct BandInput {
    jpeg_source_mgr Manager{}; // first: the library's pointer is this object's
    struct Piece {
        const unsigned char* At;
        std::size_t Size;
    };
    Piece Pieces[5] = {};
    int Count = 0, Next = 0;
    unsigned char Height[2] = {};
};

void startInput(j_decompress_ptr) {}
void endInput(j_decompress_ptr) {}

boolean nextPiece(j_decompress_ptr Codec) {
    auto& in = *reinterpret_cast<BandInput*>(Codec->src);
    static const unsigned char end[2] = {0xFF, JPEG_EOI}; // past the end, as libjpeg's own sources
    const BandInput::Piece piece =
        in.Next < in.Count ? in.Pieces[in.Next++] : BandInput::Piece{end, sizeof end};
    in.Manager.next_input_byte = piece.At;
    in.Manager.bytes_in_buffer = piece.Size;
    return TRUE;
}

void skipInput(j_decompress_ptr Codec, long Bytes) {
    jpeg_source_mgr& m = *Codec->src;
    while (Bytes > 0 && std::size_t(Bytes) > m.bytes_in_buffer) {
        Bytes -= long(m.bytes_in_buffer);
        nextPiece(Codec);
    }
    if (Bytes > 0) {
        m.next_input_byte += Bytes;
        m.bytes_in_buffer -= std::size_t(Bytes);
    }
}

struct BandDecoder {
    ErrorManager Errors{};
    jpeg_decompress_struct Codec{};
    bool Made = false, Done = false;
    BandInput Input;
    std::deque<jvirt_barray_control> Arrays;
    jvirt_barray_control* Whole[MAX_COMPONENTS] = {}; // the whole picture's arrays
    JDIMENSION FirstRow = 0;                          // in MCU rows of the whole picture
    void (*LibraryRealize)(j_common_ptr) = nullptr;
    ~BandDecoder() {
        if (Made) jpeg_destroy_decompress(&Codec);
    }
    static BandDecoder& of(j_common_ptr Codec) {
        return *static_cast<BandDecoder*>(Codec->client_data);
    }
    static jvirt_barray_ptr request(j_common_ptr Codec, int, boolean, JDIMENSION Width,
                                    JDIMENSION Height, JDIMENSION MaxAccess) {
        return addArray(Codec, of(Codec).Arrays, Width, Height, MaxAccess);
    }
    // The band's arrays pack into the whole picture's, from the band's first row on.
    static void realize(j_common_ptr Codec) {
        BandDecoder& b = of(Codec);
        const auto* d = reinterpret_cast<j_decompress_ptr>(Codec);
        if (int(b.Arrays.size()) != d->num_components) fail(Codec, JERR_VIRTUAL_BUG);
        try {
            for (int c = 0; c < d->num_components; ++c) {
                jvirt_barray_control& a = b.Arrays[std::size_t(c)];
                const JDIMENSION offset = b.FirstRow * JDIMENSION(d->comp_info[c].v_samp_factor);
                if (a.Width != b.Whole[c]->Width || offset + a.Height > b.Whole[c]->Height)
                    fail(Codec, JERR_VIRTUAL_BUG);
                holdRows(a, &b.Whole[c]->Packed, offset);
            }
        } catch (const std::bad_alloc&) {
            fail(Codec, JERR_OUT_OF_MEMORY);
        }
        b.LibraryRealize(Codec);
    }
};

// Decodes B's band; true when it went without a single warning (a damaged stream could be read
// differently in bands than in one piece). Only plain locals: a libjpeg error jumps back here.
bool decodeBand(BandDecoder& B) {
    useErrors(reinterpret_cast<j_common_ptr>(&B.Codec), B.Errors);
    if (setjmp(B.Errors.Jump)) return false;
    jpeg_create_decompress(&B.Codec);
    B.Made = true;
    B.LibraryRealize = useOwnArrays(reinterpret_cast<j_common_ptr>(&B.Codec), &B,
                                    BandDecoder::request, BandDecoder::realize);
    B.Input.Manager.init_source = startInput;
    B.Input.Manager.fill_input_buffer = nextPiece;
    B.Input.Manager.skip_input_data = skipInput;
    B.Input.Manager.resync_to_restart = jpeg_resync_to_restart;
    B.Input.Manager.term_source = endInput;
    B.Codec.src = &B.Input.Manager;
    if (jpeg_read_header(&B.Codec, TRUE) != JPEG_HEADER_OK) return false;
    jpeg_read_coefficients(&B.Codec);
    return B.Codec.err->num_warnings == 0;
}

bool decodeAndPack(BandDecoder& B) {
    if (!decodeBand(B)) return false;
    for (jvirt_barray_control& a : B.Arrays)
        if (!packHeld(a)) return false;
    return true;
}

// The band split's row (0 for none) and marker, as FindBandSplit says.
JDIMENSION splitRow(const jpeg_decompress_struct& S, const unsigned char* Data, std::size_t Size,
                    std::size_t Scan, std::size_t& Marker) {
    const JDIMENSION rows = S.total_iMCU_rows;
    const JDIMENSION perRow = (S.image_width + JDIMENSION(S.max_h_samp_factor * DCTSIZE) - 1) /
                              JDIMENSION(S.max_h_samp_factor * DCTSIZE);
    const auto interval = JDIMENSION(S.restart_interval);
    JDIMENSION row = 0;
    for (JDIMENSION d = 0; d < rows / 4 && row == 0; ++d)
        for (const JDIMENSION r : {rows / 2 - d, rows / 2 + d + 1}) {
            const std::uint64_t mcus = std::uint64_t(r) * perRow;
            if (r > 0 && r < rows && mcus % interval == 0 && mcus / interval % 8 == 0) {
                row = r;
                break;
            }
        }
    if (row == 0) return 0;
    // The marker before restart interval number `wanted`: the wanted-th one in the data.
    const std::uint64_t wanted = std::uint64_t(row) * perRow / interval;
    std::uint64_t seen = 0;
    for (std::size_t at = Scan; at + 1 < Size; ++at) {
        const auto* ff = static_cast<const unsigned char*>(std::memchr(Data + at, 0xFF, Size - at));
        if (!ff || std::size_t(ff - Data) + 1 >= Size) return 0;
        at = std::size_t(ff - Data);
        const unsigned char next = Data[at + 1];
        if (next == 0 || next == 0xFF) continue; // a stuffed byte, or fill before a marker
        if (next < JPEG_RST0 || next > JPEG_RST0 + 7) return 0; // the scan ends first
        if (++seen == wanted) {
            if (next != JPEG_RST0 + 7) return 0;
            Marker = at;
            return row;
        }
        ++at;
    }
    return 0;
}

} // namespace

BandSplit FindBandSplit(const jpeg_decompress_struct& Header, const unsigned char* Data,
                        std::size_t Size) {
    BandSplit split;
    if (Header.progressive_mode || Header.arith_code || Header.restart_interval == 0 ||
        Header.comps_in_scan != Header.num_components || Header.num_components < 2)
        return split;
    split.Scan = scanStart(Data, Size, &split.Frame);
    if (split.Scan == 0 || split.Frame == 0) return split;
    split.Row = splitRow(Header, Data, Size, split.Scan, split.Marker);
    return split;
}

bool DecodeInBands(const jpeg_decompress_struct& Header, const unsigned char* Data,
                   std::size_t Size, const BandSplit& Split, jvirt_barray_control* const* Whole,
                   const THelperJob::Offer& Helpers) {
    try {
        BandDecoder top, bottom;
        for (int c = 0; c < Header.num_components; ++c) {
            Whole[c]->Packed.SplitAt(Split.Row * JDIMENSION(Header.comp_info[c].v_samp_factor));
            top.Whole[c] = bottom.Whole[c] = Whole[c];
        }
        bottom.FirstRow = Split.Row;
        const JDIMENSION topHeight = Split.Row * JDIMENSION(Header.max_v_samp_factor * DCTSIZE);
        // The header up to the frame's line count, the band's line count, the header's rest.
        for (BandDecoder* b : {&top, &bottom}) {
            const JDIMENSION height = b == &top ? topHeight : Header.image_height - topHeight;
            b->Input.Height[0] = static_cast<unsigned char>(height >> 8);
            b->Input.Height[1] = static_cast<unsigned char>(height & 0xFF);
            b->Input.Pieces[0] = {Data, Split.Frame + 5};
            b->Input.Pieces[1] = {b->Input.Height, 2};
            b->Input.Pieces[2] = {Data + Split.Frame + 7, Split.Scan - Split.Frame - 7};
            b->Input.Count = 4;
        }
        // The top band ends where the marker stands (its source then ends the picture).
        top.Input.Pieces[3] = {Data + Split.Scan, Split.Marker - Split.Scan};
        bottom.Input.Pieces[3] = {Data + Split.Marker + 2, Size - Split.Marker - 2};
        THelperJob other(Helpers, [&bottom] { return decodeAndPack(bottom); });
        top.Done = decodeAndPack(top);
        bottom.Done = other.Join();
        return top.Done && bottom.Done;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace quillo::jpegblocks
