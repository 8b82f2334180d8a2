// SPDX-License-Identifier: GPL-3.0-or-later
// The lossless transform moves a JPEG's blocks exactly as libjpeg-turbo's own transform does, for
// every sampling and turn: the two results decode to the same pixels, to the last bit.
#include "imaging/lossless_jpeg.h"
#include "jpegturn/jpeg_packed_blocks.h"
#include "tests/imaging/fixtures.h"

#include <QByteArray>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

using namespace quillo;
using namespace quillo::test;

namespace {

struct Tj {
    tjhandle Handle;
    explicit Tj(tjhandle H) : Handle(H) {}
    ~Tj() { tjDestroy(Handle); }
};

QByteArray encode(const TRGBImage& Image, int Sampling, bool Progressive) {
    Tj tj(tjInitCompress());
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int flags = Progressive ? TJFLAG_PROGRESSIVE : 0;
    if (tjCompress2(tj.Handle, Image.Pixels(), Image.Width(), 0, Image.Height(), TJPF_RGB, &out,
                    &size, Sampling, 85, flags) != 0)
        return {};
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    return bytes;
}

// libjpeg-turbo's transform, the reference; empty when it finds the turn imperfect.
QByteArray referenceTurn(const QByteArray& Jpeg, int Operation) {
    Tj tj(tjInitTransform());
    tjtransform t{};
    t.op = Operation;
    t.options = TJXOPT_PERFECT;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjTransform(tj.Handle, reinterpret_cast<const unsigned char*>(Jpeg.constData()),
                    static_cast<unsigned long>(Jpeg.size()), 1, &out, &size, &t, 0) != 0) {
        tjFree(out);
        return {};
    }
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    return bytes;
}

// Decoded RGB pixels and size; empty when undecodable.
std::vector<unsigned char> decode(const QByteArray& Jpeg, int& Width, int& Height) {
    Tj tj(tjInitDecompress());
    int sampling = 0, colours = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(Jpeg.constData());
    if (tjDecompressHeader3(tj.Handle, data, static_cast<unsigned long>(Jpeg.size()), &Width,
                            &Height, &sampling, &colours) != 0)
        return {};
    std::vector<unsigned char> pixels(std::size_t(Width) * Height * 3);
    if (tjDecompress2(tj.Handle, data, static_cast<unsigned long>(Jpeg.size()), pixels.data(),
                      Width, 0, Height, TJPF_RGB, 0) != 0)
        return {};
    return pixels;
}

bool isProgressive(const QByteArray& Jpeg) {
    return Jpeg.contains(QByteArray("\xFF\xC2", 2));
}

const struct {
    TOrientation edit;
    int op;
} edits[] = {
    {TOrientation::Normal, TJXOP_NONE},           {TOrientation::FlipHorizontal, TJXOP_HFLIP},
    {TOrientation::Rotate180, TJXOP_ROT180},      {TOrientation::FlipVertical, TJXOP_VFLIP},
    {TOrientation::Transpose, TJXOP_TRANSPOSE},   {TOrientation::Rotate90, TJXOP_ROT90},
    {TOrientation::Transverse, TJXOP_TRANSVERSE}, {TOrientation::Rotate270, TJXOP_ROT270},
};

// Every edit of Source against the library's transform: the same verdict on perfection, and the
// same pixels where it is perfect.
void expectTurnsLikeTheLibrary(const QByteArray& Source, bool Progressive) {
    for (const auto& e : edits) {
        SCOPED_TRACE(testing::Message() << "edit " << int(e.edit));
        const QByteArray expected = referenceTurn(Source, e.op);
        QByteArray got;
        const bool lossless = TransformJpegLosslessly(Source, e.edit, got);
        // Where the library finds the turn imperfect, so do we (the caller re-encodes).
        ASSERT_EQ(lossless, !expected.isEmpty());
        if (!lossless) continue;
        EXPECT_EQ(isProgressive(got), Progressive);
        int ew = 0, eh = 0, gw = 0, gh = 0;
        const std::vector<unsigned char> want = decode(expected, ew, eh);
        const std::vector<unsigned char> have = decode(got, gw, gh);
        ASSERT_FALSE(have.empty());
        ASSERT_EQ(QSize(gw, gh), QSize(ew, eh));
        EXPECT_TRUE(have == want);
    }
}

