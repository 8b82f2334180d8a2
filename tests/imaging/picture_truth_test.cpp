// SPDX-License-Identifier: GPL-3.0-or-later
// Photos keep their truth: every path that shows a picture shows it upright, every rewrite
// carries its metadata, albums keep its dates, and quarter turns of JPEG files lose nothing.
#include "album/album.h"
#include "album/album_image.h"
#include "base/datetime.h"
#include "imaging/image_filter.h"
#include "imaging/lossless_jpeg.h"
#include "imaging/metadata.h"
#include "imaging/thumbnail.h"
#include "tests/imaging/fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"
#include "webalbum/picture_files.h"

#include <QColorTransform>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

const QSize Upright(64, 48); // multiples of the 16-pixel JPEG blocks: turns can be lossless

TRGBImage fromQImage(const QImage& Image) {
    TRGBImage image;
    image.AssignBitmap(Image);
    return image;
}

// A file's picture stands upright as stored: its tag is gone or Normal and the pixels are right.
void expectStoredUpright(const QString& FileName, QSize Size) {
    SCOPED_TRACE(FileName.toStdString());
    const int tag = orientationTag(FileName);
    EXPECT_TRUE(tag == 0 || tag == 1) << "orientation tag " << tag;
    TRGBImage image;
    ASSERT_TRUE(image.LoadFromFile(FileName));
    EXPECT_EQ(QSize(image.Width(), image.Height()), Size);
    QString why;
    EXPECT_TRUE(showsQuadrantsUpright(image, &why)) << why.toStdString();
}

} // namespace

TEST(PictureTruth, EveryDisplayPathShowsEachOrientationUpright) {
    const QString dir = makeTempDir(QStringLiteral("shown"));
    for (const char* format : {"jpg", "tiff", "png"})
        for (int tag = 1; tag <= 8; ++tag) {
            const QString name = QStringLiteral("%1/o%2.%3").arg(dir).arg(tag).arg(format);
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(writeTaggedPhoto(name, Upright, {OrientationFromTag(tag), false}));
            ASSERT_EQ(TPictureMetadata::FromFile(name).Orientation(), OrientationFromTag(tag));
            QString why;

            TRGBImage loaded; // the viewer, the filters, copy and wallpaper
            ASSERT_TRUE(loaded.LoadFromFile(name));
            EXPECT_EQ(QSize(loaded.Width(), loaded.Height()), Upright);
            EXPECT_TRUE(showsQuadrantsUpright(loaded, &why)) << "loaded: " << why.toStdString();

            const ThumbnailResult thumb = LoadThumbnail(name, 32, 32); // the picture lists
            ASSERT_TRUE(thumb.Ok);
            EXPECT_EQ(thumb.ImageSize, Upright);   // the size the program reports
            EXPECT_EQ(PictureSize(name), Upright); // the same without a thumbnail
            EXPECT_EQ(thumb.Picture.size(), QSize(32, 24));
            EXPECT_TRUE(showsQuadrantsUpright(fromQImage(thumb.Picture), &why))
                << "thumbnail: " << why.toStdString();

            TPictureRequest request; // a web album with resized photos
            request.Source = name;
            request.ThumbPath = QStringLiteral("%1/thumb_o%2.%3").arg(dir).arg(tag).arg(format);
            request.PhotoPath = QStringLiteral("%1/photo_o%2.%3").arg(dir).arg(tag).arg(format);
            request.BoxWidth = request.BoxHeight = 32;
            request.Parameters.ResizePhotos = request.Parameters.KeepProportions = true;
            request.Parameters.Width = request.Parameters.Height = 40;
            const TPictureSizes sizes = MakePictureFiles(request);
            EXPECT_EQ(sizes.Thumb, QSize(32, 24));
            EXPECT_EQ(sizes.Photo, QSize(40, 30));
            expectStoredUpright(request.ThumbPath, QSize(32, 24));
            expectStoredUpright(request.PhotoPath, QSize(40, 30));

            // Photos copied as they are keep their tag (browsers honour it) and report the
            // upright size.
            request.Parameters.ResizePhotos = false;
            EXPECT_EQ(MakePictureFiles(request).Photo, Upright);
        }
}

