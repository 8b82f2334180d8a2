// SPDX-License-Identifier: GPL-3.0-or-later
// TRGBImage and files: the writable-format table, the six writers (checked in their headers),
// reading back, refusals, atomic writes and decoding on two threads.
#include "base/exception.h"
#include "imaging/image_filter.h"
#include "imaging/rgb_image.h"
#include "tests/imaging/fixtures.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <thread>

using namespace quillo;
using quillo::test::maxDifference;
using quillo::test::patternImage;

namespace {

// The uchar casts stop bytes of 0x80 and above from sign-extending into the other half. Bytes 43
// 00 (hex) give 67. Nothing checks the length, so the buffer must reach at least to at + 1.
int u16le(const QByteArray& b, int at) {
    return uchar(b[at]) | uchar(b[at + 1]) << 8;
}
// The same with the high byte first, as PSD headers store numbers: bytes 00 03 give 3.
int u16be(const QByteArray& b, int at) {
    return uchar(b[at]) << 8 | uchar(b[at + 1]);
}

// Values of a TIFF tag in the first directory (SHORT values only).
std::vector<int> tiffTag(const QByteArray& b, int tag) {
    // "II" marks little-endian TIFF; any other start is read as big-endian.
    const bool le = b.startsWith("II");
    auto u16 = [&](qsizetype at) { return le ? u16le(b, int(at)) : u16be(b, int(at)); };
    auto u32 = [&](qsizetype at) {
        return le ? uint(u16(at)) | uint(u16(at + 2)) << 16
                  : uint(u16(at)) << 16 | uint(u16(at + 2));
    };
    // The four bytes at offset 4 hold the position of the first directory, which is a two-byte
    // entry count followed by 12-byte entries.
    const uint dir = u32(4);
    const int count = u16(dir);
    for (int i = 0; i < count; ++i) {
        const qsizetype e = dir + 2 + i * 12;
        if (u16(e) != tag) continue;
        const uint n = u32(e + 4);
        // An entry's value field has four bytes, so one or two SHORTs sit in it directly. Three of
        // them, such as 8, 8, 8 for bits per sample, need six bytes, and then the field holds
        // their file offset instead.
        const qsizetype at = n <= 2 ? e + 8 : qsizetype(u32(e + 8));
        std::vector<int> values;
        for (uint k = 0; k < n; ++k)
            values.push_back(u16(at + 2 * k));
        return values;
    }
    // A missing tag gives an empty list, which differs from every list the callers expect and so
    // fails their check.
    return {};
}

// The sum of the first quantisation table: libjpeg's luminance table scaled for quality 90.
int firstQuantTableSum(const QByteArray& b) {
    // FF DB opens a table segment. Five bytes are skipped: two of marker, two of length and one of
    // precision and table number. The entries are taken as 8-bit. Without a marker the sum stays 0
    // and cannot match the expected one.
    const qsizetype at = b.indexOf("\xFF\xDB");
    int sum = 0;
    for (int i = 0; at >= 0 && i < 64; ++i)
        sum += uchar(b[at + 5 + i]);
    return sum;
}

// Quality 90 scales the table to 200 - 2 * 90 = 20 percent, rounded: 16 becomes (320 + 50) / 100 =
// 3. The file stores its entries in zigzag order and this table is in row order, which makes no
// difference to a sum.
int expectedQuality90Sum() {
    static const int base[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                 58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                 22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                 77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                 103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
    int sum = 0;
    for (int q : base)
        sum += std::clamp((q * 20 + 50) / 100, 1, 255);
    return sum;
}

} // namespace

TEST(RGBImageFiles, FormatTable) {
    using F = TImageFormat;
    // The six of old, then today's formats (this build's libheif has both encoders).
    const QList<F> writable = {F::Bmp,  F::Jpg,  F::Png,  F::Psd,  F::Tga,
                               F::Tiff, F::Webp, F::Heic, F::Avif, F::Jxl};
    // List equality covers the order too, so moving a format fails this as much as dropping one.
    EXPECT_EQ(TRGBImage::WritableFormats(), writable);
    const char* expected[] = {"",     "bmp",  "jpg",  "png",  "psd", "tga",
                              "tiff", "webp", "heic", "avif", "jxl", ""};
    for (int i = 0; i < 12; ++i) // None, the ten formats, and a value no format has
        EXPECT_EQ(TRGBImage::FormatExtension(F(i)), QLatin1String(expected[i])) << i;
    // Only the text after the last dot of the file name counts, in either case: "a.b.png" is Png,
    // while the dot in "dir.jpg/file" belongs to a folder. Aliases are not general: "heif" is
    // accepted for Heic, but "jpeg" and "tif" give None although Jpg and Tiff are writable.
    const struct {
        const char* name;
        F format;
    } cases[] = {
        {"photo.JPG", F::Jpg},   {"scan.tiff", F::Tiff}, {"scan.tif", F::None},
        {"photo.jpeg", F::None}, {"a.Bmp", F::Bmp},      {"x.png", F::Png},
        {"x.psd", F::Psd},       {"x.tga", F::Tga},      {"x.gif", F::None},
        {"x.pcx", F::None},      {"noext", F::None},     {"dir.jpg/file", F::None},
        {"/p/a.b.png", F::Png},  {"x.WebP", F::Webp},    {"x.HEIC", F::Heic},
        {"x.heif", F::Heic},     {"x.avif", F::Avif},    {"x.jxl", F::Jxl},
        {"x.cr2", F::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRGBImage::FormatOf(QString::fromUtf8(c.name)), c.format) << c.name;
}

TEST(RGBImageFiles, UnsupportedExtensionsRaiseTheProgramsMessage) {
    const QString dir = test::makeTempDir(QStringLiteral("ext"));
    const TRGBImage image = patternImage(8, 8);
    for (const char* name : {"a.jpeg", "a.gif", "a.pcx", "a.tif", "a"}) {
        try {
            image.SaveToFile(dir + "/" + name);
            // Reached whenever nothing was thrown, so a plain false return counts as a failure
            // here too. The loop still goes on to the remaining names.
            ADD_FAILURE() << name << " was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Cannot save a file. Unsupported file extension."));
        }
        // The refusal must come before the file is created, or an empty file would stay behind.
        EXPECT_FALSE(QFileInfo::exists(dir + "/" + name)) << name;
    }
    // The empty image raises the same for an unwritable extension and fails for a writable one.
    EXPECT_THROW(TRGBImage().SaveToFile(dir + "/a.jpeg"), Exception);
    // With a writable extension the empty image is reported by the return value and not by an
    // exception, so callers have to handle both.
    EXPECT_FALSE(TRGBImage().SaveToFile(dir + "/a.png"));
}