// How a sequential JPEG is coded beyond what TurboJPEG offers.
enum class Coding { ScanPerComponent, Arithmetic, RestartEveryRow, RestartEvery7 };

// Image as a sequential JPEG through libjpeg (4:2:0, quality 90), coded as asked.
QByteArray encodeWithLibjpeg(const TRGBImage& Image, Coding How) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors{};
    codec.err = jpeg_std_error(&errors); // the fixtures are valid: errors end the test binary
    jpeg_create_compress(&codec);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&codec, &out, &size);
    codec.image_width = JDIMENSION(Image.Width());
    codec.image_height = JDIMENSION(Image.Height());
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, 90, TRUE);
    jpeg_scan_info scans[3] = {};
    if (How == Coding::ScanPerComponent) {
        for (int c = 0; c < 3; ++c) {
            scans[c].comps_in_scan = 1;
            scans[c].component_index[0] = c;
            scans[c].Se = DCTSIZE2 - 1;
        }
        codec.scan_info = scans;
        codec.num_scans = 3;
    }
    codec.arith_code = How == Coding::Arithmetic;
    if (How == Coding::RestartEveryRow) codec.restart_in_rows = 1;
    if (How == Coding::RestartEvery7) codec.restart_interval = 7;
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        auto* row = const_cast<JSAMPLE*>(Image.Pixels() + std::size_t(codec.next_scanline) *
                                                              std::size_t(Image.Width()) * 3);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// Jpeg (coded in several scans) with its first scan repeated after the last: a broken file whose
// decoder comes back to rows it has filled.
QByteArray withFirstScanRepeated(const QByteArray& Jpeg) {
    const auto scanEnd = [&](qsizetype At) { // the next marker that is no restart marker
        for (At = Jpeg.indexOf('\xFF', At); At >= 0; At = Jpeg.indexOf('\xFF', At + 2)) {
            const auto next = static_cast<unsigned char>(Jpeg[At + 1]);
            if (next != 0 && (next < 0xD0 || next > 0xD7)) return At;
        }
        return Jpeg.size();
    };
    const qsizetype first = Jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype firstEnd = scanEnd(first + 2);
    const qsizetype end = Jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    return Jpeg.left(end) + Jpeg.mid(first, firstEnd - first) + Jpeg.mid(end);
}

// Jpeg with Segment (whole marker segments) put in before its EOI, or with Middle in the middle
// of its entropy-coded data.
QByteArray withBeforeEnd(const QByteArray& Jpeg, const QByteArray& Segment) {
    const qsizetype end = Jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    return Jpeg.left(end) + Segment + Jpeg.mid(end);
}
QByteArray withInScan(const QByteArray& Jpeg, const QByteArray& Segment) {
    const qsizetype scan = Jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    qsizetype at = scan + (Jpeg.size() - scan) / 2;
    while (Jpeg[at - 1] == '\xFF' || Jpeg[at] == '\xFF')
        ++at;
    return Jpeg.left(at) + Segment + Jpeg.mid(at);
}

} // namespace

