// SPDX-License-Identifier: GPL-3.0-or-later
// The lossless transform moves a JPEG's blocks exactly as libjpeg-turbo's own transform does, for
// every sampling and turn: the two results decode to the same pixels, to the last bit.
#include "imaging/crop_tool.h"
#include "imaging/lossless_jpeg.h"
#include "jpegturn/jpeg_packed_blocks.h"
#include "tests/imaging/fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"

#include <QByteArray>
#include <QFile>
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

// libjpeg-turbo's transform, the reference; empty when it refuses (an imperfect turn).
QByteArray referenceTransform(const QByteArray& Jpeg, tjtransform T) {
    Tj tj(tjInitTransform());
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjTransform(tj.Handle, reinterpret_cast<const unsigned char*>(Jpeg.constData()),
                    static_cast<unsigned long>(Jpeg.size()), 1, &out, &size, &T, 0) != 0) {
        tjFree(out);
        return {};
    }
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    return bytes;
}

QByteArray referenceTurn(const QByteArray& Jpeg, int Operation) {
    tjtransform t{};
    t.op = Operation;
    t.options = TJXOPT_PERFECT;
    return referenceTransform(Jpeg, t);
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

namespace {

// libjpeg-turbo's crop after its turn Operation, the reference; empty when it refuses.
QByteArray referenceCrop(const QByteArray& Jpeg, int Operation, const QRect& Crop) {
    tjtransform t{};
    t.op = Operation;
    t.options = TJXOPT_PERFECT | TJXOPT_CROP;
    t.r = tjregion{Crop.x(), Crop.y(), Crop.width(), Crop.height()};
    return referenceTransform(Jpeg, t);
}

} // namespace

// A crop keeps the blocks exactly when its left and top edges lie on the MCU boundaries of the
// picture as turned (an MCU of 16 x 8 needs 16 x 16 with a quarter turn), and then decodes to the
// library's own crop, pixel for pixel; its right and bottom edges may lie anywhere.
TEST(LosslessJpeg, CropsKeepTheBlocksWhereTheLibrarysCropDoes) {
    const TRGBImage picture = patternImage(96, 64);
    const struct {
        const char* name;
        int sampling;
        TOrientation edit;
        QRect crop;
        bool lossless;
    } cases[] = {
        {"4:2:0 on blocks", TJSAMP_420, TOrientation::Normal, QRect(16, 32, 37, 21), true},
        {"4:2:0 to the corner", TJSAMP_420, TOrientation::Normal, QRect(80, 48, 16, 16), true},
        {"4:2:0 whole", TJSAMP_420, TOrientation::Normal, QRect(0, 0, 96, 64), true},
        {"4:2:0 left off blocks", TJSAMP_420, TOrientation::Normal, QRect(8, 16, 40, 40), false},
        {"4:2:0 top off blocks", TJSAMP_420, TOrientation::Normal, QRect(16, 24, 40, 20), false},
        {"4:4:4 on its 8-pixel blocks", TJSAMP_444, TOrientation::Normal, QRect(8, 24, 9, 9), true},
        {"gray", TJSAMP_GRAY, TOrientation::Normal, QRect(40, 8, 50, 50), true},
        {"4:2:2 on its 16 x 8 blocks", TJSAMP_422, TOrientation::Normal, QRect(16, 8, 30, 30),
         true},
        {"4:2:2 left off blocks", TJSAMP_422, TOrientation::Normal, QRect(8, 16, 30, 30), false},
        {"4:2:2 turned on 16 x 16", TJSAMP_422, TOrientation::Rotate90, QRect(16, 16, 30, 30),
         true},
        {"4:2:2 turned: left on its 8", TJSAMP_422, TOrientation::Rotate90, QRect(8, 16, 30, 30),
         false},
        {"4:2:2 turned: top on its 8", TJSAMP_422, TOrientation::Rotate90, QRect(16, 8, 30, 30),
         false},
        {"4:2:0 half turn", TJSAMP_420, TOrientation::Rotate180, QRect(32, 16, 50, 40), true},
        {"4:2:0 mirrored", TJSAMP_420, TOrientation::FlipHorizontal, QRect(0, 16, 33, 17), true},
        {"4:2:0 counterclockwise", TJSAMP_420, TOrientation::Rotate270, QRect(16, 48, 40, 40),
         true},
        {"outside the picture", TJSAMP_420, TOrientation::Normal, QRect(64, 32, 64, 16), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray source = encode(picture, c.sampling, false);
        ASSERT_FALSE(source.isEmpty());
        int op = TJXOP_NONE;
        for (const auto& e : edits)
            if (e.edit == c.edit) op = e.op;
        QByteArray got = "untouched";
        ASSERT_EQ(CropJpegLosslessly(source, c.edit, c.crop, got), c.lossless);
        if (!c.lossless) {
            EXPECT_EQ(got, QByteArray("untouched"));
            continue;
        }
        const QByteArray expected = referenceCrop(source, op, c.crop);
        ASSERT_FALSE(expected.isEmpty());
        int ew = 0, eh = 0, gw = 0, gh = 0;
        const std::vector<unsigned char> want = decode(expected, ew, eh);
        const std::vector<unsigned char> have = decode(got, gw, gh);
        ASSERT_EQ(QSize(gw, gh), c.crop.size());
        ASSERT_EQ(QSize(ew, eh), c.crop.size());
        EXPECT_TRUE(have == want);
    }
}

// A photo stored sideways with its tag, cropped on its blocks and off them: the first keeps the
// library's blocks (pixel for pixel its crop of the stored picture turned upright), the second is
// encoded again; both stand upright with the photo's metadata, which now describes the crop.
TEST(LosslessJpeg, CroppedPhotosKeepTheirMetadataAndDescribeTheCrop) {
    const QString dir = makeTempDir();
    const QString source = dir + "/photo.jpg";
    ASSERT_TRUE(writeTaggedPhoto(source, QSize(96, 80), {TOrientation::Rotate90, true}));
    const QSize block = JpegCropBlock(source, TOrientation::Normal);
    ASSERT_FALSE(block.isEmpty());
    const QRect onBlocks(block.width(), block.height() * 2, 50, 30);
    const QRect offBlocks = onBlocks.translated(3, 1);
    const struct {
        QRect crop;
        TJpegTransformResult result;
    } cases[] = {{onBlocks, TJpegTransformResult::Lossless},
                 {offBlocks, TJpegTransformResult::Reencoded}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crop.x());
        const QString target = dir + QStringLiteral("/crop-%1.jpg").arg(c.crop.x());
        ASSERT_EQ(CropJpegFile(source, target, TOrientation::Normal, c.crop), c.result);
        TRGBImage got;
        ASSERT_TRUE(got.LoadFromFile(target));
        EXPECT_EQ(QSize(got.Width(), got.Height()), c.crop.size());
        EXPECT_LE(orientationTag(target), 1);
        EXPECT_EQ(metadataValue(target, "Exif.Photo.DateTimeOriginal"), DateTakenText);
        EXPECT_EQ(metadataValue(target, "Exif.GPSInfo.GPSLatitude"), GpsLatitude);
        EXPECT_EQ(metadataValue(target, "Exif.Photo.PixelXDimension").toInt(), c.crop.width());
        EXPECT_EQ(metadataValue(target, "Exif.Photo.PixelYDimension").toInt(), c.crop.height());
        EXPECT_FALSE(hasExifThumbnail(target));
        EXPECT_EQ(iccProfile(target), iccProfile(source));
        // The upright picture cut to the rectangle, whichever the route.
        TRGBImage expected;
        ASSERT_TRUE(expected.LoadFromFile(source));
        ASSERT_TRUE(CropPicture(expected, c.crop));
        double sum = 0;
        for (std::size_t i = 0; i < got.ByteCount(); ++i)
            sum += std::abs(int(got.Pixels()[i]) - int(expected.Pixels()[i]));
        EXPECT_LT(sum / double(got.ByteCount()), 6.0);
    }
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray reference = referenceCrop(file.readAll(), TJXOP_ROT90, onBlocks);
    int ew = 0, eh = 0, gw = 0, gh = 0;
    QFile lossless(dir + QStringLiteral("/crop-%1.jpg").arg(onBlocks.x()));
    ASSERT_TRUE(lossless.open(QIODevice::ReadOnly));
    const std::vector<unsigned char> have = decode(lossless.readAll(), gw, gh);
    EXPECT_TRUE(decode(reference, ew, eh) == have);
    // Partial blocks at an edge a quarter turn would move: no grid keeps the blocks then.
    writeFile(dir + "/odd.jpg", encode(patternImage(83, 45), TJSAMP_420, false));
    EXPECT_EQ(JpegCropBlock(dir + "/odd.jpg", TOrientation::Normal), QSize(16, 16));
    EXPECT_TRUE(JpegCropBlock(dir + "/odd.jpg", TOrientation::Rotate90).isEmpty());
    EXPECT_TRUE(JpegCropBlock(dir + "/none.jpg", TOrientation::Normal).isEmpty());
    // A rectangle that leaves the picture is refused, the target untouched.
    EXPECT_EQ(CropJpegFile(source, dir + "/none.jpg", TOrientation::Normal, QRect(60, 0, 40, 10)),
              TJpegTransformResult::Failed);
    EXPECT_FALSE(QFile::exists(dir + "/none.jpg"));
}