TEST(PictureTruth, RewritesCarryTheMetadataAndDescribeTheNewPixels) {
    const QString dir = makeTempDir(QStringLiteral("rewrites"));
    const QString source = dir + "/phone.jpg"; // a portrait phone photo stored sideways
    ASSERT_TRUE(writeTaggedPhoto(source, Upright, {TOrientation::Rotate90, true}));
    ASSERT_TRUE(hasExifThumbnail(source));
    ASSERT_EQ(iccProfile(source), adobeRgbProfile());

    const auto copyOfSource = [&](const QString& name) {
        const QString path = dir + "/" + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(source, path));
        return path;
    };
    struct Rewrite {
        const char* path;
        QString file;
        QSize size;
        bool iptc; // the format holds IPTC as Exiv2 writes it
    };
    std::vector<Rewrite> rewrites;

    // The batch filters and quillo-cli filter rewrite the file in place.
    const QString filtered = copyOfSource(QStringLiteral("filtered.jpg"));
    ASSERT_EQ(FilterFile(QStringLiteral("lighten"), filtered), FilterFileResult::Written);
    rewrites.push_back({"filter", filtered, Upright, true});

    // Saves through the RGB image (the viewer's Save As, convert) in each format with metadata.
    TRGBImage image;
    ASSERT_TRUE(image.LoadFromFile(source));
    for (const char* name : {"saved.jpg", "saved.png", "saved.tiff"}) {
        ASSERT_TRUE(image.SaveToFile(dir + "/" + name));
        rewrites.push_back({name, dir + "/" + name, Upright, true});
    }

    // Formats without room for the metadata are still written, upright.
    for (const char* name : {"saved.bmp", "saved.tga", "saved.psd"}) {
        ASSERT_TRUE(image.SaveToFile(dir + "/" + name)) << name;
        expectStoredUpright(dir + "/" + name, Upright);
    }

    // Web album photo (resized) and thumbnail, published with the location kept and the words
    // the file has (a published copy carries the album's words, not the file's).
    TPictureRequest request;
    request.Parameters.KeepLocation = true;
    request.Texts.Title = request.Texts.Description = QLatin1String(IptcCaption);
    request.Source = source;
    request.ThumbPath = dir + "/thumb_phone.jpg";
    request.PhotoPath = dir + "/photo_phone.jpg";
    request.Parameters.ResizePhotos = request.Parameters.KeepProportions = true;
    request.Parameters.Width = request.Parameters.Height = 40;
    const TPictureSizes sizes = MakePictureFiles(request);
    rewrites.push_back({"web photo", request.PhotoPath, sizes.Photo, true});
    rewrites.push_back({"web thumbnail", request.ThumbPath, sizes.Thumb, true});

    // Stood upright losslessly, with no edit of the user's.
    const QString turned = copyOfSource(QStringLiteral("turned.jpg"));
    ASSERT_EQ(TransformJpegFile(turned, turned, TOrientation::Normal),
              TJpegTransformResult::Lossless);
    rewrites.push_back({"lossless", turned, Upright, true});

    for (const Rewrite& r : rewrites) {
        SCOPED_TRACE(r.path);
        expectStoredUpright(r.file, r.size);
        EXPECT_EQ(metadataValue(r.file, "Exif.Photo.DateTimeOriginal"), DateTakenText);
        EXPECT_EQ(metadataValue(r.file, "Exif.Image.Make"), CameraMake);
        EXPECT_EQ(metadataValue(r.file, "Exif.GPSInfo.GPSLatitude"), GpsLatitude);
        EXPECT_EQ(metadataValue(r.file, "Exif.Photo.PixelXDimension").toInt(), r.size.width());
        EXPECT_EQ(metadataValue(r.file, "Exif.Photo.PixelYDimension").toInt(), r.size.height());
        EXPECT_FALSE(hasExifThumbnail(r.file)); // it showed the old pixels
        EXPECT_EQ(metadataValue(r.file, "Xmp.dc.title"), XmpTitle);
        const QString xmpOrientation = metadataValue(r.file, "Xmp.tiff.Orientation");
        EXPECT_TRUE(xmpOrientation.isEmpty() || xmpOrientation == "1")
            << xmpOrientation.toStdString();
        if (r.iptc) {
            EXPECT_EQ(metadataValue(r.file, "Iptc.Application2.Caption"), IptcCaption);
        }
        EXPECT_EQ(iccProfile(r.file), adobeRgbProfile());
        EXPECT_EQ(QImage(r.file).colorSpace(),
                  QColorSpace(QColorSpace::AdobeRgb)); // a peer reads it
    }
}