TEST(RGBImageFiles, WritersRoundTripWithTheirHeaderLayout) {
    const QString dir = test::makeTempDir(QStringLiteral("rt"));
    const TRGBImage image = patternImage(67, 41); // odd width: rows are not 4-byte multiples
    // Each row ties a file name to the writer its extension should select, and to a check on the
    // raw bytes that does not depend on the picture reader.
    struct Case {
        const char* name;
        bool (TRGBImage::*writer)(const QString&) const;
        bool lossless;
        std::function<void(const QByteArray&)> header;
    };
    const Case cases[] = {
        {"a.bmp", &TRGBImage::SaveAsBMP, true,
         [](const QByteArray& b) {
             EXPECT_TRUE(b.startsWith("BM"));
             EXPECT_EQ(u16le(b, 28), 24);
         }},
        {"a.PNG", &TRGBImage::SaveAsPNG, true,
         [](const QByteArray& b) {
             EXPECT_TRUE(b.startsWith("\x89PNG"));
             // The signature and the first chunk's length and type take 16 bytes, width and height
             // 8 more, which puts the bit depth at 24.
             EXPECT_EQ(uchar(b[24]), 8); // bit depth
             EXPECT_EQ(uchar(b[25]), 2); // colour type RGB
         }},
        {"a.psd", &TRGBImage::SaveAsPSD, true,
         [](const QByteArray& b) {
             EXPECT_TRUE(b.startsWith("8BPS"));
             EXPECT_EQ(u16be(b, 12), 3); // channels
             EXPECT_EQ(u16be(b, 22), 8); // depth
             EXPECT_EQ(u16be(b, 24), 3); // RGB mode
         }},
        {"a.tga", &TRGBImage::SaveAsTGA, true,
         [](const QByteArray& b) {
             EXPECT_EQ(uchar(b[2]), 2);   // uncompressed true colour
             EXPECT_EQ(uchar(b[16]), 24); // bits per pixel
             EXPECT_EQ(u16le(b, 12), 67);
         }},
        {"a.tiff", &TRGBImage::SaveAsTIFF, true,
         [](const QByteArray& b) {
             EXPECT_EQ(tiffTag(b, 277), std::vector<int>{3});         // samples per pixel
             EXPECT_EQ(tiffTag(b, 258), (std::vector<int>{8, 8, 8})); // bits per sample
         }},
        {"a.JPG", &TRGBImage::SaveAsJPG, false,
         [](const QByteArray& b) {
             EXPECT_TRUE(b.startsWith("\xFF\xD8\xFF"));
             // JPEG files do not store the quality setting, so it is checked through the
             // quantisation table that the setting produces.
             EXPECT_EQ(firstQuantTableSum(b), expectedQuality90Sum());
         }},
    };
    for (const Case& c : cases) {
        // The header checks are shared lambdas whose failure lines do not tell which of the two
        // files was read; the trace at least names the case.
        SCOPED_TRACE(c.name);
        // Through the extension dispatch and through the writer itself (other extension).
        const QString byExtension = dir + "/" + c.name;
        // ".out" is no writable extension, so the direct writer has to choose the format by
        // itself, without help from the name.
        const QString byWriter = dir + "/w-" + c.name + ".out";
        ASSERT_TRUE(image.SaveToFile(byExtension));
        // Both writes are asserted because the header checks index into the bytes without testing
        // their length.
        ASSERT_TRUE((image.*c.writer)(byWriter));
        c.header(test::readFile(byExtension));
        c.header(test::readFile(byWriter));

        TRGBImage back;
        ASSERT_TRUE(back.LoadFromFile(byExtension));
        // Asserted before the pixels are compared, so a wrong size is reported as such and not as
        // a colour difference.
        ASSERT_EQ(QSize(back.Width(), back.Height()), QSize(67, 41));
        const int diff = maxDifference(back, image);
        if (c.lossless)
            EXPECT_EQ(diff, 0);
        else
            EXPECT_LT(diff, 80); // JPEG: close, not exact (the checker has sharp edges)
    }
}

