// SPDX-License-Identifier: GPL-3.0-or-later
// Web albums publish what every browser shows: JPEG, PNG, WebP and GIF files go out under their
// own names, every other format as a JPEG whose name says so, keeping the photo's truth.
#include "imaging/rgb_image.h"
#include "tests/imaging/photo_fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "webalbum/web_album_generator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <functional>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// The format a file's bytes hold, whatever its name says.
QByteArray realFormat(const QString& FileName) {
    QByteArray bytes = readFile(FileName);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

} // namespace

TEST(PublishedFormats, EveryFileIsOfAFormatBrowsersShowAndNamedForIt) {
    const QString dir = makeTempDir(QStringLiteral("published"));
    const QSize size(96, 64);
    const TRGBImage picture = quadrants(size.width(), size.height());
    const auto saved = [&](const char* as) {
        return [&picture, as](const QString& file) {
            const QString made = file + QStringLiteral(".tmp.") + QLatin1String(as);
            return picture.SaveToFile(made) && QFile::rename(made, file);
        };
    };
    const struct {
        const char* source;
        std::function<bool(const QString&)> write;
        const char* published;  // photo and thumbnail name
        const char* format;     // what both hold
        bool developed = false; // from a camera's sensor: its hues, not its levels, are kept
    } cases[] = {
        {"IMG_1.HEIC",
         [&](const QString& file) {
             return writeHeif(
                 file, picture,
                 {false, TOrientation::Rotate90, exifWithDate(DateTakenText, 6), nullptr});
         },
         "IMG_1.HEIC.jpg", "jpeg"},
        {"a.avif",
         [&](const QString& file) {
             return writeHeif(file, picture, {true, TOrientation::Normal, {}, nullptr});
         },
         "a.avif.jpg", "jpeg"},
        {"b.jxl", saved("jxl"), "b.jxl.jpg", "jpeg"},
        {"c.tif", saved("tiff"), "c.tif.jpg", "jpeg"},
        {"d.bmp", saved("bmp"), "d.bmp.jpg", "jpeg"},
        {"e.tga", saved("tga"), "e.tga.jpg", "jpeg"},
        {"f.webp", saved("webp"), "f.webp", "webp"},
        {"g.png", saved("png"), "g.png", "png"},
        {"h.jpg", saved("jpg"), "h.jpg", "jpeg"},
        {"i.DNG",
         [&](const QString& file) {
             return writeDng(file, picture, TOrientation::Rotate270, quadrants(48, 32),
                             DateTakenText);
         },
         "i.DNG.jpg", "jpeg", true},
    };
    TImagesList pictures;
    for (const auto& c : cases) {
        const QString file = dir + QStringLiteral("/src/") + QLatin1String(c.source);
        QDir().mkpath(dir + QStringLiteral("/src"));
        ASSERT_TRUE(c.write(file)) << c.source;
        pictures.Add({file, {}, file, {}, {}, {}});
    }
    const QString out = dir + QStringLiteral("/out/");
    TSaveParameters parameters;
    parameters.Folder = out;
    GenerateWebAlbum(TTemplate(writeGridTemplate(dir + QStringLiteral("/tmpl"))), pictures,
                     parameters, {});
    const QByteArray index = readFile(out + QStringLiteral("Index1.html"));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.source);
        const QString name = QLatin1String(c.published);
        const QString photo = out + QStringLiteral("Photos/photo_") + name;
        const QString thumb = out + QStringLiteral("ThumbNails/thumb_") + name;
        EXPECT_EQ(realFormat(photo), c.format);
        EXPECT_EQ(realFormat(thumb), c.format);
        EXPECT_TRUE(index.contains(("ThumbNails/thumb_" + name).toUtf8()));
        EXPECT_TRUE(readFile(out + QStringLiteral("details-%1.html").arg(i))
                        .contains(("Photos/photo_" + name).toUtf8()));
        TRGBImage shown;
        ASSERT_TRUE(shown.LoadFromFile(photo));
        EXPECT_EQ(QSize(shown.Width(), shown.Height()), size);
        QString why;
        EXPECT_TRUE(c.developed ? showsQuadrantHuesUpright(shown, &why)
                                : showsQuadrantsUpright(shown, &why))
            << why.toStdString();
    }
    // The phone's EXIF goes along with the converted photo, describing it as it now stands.
    const QString heic = out + QStringLiteral("Photos/photo_IMG_1.HEIC.jpg");
    EXPECT_EQ(metadataValue(heic, "Exif.Photo.DateTimeOriginal"), QLatin1String(DateTakenText));
    EXPECT_EQ(orientationTag(heic), 1);
}
