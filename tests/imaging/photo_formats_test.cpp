// SPDX-License-Identifier: GPL-3.0-or-later
// Today's photo formats (HEIC, AVIF, JPEG XL, WebP, .tif) on every path of a picture: listed,
// thumbnailed, read whole upright, converted, saved, with their metadata.
#include "base/exception.h"
#include "base/globals.h"
#include "imaging/metadata.h"
#include "imaging/raw_codec.h"
#include "imaging/thumbnail.h"
#include "tests/imaging/photo_fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

const QSize Upright(96, 64);

bool listed(const QString& FileName) {
    for (const QString& ext : PictureExtensions.split(QLatin1Char('|')))
        if (!ext.isEmpty() && FileName.endsWith(ext, Qt::CaseInsensitive)) return true;
    return false;
}

TRGBImage fromThumbnail(const ThumbnailResult& R) {
    TRGBImage image;
    image.AssignBitmap(R.Picture);
    return image;
}

struct FormatCase {
    const char* name;
    std::function<bool(const QString&)> write; // writes the upright quadrants as the file
};

std::vector<FormatCase> formatCases() {
    const auto saved = [](const char* extension) {
        return [extension](const QString& file) {
            const TRGBImage p = test::quadrants(Upright.width(), Upright.height());
            const QString made = file + QStringLiteral(".tmp.") + QLatin1String(extension);
            return p.SaveToFile(made) && QFile::rename(made, file);
        };
    };
    return {
        {"turned.heic",
         [](const QString& file) {
             return test::writeHeif(file, test::quadrants(Upright.width(), Upright.height()),
                                    {false, TOrientation::Rotate90, {}, nullptr});
         }},
        {"mirrored.avif",
         [](const QString& file) {
             return test::writeHeif(file, test::quadrants(Upright.width(), Upright.height()),
                                    {true, TOrientation::Transverse, {}, nullptr});
         }},
        {"plain.jxl", saved("jxl")},
        {"plain.webp", saved("webp")},
        {"scan.tif", saved("tiff")},
    };
}

} // namespace

// One table over the formats and the paths a picture takes: the folder lists, thumbnails,
// the header size, a whole read (viewer, print), a bounded read (print preview) and a
// conversion to JPEG. Every picture must stand upright exactly once.
TEST(PhotoFormats, EveryPathShowsThePictureUpright) {
    const QString dir = test::makeTempDir(QStringLiteral("formats"));
    for (const FormatCase& c : formatCases()) {
        SCOPED_TRACE(c.name);
        const QString file = dir + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(c.write(file));
        EXPECT_TRUE(listed(file));
        QString why;

        const ThumbnailResult thumb = LoadThumbnail(file, 48, 48);
        ASSERT_TRUE(thumb.Ok) << thumb.Error.toStdString();
        EXPECT_EQ(thumb.ImageSize, Upright);
        EXPECT_EQ(thumb.Picture.size(), QSize(48, 32));
        EXPECT_TRUE(test::showsQuadrantsUpright(fromThumbnail(thumb), &why)) << why.toStdString();
        EXPECT_EQ(PictureSize(file), Upright);

        TRGBImage whole;
        ASSERT_TRUE(whole.LoadFromFile(file));
        EXPECT_EQ(QSize(whole.Width(), whole.Height()), Upright);
        EXPECT_TRUE(test::showsQuadrantsUpright(whole, &why)) << why.toStdString();

        TRGBImage bounded;
        QSize full;
        ASSERT_TRUE(bounded.LoadFittedFromFile(file, 1000, 1000, &full));
        EXPECT_EQ(full, Upright);
        EXPECT_TRUE(test::showsQuadrantsUpright(bounded, &why)) << why.toStdString();

        const QString jpeg = file + QStringLiteral(".jpg");
        ASSERT_TRUE(whole.SaveToFile(jpeg));
        TRGBImage converted;
        ASSERT_TRUE(converted.LoadFromFile(jpeg));
        EXPECT_TRUE(test::showsQuadrantsUpright(converted, &why)) << why.toStdString();
    }
}