TEST(RGBImageFiles, WritersKeepGrayPicturesInRGB) {
    // A picture with few colours must still come out as 24-bit RGB, not palette or gray.
    const QString dir = test::makeTempDir(QStringLiteral("gray"));
    TRGBImage gray = patternImage(16, 16);
    gray.GrayScale();
    ASSERT_TRUE(gray.SaveAsPSD(dir + "/g.psd"));
    ASSERT_TRUE(gray.SaveAsTGA(dir + "/g.tga"));
    ASSERT_TRUE(gray.SaveAsPNG(dir + "/g.png"));
    // The same header offsets as in the round-trip test. A gray file would show 1 channel in the
    // PSD, and the PNG colour type would be 0 for gray or 3 for a palette.
    EXPECT_EQ(u16be(test::readFile(dir + "/g.psd"), 12), 3);
    EXPECT_EQ(uchar(test::readFile(dir + "/g.tga")[16]), 24);
    EXPECT_EQ(uchar(test::readFile(dir + "/g.png")[25]), 2);
}

TEST(RGBImageFiles, ReadsOtherFormatsAndRefusesGifEmfAndUnknownFiles) {
    const QString dir = test::makeTempDir(QStringLiteral("read"));
    const TRGBImage image = patternImage(30, 20);
    test::writeFile(dir + "/a.pcx", test::magickBytes(image, "PCX"));
    test::writeFile(dir + "/a.wbmp", test::magickBytes(image, "WBMP"));
    // A GIF under a .gif name is refused by name, even though the libraries read GIF.
    test::writeFile(dir + "/anim.gif", test::magickBytes(image, "GIF"));
    test::writeFile(dir + "/ANIM.GIF", test::magickBytes(image, "GIF"));
    // Only a header: record type 1 in the first bytes and the signature at offset 40, with zeros
    // elsewhere and no drawing records.
    QByteArray emf(88, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    test::writeFile(dir + "/a.emf", emf);
    test::writeFile(dir + "/junk.png", "not a picture at all");
    test::writeFile(dir + "/empty.jpg", "");
    // This one starts like a real JPEG and stops right after its second marker, so a look at the
    // first bytes is not enough to refuse it.
    test::writeFile(dir + "/cut.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4));

    TRGBImage picture;
    ASSERT_TRUE(picture.LoadFromFile(dir + "/a.pcx"));
    EXPECT_EQ(maxDifference(picture, image), 0);
    ASSERT_TRUE(picture.LoadFromFile(dir + "/a.wbmp")); // 1 bit: only the size survives
    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(30, 20));

    for (const char* name :
         {"anim.gif", "ANIM.GIF", "a.emf", "junk.png", "empty.jpg", "cut.jpg", "missing.bmp"}) {
        // A good picture is loaded again before each refusal. Without it the image would already
        // be empty after the first one, and the checks below would prove nothing for the other
        // names.
        ASSERT_TRUE(picture.LoadFromFile(dir + "/a.pcx"));
        EXPECT_FALSE(picture.LoadFromFile(dir + "/" + name)) << name;
        EXPECT_FALSE(picture.HasImage()) << name; // cleared first: the old picture is gone
        EXPECT_EQ(picture.Width(), 0) << name;
    }
}

TEST(RGBImageFiles, AFailedWriteLeavesTheOldFile) {
    const QString dir = test::makeTempDir(QStringLiteral("safe"));
    const QString name = dir + "/keep.png";
    test::writeFile(name, "old contents");
    EXPECT_FALSE(TRGBImage().SaveToFile(name)); // empty image: nothing written
    EXPECT_EQ(test::readFile(name), QByteArray("old contents"));
    // The missing folder is reported as false; the writer neither throws nor creates the path.
    EXPECT_FALSE(patternImage(4, 4).SaveAsPNG(dir + "/no/such/folder/x.png"));
    // No temporary files are left behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"keep.png"});
}

TEST(RGBImageFiles, FilterFileRewritesOnlyWritableExtensions) {
    const QString dir = test::makeTempDir(QStringLiteral("filter"));
    const TRGBImage image = patternImage(20, 10);
    image.SaveToFile(dir + "/a.bmp");
    image.SaveToFile(dir + "/a.jpg");
    // The copy holds a valid JPEG, so the Unsupported result below comes from the name and not
    // from unreadable contents.
    QFile::copy(dir + "/a.jpg", dir + "/b.jpeg");
    const QByteArray jpeg = test::readFile(dir + "/b.jpeg");

    EXPECT_EQ(FilterFile(QStringLiteral("grayscale"), dir + "/a.bmp"), FilterFileResult::Written);
    EXPECT_EQ(FilterFile(QStringLiteral("grayscale"), dir + "/a.jpg"), FilterFileResult::Written);
    EXPECT_EQ(FilterFile(QStringLiteral("grayscale"), dir + "/b.jpeg"),
              FilterFileResult::Unsupported);
    EXPECT_EQ(FilterFile(QStringLiteral("grayscale"), dir + "/none.bmp"),
              FilterFileResult::Unreadable);
    EXPECT_EQ(test::readFile(dir + "/b.jpeg"), jpeg);
    TRGBImage back;
    ASSERT_TRUE(back.LoadFromFile(dir + "/a.bmp"));
    TRGBImage gray;
    // The expected picture is made in memory with the same operation. BMP is lossless, so the
    // difference must be 0; a.jpg gets no such comparison because encoding it changes pixels.
    gray.Assign(image);
    gray.GrayScale();
    EXPECT_EQ(maxDifference(back, gray), 0);

    // Every key maps to a working operation; others apply nothing.
    for (const QString& key : ImageFilterKeys()) {
        // Each key gets a fresh picture, so one filter's result cannot hide another that does
        // nothing.
        TRGBImage p = patternImage(9, 9);
        EXPECT_TRUE(ApplyImageFilter(p, key)) << key.toStdString();
        EXPECT_GT(maxDifference(p, patternImage(9, 9)), 0) << key.toStdString();
    }
    TRGBImage p = patternImage(9, 9);
    EXPECT_FALSE(ApplyImageFilter(p, QStringLiteral("Lighten")));
    EXPECT_EQ(maxDifference(p, patternImage(9, 9)), 0);
}

TEST(RGBImageFiles, TwoThreadsDecodeTheSameFilesIdentically) {
    const QString dir = test::makeTempDir(QStringLiteral("mt"));
    const TRGBImage image = patternImage(300, 200);
    QStringList files;
    for (const char* name : {"a.jpg", "a.png", "a.bmp", "a.psd", "a.tga", "a.tiff"}) {
        files << dir + "/" + name;
        ASSERT_TRUE(image.SaveToFile(files.back()));
    }
    files << dir + "/a.pcx";
    test::writeFile(files.back(), test::magickBytes(image, "PCX"));

    // Every file is decoded once on this thread first, and the workers compare their bytes with
    // these. The list is complete before the threads start and is not changed afterwards.
    std::vector<std::vector<std::uint8_t>> reference;
    for (const QString& f : files) {
        TRGBImage p;
        EXPECT_TRUE(p.LoadFromFile(f)) << f.toStdString();
        reference.emplace_back(p.Pixels(), p.Pixels() + p.ByteCount());
    }
    // Both workers add to this counter, so a plain int would be a data race.
    std::atomic<int> mismatches{0};
    auto worker = [&](int offset) {
        for (int round = 0; round < 5; ++round)
            for (int k = 0; k < files.size(); ++k) {
                // The offset makes the workers start at different files. With seven files and
                // offset 3 the second begins at index 3, and at k = 5 it wraps to 8 % 7 = 1.
                const int i = (k + offset) % int(files.size());
                TRGBImage p;
                // Each decode uses its own image, and the bytes are compared only when loading
                // succeeded. A failed load counts as a mismatch.
                if (!p.LoadFromFile(files[i]) ||
                    std::vector<std::uint8_t>(p.Pixels(), p.Pixels() + p.ByteCount()) !=
                        reference[size_t(i)])
                    ++mismatches;
            }
    };
    std::thread a(worker, 0), b(worker, 3);
    // Both joins must come before the count is read and before the locals go out of scope, since
    // the worker refers to them. Destroying a thread that was not joined would end the program.
    a.join();
    b.join();
    EXPECT_EQ(mismatches.load(), 0);
}