TEST(LosslessJpeg, BlocksMoveAsTheLibrarysOwnTransformMovesThem) {
    struct Case {
        const char* name;
        int sampling;
        bool progressive;
    };
    const Case cases[] = {
        {"4:2:0", TJSAMP_420, false}, {"4:2:2", TJSAMP_422, false},
        {"4:4:0", TJSAMP_440, false}, {"4:4:4", TJSAMP_444, false},
        {"gray", TJSAMP_GRAY, false}, {"4:2:0 progressive", TJSAMP_420, true},
    };
    // Whole MCUs in both directions, a size with partial blocks on both edges, and one large
    // enough to be encoded in chunks (an odd number of MCU rows, partial blocks at the right).
    for (const QSize size : {QSize(96, 64), QSize(83, 45), QSize(1028, 1040)}) {
        const TRGBImage picture = patternImage(size.width(), size.height());
        for (const Case& c : cases) {
            if (size.width() > 1000 && (c.sampling == TJSAMP_440 || c.progressive)) continue;
            const QByteArray source = encode(picture, c.sampling, c.progressive);
            ASSERT_FALSE(source.isEmpty()) << c.name;
            SCOPED_TRACE(testing::Message()
                         << c.name << " " << size.width() << "x" << size.height());
            expectTurnsLikeTheLibrary(source, c.progressive);
        }
    }
    // Not a JPEG, and a JPEG cut off in its header: no result, no crash.
    const QByteArray good = encode(patternImage(32, 32), TJSAMP_420, false);
    QByteArray out = "untouched";
    EXPECT_FALSE(TransformJpegLosslessly(QByteArray("not a picture"), TOrientation::Rotate90, out));
    EXPECT_FALSE(TransformJpegLosslessly(good.left(40), TOrientation::Rotate90, out));
    EXPECT_EQ(out, QByteArray("untouched"));
}

// A sequential file's blocks are kept packed (only their nonzero coefficients) between decoding
// and encoding, a large one with restart markers is decoded in two bands at once, and a large one
// is encoded in chunks, those of a single-scan file while it is decoded. Blocks without a single
// nonzero coefficient, blocks with all 64, a file coded in one scan per component, arithmetic
// coding, restart markers every row or every 7 MCUs (in bands), a quarter turn whose width in
// MCUs has no divisor to make columns of, and broken files (rows filled twice, tables defined
// again after the scan, a second frame header in the middle of the scan) all come out as the
// library's transform has them.
TEST(LosslessJpeg, PackedBlocksMoveAsTheLibrarysOwnTransformMovesThem) {
    TRGBImage grey, noise;
    grey.CreateBlank(64, 48); // mid grey: every coefficient of every block is zero
    std::fill(grey.Pixels(), grey.Pixels() + 64 * 48 * 3, std::uint8_t(128));
    noise.CreateBlank(272, 160);
    unsigned seed = 7;
    for (std::uint8_t *p = noise.Pixels(), *end = p + 272 * 160 * 3; p != end; ++p)
        *p = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    const TRGBImage picture = patternImage(528, 272);
    const TRGBImage large = patternImage(1056, 1040); // over a megapixel: decoded in bands
    const QByteArray scanPerComponent = encodeWithLibjpeg(picture, Coding::ScanPerComponent);
    const QByteArray largeSequential = encode(large, TJSAMP_420, false);
    QByteArray otherTable("\xFF\xDB\x00\x43\x00", 5); // table 0: every step 1
    otherTable.append(64, '\x01');
    const qsizetype sof = largeSequential.indexOf(QByteArray("\xFF\xC0", 2));
    const QByteArray frameHeader = largeSequential.mid(
        sof, 2 + (uchar(largeSequential[sof + 2]) << 8 | uchar(largeSequential[sof + 3])));
    const struct {
        const char* name;
        QByteArray source;
    } sources[] = {
        {"all zero", encode(grey, TJSAMP_420, false)},
        {"dense", encode(noise, TJSAMP_444, false)},
        {"scan per component", scanPerComponent},
        {"arithmetic", encodeWithLibjpeg(picture, Coding::Arithmetic)},
        {"restart every row", encodeWithLibjpeg(picture, Coding::RestartEveryRow)},
        {"large, restart every row", encodeWithLibjpeg(large, Coding::RestartEveryRow)},
        {"large, restart every 7", encodeWithLibjpeg(large, Coding::RestartEvery7)},
        {"rows filled twice", withFirstScanRepeated(scanPerComponent)},
        {"large, 67 MCUs wide when turned", encode(patternImage(1040, 1072), TJSAMP_420, false)},
        {"large, rows filled twice", withFirstScanRepeated(largeSequential)},
        {"large, tables again after the scan", withBeforeEnd(largeSequential, otherTable)},
        {"large, frame header in the scan", withInScan(largeSequential, frameHeader)},
    };
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        ASSERT_GT(s.source.size(), 100);
        expectTurnsLikeTheLibrary(s.source, false);
    }
}