// A phone's HEIC carries both the container's rotation and an EXIF orientation tag saying the
// same: libheif turns the pixels, and the tag must not turn them again. The EXIF (date taken)
// is read from the container and kept through a conversion, with the tag then saying Normal.
TEST(PhotoFormats, HeicExifIsReadAndKeptButNeverTurnsTwice) {
    const QString dir = test::makeTempDir(QStringLiteral("heic-exif"));
    const QString file = dir + QStringLiteral("/IMG_0001.HEIC");
    ASSERT_TRUE(test::writeHeif(
        file, test::quadrants(Upright.width(), Upright.height()),
        {false, TOrientation::Rotate90, test::exifWithDate(test::DateTakenText, 6), nullptr}));
    const TPictureMetadata metadata = TPictureMetadata::FromFile(file);
    EXPECT_EQ(metadata.DateTaken(), QDateTime(QDate(2019, 6, 1), QTime(12, 30, 45)));
    EXPECT_EQ(metadata.Value("Exif.Image.Make"), QStringLiteral("Tansy Optics"));
    EXPECT_EQ(metadata.Orientation(), TOrientation::Normal);

    TRGBImage image;
    ASSERT_TRUE(image.LoadFromFile(file));
    QString why;
    EXPECT_TRUE(test::showsQuadrantsUpright(image, &why)) << why.toStdString();
    const ThumbnailResult thumb = LoadThumbnail(file, 48, 48);
    ASSERT_TRUE(thumb.Ok);
    EXPECT_TRUE(test::showsQuadrantsUpright(fromThumbnail(thumb), &why)) << why.toStdString();

    const QString jpeg = dir + QStringLiteral("/IMG_0001.jpg");
    ASSERT_TRUE(image.SaveToFile(jpeg));
    EXPECT_EQ(test::metadataValue(jpeg, "Exif.Photo.DateTimeOriginal"),
              QLatin1String(test::DateTakenText));
    EXPECT_EQ(test::orientationTag(jpeg), 1);
}

// A small box takes the file's own thumbnail item when it covers the box, the primary picture
// otherwise. The thumbnail here is drawn in one flat colour to tell them apart.
TEST(PhotoFormats, HeicThumbnailItemServesSmallBoxesOnly) {
    const QString file = test::makeTempDir(QStringLiteral("heic-thumb")) + "/t.heic";
    TRGBImage flat;
    ASSERT_TRUE(flat.CreateBlank(320, 240)); // white, unlike every quadrant; stored at 160 x 120
    const TRGBImage picture = test::quadrants(640, 480);
    ASSERT_TRUE(test::writeHeif(file, picture, {false, TOrientation::Normal, {}, &flat}));

    const ThumbnailResult small = LoadThumbnail(file, 64, 64);
    ASSERT_TRUE(small.Ok);
    EXPECT_EQ(small.ImageSize, QSize(640, 480)); // the picture's own size all the same
    EXPECT_EQ(QColor(small.Picture.pixel(10, 10)), QColor(Qt::white));
    const ThumbnailResult large = LoadThumbnail(file, 256, 256);
    ASSERT_TRUE(large.Ok);
    EXPECT_TRUE(test::showsQuadrantsUpright(fromThumbnail(large)));
}

// Copy To and the filters write WebP, HEIC, AVIF and JPEG XL with the picture's metadata where
// the format's reader can show it; raw files are only read, and saying so is plain.
TEST(PhotoFormats, NewWritersKeepMetadataAndRawIsReadOnly) {
    const QString dir = test::makeTempDir(QStringLiteral("writers"));
    const QString source = dir + QStringLiteral("/tagged.jpg");
    ASSERT_TRUE(test::writeTaggedPhoto(source, Upright, {}));
    TRGBImage image;
    ASSERT_TRUE(image.LoadFromFile(source));
    const struct {
        const char* name;
        TImageFormat format;
        bool metadataReadBack;
    } cases[] = {{"a.webp", TImageFormat::Webp, true},
                 {"a.heic", TImageFormat::Heic, true},
                 {"a.avif", TImageFormat::Avif, true},
                 {"a.jxl", TImageFormat::Jxl, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir + QLatin1Char('/') + QLatin1String(c.name);
        EXPECT_EQ(TRGBImage::FormatOf(file), c.format);
        EXPECT_TRUE(TRGBImage::WritableFormats().contains(c.format));
        ASSERT_TRUE(image.SaveToFile(file));
        TRGBImage back;
        ASSERT_TRUE(back.LoadFromFile(file));
        QString why;
        EXPECT_TRUE(test::showsQuadrantsUpright(back, &why)) << why.toStdString();
        if (c.metadataReadBack) {
            EXPECT_EQ(TPictureMetadata::FromFile(file).DateTaken(),
                      QDateTime(QDate(2019, 6, 1), QTime(12, 30, 45)));
        }
    }
    for (const char* raw : {"a.cr2", "a.NEF", "a.dng"}) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(TRGBImage::FormatOf(dir + QLatin1Char('/') + QLatin1String(raw)),
                  TImageFormat::None);
        try {
            image.SaveToFile(dir + QLatin1Char('/') + QLatin1String(raw));
            ADD_FAILURE() << "saved a raw file";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Cannot save a file. Camera raw pictures can be read but not "
                                     "written."));
        }
        EXPECT_FALSE(QFileInfo::exists(dir + QLatin1Char('/') + QLatin1String(raw)));
    }
}