// Our own transform and the library's (the fallback, QUILLO_LOSSLESS=library) alike.
class LosslessEngine : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { qputenv("QUILLO_LOSSLESS", GetParam()); }
    void TearDown() override { qunsetenv("QUILLO_LOSSLESS"); }
};
INSTANTIATE_TEST_SUITE_P(PictureTruth, LosslessEngine, testing::Values("", "library"),
                         [](const auto& Info) { return *Info.param ? "library" : "own"; });

TEST_P(LosslessEngine, QuarterTurnsAndFlipsOfJpegFilesLoseNothing) {
    const QString dir = makeTempDir(QStringLiteral("lossless"));
    for (int sourceTag : {1, 6, 5})
        for (int edit = 1; edit <= 8; ++edit)
            for (const QSize size : {Upright, QSize(70, 50)}) {
                SCOPED_TRACE(testing::Message() << "tag " << sourceTag << " edit " << edit << " "
                                                << size.width() << "x" << size.height());
                const QString source = dir + "/source.jpg", target = dir + "/target.jpg",
                              reference = dir + "/reference.jpg";
                QFile::remove(target);
                ASSERT_TRUE(writeTaggedPhoto(source, size, {OrientationFromTag(sourceTag), true}));
                const TOrientation e = OrientationFromTag(edit);
                const TJpegTransformResult result = TransformJpegFile(source, target, e);
                ASSERT_NE(result, TJpegTransformResult::Failed);
                // Only pictures with partial blocks are encoded again; edges are never trimmed.
                if (size == Upright) {
                    EXPECT_EQ(result, TJpegTransformResult::Lossless);
                }
                TRGBImage expected = quadrants(size.width(), size.height());
                expected.Orient(e);
                TRGBImage got;
                ASSERT_TRUE(got.LoadFromFile(target));
                ASSERT_EQ(QSize(got.Width(), got.Height()),
                          QSize(expected.Width(), expected.Height()));
                EXPECT_TRUE(sameQuadrants(got, expected));
                EXPECT_TRUE(orientationTag(target) <= 1);
                EXPECT_EQ(metadataValue(target, "Exif.Photo.PixelXDimension").toInt(), got.Width());
                EXPECT_EQ(iccProfile(target), adobeRgbProfile());
                EXPECT_FALSE(hasExifThumbnail(target));
                // (Turning back a picture with partial blocks may need encoding again.)
                if (size != Upright) continue;
                // Turned back losslessly, the blocks are those of the source stood upright
                // losslessly: not one pixel changed in value.
                ASSERT_EQ(TransformJpegFile(target, target, Inverse(e)),
                          TJpegTransformResult::Lossless);
                ASSERT_EQ(TransformJpegFile(source, reference, TOrientation::Normal),
                          TJpegTransformResult::Lossless);
                TRGBImage back, original;
                ASSERT_TRUE(back.LoadFromFile(target));
                ASSERT_TRUE(original.LoadFromFile(reference));
                EXPECT_EQ(maxDifference(back, original), 0);
            }
    // A picture large enough to be encoded in chunks on two threads keeps its metadata alike.
    const QSize large(1280, 1024);
    const QString big = dir + "/large.jpg", bigTurned = dir + "/large-turned.jpg";
    ASSERT_TRUE(writeTaggedPhoto(big, large, {OrientationFromTag(6), true}));
    for (const TOrientation e : {TOrientation::Rotate90, TOrientation::FlipHorizontal}) {
        SCOPED_TRACE(testing::Message() << "large, edit " << int(e));
        ASSERT_EQ(TransformJpegFile(big, bigTurned, e), TJpegTransformResult::Lossless);
        // Our transform encodes it in chunks, each restarting (a DRI segment); the library's
        // transform in one piece, as the source (which has none).
        EXPECT_EQ(readFile(bigTurned).contains(QByteArray("\xFF\xDD", 2)), !*GetParam());
        TRGBImage expected = quadrants(large.width(), large.height());
        expected.Orient(e);
        TRGBImage got;
        ASSERT_TRUE(got.LoadFromFile(bigTurned));
        EXPECT_TRUE(sameQuadrants(got, expected));
        EXPECT_TRUE(orientationTag(bigTurned) <= 1);
        EXPECT_EQ(metadataValue(bigTurned, "Exif.Photo.DateTimeOriginal"), DateTakenText);
        EXPECT_EQ(metadataValue(bigTurned, "Exif.GPSInfo.GPSLatitude"), GpsLatitude);
        EXPECT_EQ(metadataValue(bigTurned, "Exif.Photo.PixelXDimension").toInt(), got.Width());
        EXPECT_EQ(iccProfile(bigTurned), adobeRgbProfile());
        EXPECT_FALSE(hasExifThumbnail(bigTurned));
    }
    const QString odd = dir + "/odd.jpg";
    ASSERT_TRUE(writeTaggedPhoto(odd, QSize(70, 50), {TOrientation::Normal, false}));
    EXPECT_EQ(TransformJpegFile(odd, dir + "/odd90.jpg", TOrientation::Rotate90),
              TJpegTransformResult::Reencoded);
    EXPECT_EQ(TransformJpegFile(odd, dir + "/oddT.jpg", TOrientation::Transpose),
              TJpegTransformResult::Lossless);
    // Not a JPEG: nothing written.
    writeFile(dir + "/fake.jpg", "not a picture");
    EXPECT_EQ(TransformJpegFile(dir + "/fake.jpg", dir + "/out.jpg", TOrientation::Rotate90),
              TJpegTransformResult::Failed);
    EXPECT_FALSE(QFileInfo::exists(dir + "/out.jpg"));
}

