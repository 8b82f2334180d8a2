// The lossless transform moves a JPEG's blocks exactly as libjpeg-turbo's own transform does, for
// every sampling and turn: the two results decode to the same pixels, to the last bit.
#include "imaging/lossless_jpeg.h"
#include "tests/imaging/fixtures.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <vector>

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
    const struct {
        TOrientation edit;
        int op;
    } edits[] = {
        {TOrientation::Normal, TJXOP_NONE},           {TOrientation::FlipHorizontal, TJXOP_HFLIP},
        {TOrientation::Rotate180, TJXOP_ROT180},      {TOrientation::FlipVertical, TJXOP_VFLIP},
        {TOrientation::Transpose, TJXOP_TRANSPOSE},   {TOrientation::Rotate90, TJXOP_ROT90},
        {TOrientation::Transverse, TJXOP_TRANSVERSE}, {TOrientation::Rotate270, TJXOP_ROT270},
    };
    // Whole MCUs in both directions, a size with partial blocks on both edges, and one large
    // enough to be encoded in two bands (an odd number of MCU rows, partial blocks at the right).
    for (const QSize size : {QSize(96, 64), QSize(83, 45), QSize(1028, 1040)}) {
        const TRGBImage picture = patternImage(size.width(), size.height());
        for (const Case& c : cases) {
            if (size.width() > 1000 && (c.sampling == TJSAMP_440 || c.progressive)) continue;
            const QByteArray source = encode(picture, c.sampling, c.progressive);
            ASSERT_FALSE(source.isEmpty()) << c.name;
            for (const auto& e : edits) {
                SCOPED_TRACE(testing::Message() << c.name << " " << size.width() << "x"
                                                << size.height() << " edit " << int(e.edit));
                const QByteArray expected = referenceTurn(source, e.op);
                QByteArray got;
                const bool lossless = TransformJpegLosslessly(source, e.edit, got);
                // Where the library finds the turn imperfect, so do we (the caller re-encodes).
                ASSERT_EQ(lossless, !expected.isEmpty());
                if (!lossless) continue;
                EXPECT_EQ(isProgressive(got), c.progressive);
                int ew = 0, eh = 0, gw = 0, gh = 0;
                const std::vector<unsigned char> want = decode(expected, ew, eh);
                const std::vector<unsigned char> have = decode(got, gw, gh);
                ASSERT_FALSE(have.empty());
                ASSERT_EQ(QSize(gw, gh), QSize(ew, eh));
                EXPECT_TRUE(have == want);
            }
        }
    }
    // Not a JPEG, and a JPEG cut off in its header: no result, no crash.
    const QByteArray good = encode(patternImage(32, 32), TJSAMP_420, false);
    QByteArray out = "untouched";
    EXPECT_FALSE(TransformJpegLosslessly(QByteArray("not a picture"), TOrientation::Rotate90, out));
    EXPECT_FALSE(TransformJpegLosslessly(good.left(40), TOrientation::Rotate90, out));
    EXPECT_EQ(out, QByteArray("untouched"));
}