// A camera raw file: small boxes take its embedded preview, larger ones a half-size decode of
// the sensor, a whole read the full one; LibRaw's turn stands every one upright, and the EXIF
// gives the date taken.
TEST(PhotoFormats, CameraRawPreviewDecodeAndTurn) {
    const QString dir = test::makeTempDir(QStringLiteral("raw"));
    const QString file = dir + QStringLiteral("/IMG_0002.DNG");
    const QSize upright(96, 64);
    // The preview, half the size, wears a white frame the sensor picture lacks.
    TRGBImage preview = test::quadrants(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            if (x < 4 || y < 4 || x >= 44 || y >= 28)
                std::memset(preview.Pixels() + (std::size_t(y) * 48 + x) * 3, 255, 3);
    ASSERT_TRUE(test::writeDng(file, test::quadrants(upright.width(), upright.height()),
                               TOrientation::Rotate90, preview, test::DateTakenText));
    EXPECT_TRUE(listed(file));
    EXPECT_EQ(PictureSize(file), upright);
    EXPECT_EQ(TPictureMetadata::FromFile(file).DateTaken(),
              QDateTime(QDate(2019, 6, 1), QTime(12, 30, 45)));
    QString why;

    const ThumbnailResult small = LoadThumbnail(file, 24, 24);
    ASSERT_TRUE(small.Ok) << small.Error.toStdString();
    EXPECT_EQ(small.ImageSize, upright);
    EXPECT_EQ(small.Picture.size(), QSize(24, 16));
    EXPECT_GT(qGray(small.Picture.pixel(0, 0)), 200); // the preview's frame
    EXPECT_TRUE(test::showsQuadrantsUpright(fromThumbnail(small), &why)) << why.toStdString();

    const ThumbnailResult large = LoadThumbnail(file, 64, 64);
    ASSERT_TRUE(large.Ok) << large.Error.toStdString();
    EXPECT_EQ(large.Picture.size(), QSize(64, 42));
    EXPECT_LT(qGray(large.Picture.pixel(0, 0)), 200); // the sensor's picture
    EXPECT_TRUE(test::showsQuadrantHuesUpright(fromThumbnail(large), &why)) << why.toStdString();

    TRGBImage whole;
    ASSERT_TRUE(whole.LoadFromFile(file));
    EXPECT_EQ(QSize(whole.Width(), whole.Height()), upright);
    EXPECT_TRUE(test::showsQuadrantHuesUpright(whole, &why)) << why.toStdString();
    const QString jpeg = dir + QStringLiteral("/IMG_0002.jpg");
    ASSERT_TRUE(whole.SaveToFile(jpeg));
    EXPECT_EQ(test::metadataValue(jpeg, "Exif.Photo.DateTimeOriginal"),
              QLatin1String(test::DateTakenText));
    EXPECT_EQ(test::orientationTag(jpeg), 1);
}

// A library that is not installed (hidden here from a quillo-cli child) makes each picture of
// its format fail with a sentence naming the format and what is missing, said once on standard
// error however many such pictures there are; the other pictures are read as before.
TEST(PhotoFormats, MissingLibrariesAreNamedOncePerFormat) {
    const QString dir = test::makeTempDir(QStringLiteral("absent"));
    const TRGBImage picture = test::quadrants(Upright.width(), Upright.height());
    ASSERT_TRUE(test::writeHeif(dir + QStringLiteral("/a.heic"), picture, {}));
    ASSERT_TRUE(test::writeHeif(dir + QStringLiteral("/b.heic"), picture, {}));
    ASSERT_TRUE(test::writeHeif(dir + QStringLiteral("/c.avif"), picture,
                                {true, TOrientation::Normal, {}, nullptr}));
    ASSERT_TRUE(picture.SaveToFile(dir + QStringLiteral("/d.jxl")));
    ASSERT_TRUE(test::writeDng(dir + QStringLiteral("/e.dng"), picture, TOrientation::Normal,
                               picture, test::DateTakenText));
    ASSERT_TRUE(picture.SaveToFile(dir + QStringLiteral("/f.jpg")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLO_TEST_ABSENT_LIBRARIES"), QStringLiteral("heif,jxl,raw_r"));
    const test::ProgramRun run =
        test::runBuiltProgram(QStringLiteral("quillo-cli"),
                              {QStringLiteral("thumbs"), dir, QStringLiteral("--no-cache")}, env);
    EXPECT_EQ(run.code, 1) << run.err.toStdString();

    const QString heic = QStringLiteral("HEIC pictures cannot be read: no HEIF library (libheif1) "
                                        "is installed");
    const QString avif = QStringLiteral("AVIF pictures cannot be read: no HEIF library (libheif1) "
                                        "is installed");
    const QString jxl = QStringLiteral("JPEG XL pictures cannot be read: no JPEG XL library "
                                       "(libjxl0.7) is installed");
    const QString raw = QStringLiteral("Camera raw pictures cannot be read: no raw library "
                                       "(libraw20) is installed");
    const struct {
        const char* Name;
        QString Reason;
    } cases[] = {{"a.heic", heic}, {"b.heic", heic}, {"c.avif", avif},
                 {"d.jxl", jxl},   {"e.dng", raw},   {"f.jpg", QString()}};
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const auto& c : cases) {
        const QString name = QLatin1String(c.Name);
        const QString expected = c.Reason.isEmpty() ? name + QStringLiteral(" 96x64 -> ")
                                                    : name + QStringLiteral(" failed: ") + c.Reason;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString& l) { return l.startsWith(expected); }))
            << c.Name << " in:\n"
            << run.out.toStdString();
    }
    for (const QString& reason : {heic, avif, jxl, raw})
        EXPECT_EQ(run.err.count(reason), 1) << reason.toStdString() << " in:\n"
                                            << run.err.toStdString();
}