// A file whose data cannot be decoded is refused as damaged, with libjpeg's reason: neither
// turned nor decoded to pixels and encoded again, and nothing is written.
TEST_P(LosslessEngine, DamagedJpegFilesAreRefusedAsDamaged) {
    const QString dir = makeTempDir(QStringLiteral("damaged"));
    ASSERT_TRUE(writeTaggedPhoto(dir + "/good.jpg", Upright, {TOrientation::Normal, true}));
    const QByteArray good = readFile(dir + "/good.jpg");
    const qsizetype scan = good.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype frame = good.lastIndexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(scan, 0);
    ASSERT_GT(frame, 0);
    QByteArray undefinedTable = good; // the first component's quantisation table is never defined
    undefinedTable[frame + 12] = 3;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut before the scan", good.left(scan)},
        {"undefined quantisation table", undefinedTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = writeFile(dir + "/damaged.jpg", c.bytes);
        const QString target = dir + "/turned.jpg";
        QString reason;
        EXPECT_EQ(TransformJpegFile(source, target, TOrientation::Rotate90, &reason),
                  TJpegTransformResult::Damaged);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(TransformJpegFile(source, source, TOrientation::Rotate90),
                  TJpegTransformResult::Damaged);
        EXPECT_EQ(readFile(source), c.bytes);
    }
}

TEST(PictureTruth, AlbumsKeepFileTimesAndTakeTheDateTaken) {
    const QString dir = makeTempDir(QStringLiteral("dates"));
    const QString dated = dir + "/dated.jpg", plain = dir + "/plain.jpg";
    ASSERT_TRUE(writeTaggedPhoto(dated, Upright, {TOrientation::Rotate90, true}));
    ASSERT_TRUE(quadrants(32, 32).SaveAsJPG(plain));
    const QDateTime fileTime(QDate(2019, 1, 2), QTime(3, 4, 5));
    for (const QString& file : {dated, plain}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(fileTime, QFileDevice::FileModificationTime));
    }
    QDir().mkpath(dir + "/root");
    TAlbum album(dir + "/root");
    album.CreateNew(QStringLiteral("Trip"));
    const TDateTime before = Now();
    TAlbumImage* a = album.AddImage(dated, QStringLiteral("dated"));
    TAlbumImage* b = album.AddImage(plain, QStringLiteral("plain"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(QFileInfo(a->FileName()).lastModified(), fileTime);
    EXPECT_EQ(QFileInfo(b->FileName()).lastModified(), fileTime);
    EXPECT_EQ(DateTimeToQt(a->Date()), QDateTime(QDate(2019, 6, 1), QTime(12, 30, 45)));
    EXPECT_GE(b->Date(), before); // no date taken: the time of adding
    EXPECT_EQ(test::readFile(a->FileName()), test::readFile(dated)); // a byte copy
    EXPECT_TRUE(a->GetInfoText().contains("Size: 64x48")) << a->GetInfoText().toStdString();
}

TEST(PictureTruth, ThumbnailsAreShownInScreenColours) {
    const QString dir = makeTempDir(QStringLiteral("colour"));
    const QString file = dir + "/adobe.png";
    TRGBImage image;
    ASSERT_TRUE(image.CreateBlank(8, 8));
    for (std::size_t i = 0; i < image.ByteCount(); i += 3) {
        image.Pixels()[i] = 40;
        image.Pixels()[i + 1] = 180;
        image.Pixels()[i + 2] = 60;
    }
    ASSERT_TRUE(image.SaveAsPNG(file));
    ASSERT_TRUE(writeTaggedPhoto(dir + "/carrier.png", QSize(8, 8), {TOrientation::Normal, true}));
    ASSERT_TRUE(CopyMetadata(dir + "/carrier.png", file));
    ASSERT_EQ(iccProfile(file), adobeRgbProfile());

    const QColor expected = QColorSpace(QColorSpace::AdobeRgb)
                                .transformationToColorSpace(QColorSpace::SRgb)
                                .map(QColor(40, 180, 60));
    const ThumbnailResult thumb = LoadThumbnail(file, 8, 8);
    ASSERT_TRUE(thumb.Ok);
    const QColor shown = thumb.Picture.pixelColor(4, 4);
    EXPECT_NEAR(shown.red(), expected.red(), 2);
    EXPECT_NEAR(shown.green(), expected.green(), 2);
    EXPECT_NEAR(shown.blue(), expected.blue(), 2);
    EXPECT_NE(shown, QColor(40, 180, 60));
    // The file's own pixels stay as they were: rewrites keep the profile instead.
    TRGBImage loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file));
    EXPECT_EQ(loaded.Pixels()[1], 180);
    EXPECT_EQ(loaded.ToDisplayImage().pixelColor(4, 4), shown);

    // A CMYK profile (a print scan) describes no RGB pixels: rewrites leave it out.
    QByteArray cmyk = adobeRgbProfile();
    cmyk.replace(16, 4, "CMYK");
    const QString scan = dir + "/scan.jpg";
    ASSERT_TRUE(quadrants(16, 16).SaveAsJPG(scan));
    ASSERT_TRUE(setIccProfile(scan, cmyk));
    ASSERT_EQ(iccProfile(scan), cmyk);
    ASSERT_TRUE(loaded.LoadFromFile(scan));
    ASSERT_TRUE(loaded.SaveAsJPG(dir + "/scan2.jpg"));
    EXPECT_TRUE(iccProfile(dir + "/scan2.jpg").isEmpty());
}