// Raw formats whose EXIF Exiv2 cannot read (CR3) take the camera's record from LibRaw: what it
// reads of a DNG comes back as EXIF, and each field of a record is written as EXIF writes it.
TEST(PhotoFormats, CameraRecordStandsInForUnreadableRawExif) {
    const QString file = test::makeTempDir(QStringLiteral("record")) + QStringLiteral("/a.dng");
    const TRGBImage picture = test::quadrants(Upright.width(), Upright.height());
    ASSERT_TRUE(test::writeDng(file, picture, TOrientation::Normal, picture, test::DateTakenText));
    const TPictureMetadata read = codecs::rawCameraMetadata(file);
    EXPECT_EQ(read.DateTaken(), QDateTime(QDate(2019, 6, 1), QTime(12, 30, 45)));
    EXPECT_EQ(read.Value("Exif.Image.Model"), QStringLiteral("T1"));

    using Record = TPictureMetadata::TCameraRecord;
    const struct {
        Record record;
        const char* key;
        const char* value;
    } cases[] = {
        {{QStringLiteral("Canon"), {}, {}, 0, 0, 0, 0}, "Exif.Image.Make", "Canon"},
        {{{}, {}, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 1)), 0, 0, 0, 0},
         "Exif.Photo.DateTimeOriginal",
         "2024:02:29 23:59:01"},
        {{{}, {}, {}, 1.0 / 250, 0, 0, 0}, "Exif.Photo.ExposureTime", "1/250"},
        {{{}, {}, {}, 2.5, 0, 0, 0}, "Exif.Photo.ExposureTime", "25/10"},
        {{{}, {}, {}, 0, 2.8, 0, 0}, "Exif.Photo.FNumber", "28/10"},
        {{{}, {}, {}, 0, 0, 35, 0}, "Exif.Photo.FocalLength", "350/10"},
        {{{}, {}, {}, 0, 0, 0, 400}, "Exif.Photo.ISOSpeedRatings", "400"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPictureMetadata::FromCameraRecord(c.record).Value(c.key), QLatin1String(c.value))
            << c.key;
    EXPECT_FALSE(TPictureMetadata::FromCameraRecord(Record()).HasExif());
}
