// SPDX-License-Identifier: GPL-3.0-or-later
// Web albums publish what every browser shows: JPEG, PNG, WebP and GIF files go out under their
// own names, every other format as a JPEG (a PNG where it has transparency) whose name says so,
// keeping the photo's truth.
#include "imaging/rgb_image.h"
#include "tests/imaging/photo_fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "webalbum/web_album_generator.h"

#include <Magick++.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTransform>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace quillo;
using namespace quillo::test;

namespace {

// The format a file's bytes hold, whatever its name says.
QByteArray realFormat(const QString& FileName) {
    // The buffer carries no file name, so the reader can only judge by content. Bytes it does not
    // recognise give an empty result, which then fails the caller's comparison.
    QByteArray bytes = readFile(FileName);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

// Publishes Pictures with a grid template made in Dir; returns the output folder (Dir/out/).
QString publishGrid(const QString& Dir, const TImagesList& Pictures) {
    // The trailing slash matters: callers append "Index1.html" or "Photos/photo_" straight to the
    // returned string.
    const QString out = Dir + QStringLiteral("/out/");
    TSaveParameters parameters;
    parameters.Folder = out;
    // No resizing is asked for, which is why the tests can expect a published photo to have the
    // source's upright size.
    GenerateWebAlbum(TTemplate(writeGridTemplate(Dir + QStringLiteral("/tmpl"))), Pictures,
                     parameters, {});
    return out;
}

} // namespace

// Each case writes one source file and all of them go into a single album, so the formats are
// published side by side. The checks then walk the same table: the bytes of photo and thumbnail,
// the links in the pages, and finally the pixels.
TEST(PublishedFormats, EveryFileIsOfAFormatBrowsersShowAndNamedForIt) {
    const QString dir = makeTempDir(QStringLiteral("published"));
    const QSize size(96, 64);
    const TRGBImage picture = quadrants(size.width(), size.height());
    // The picture is first written under a name ending in `as` and then renamed to the name the
    // case wants: c.tif starts as c.tif.tmp.tiff. `as` is captured by value because the inner
    // function runs long after this call has returned. QFile::rename does not overwrite, so a file
    // already at the target makes the case fail.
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
             // The EXIF written here holds orientation 6, a quarter turn. The end of the test
             // expects 1 in the published JPEG, whose pixels already stand upright; a leftover 6
             // would make viewers turn it again.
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
        // Pictures are added in table order, and the loop below relies on it: the case at index i
        // is looked up in details-i.html, starting from 0.
        pictures.Add({file, {}, file, {}, {}, {}});
    }
    const QString out = publishGrid(dir, pictures);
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
        // Asserted, not just expected, because the size and quadrant checks below need a picture
        // that loaded.
        ASSERT_TRUE(shown.LoadFromFile(photo));
        // The sides differ on purpose: a photo whose quarter turn was lost or applied twice would
        // come out as 64x96.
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

namespace {

// `quadrants` with its top left quadrant transparent, upright.
QImage transparentQuadrants(QSize Size) {
    // The format needs an alpha channel before the loop, or the transparent pixels could not be
    // stored.
    QImage image =
        quadrants(Size.width(), Size.height()).ToQImage().convertToFormat(QImage::Format_ARGB32);
    // Integer halves bound the quadrant: at 96x64 it covers x 0 to 47 and y 0 to 31. Its pixels
    // are black beneath the zero alpha, so a reader that merely drops the alpha shows black there
    // and not white.
    for (int y = 0; y < Size.height() / 2; ++y)
        for (int x = 0; x < Size.width() / 2; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

// transparentQuadrants stored so that Orientation (Normal or a quarter turn) stands it
// upright, written by ImageMagick in the format Magick names.
bool writeTransparent(const QString& FileName, const char* Magick, TOrientation Orientation,
                      QSize Upright) {
    // Only Rotate90 is turned and tagged as such; any other value is stored as it stands and
    // tagged top left. For an upright 96x64 the turned pixels are 64x96.
    QImage stored = transparentQuadrants(Upright);
    // The inverse of Orientation's turn: clockwise pictures are stored turned the other way.
    if (Orientation == TOrientation::Rotate90)
        stored = stored.transformed(QTransform().rotate(270));
    // RGBA8888 fixes the byte order in memory as red, green, blue, alpha on every platform, which
    // is what the "RGBA" map with CharPixel reads below. ARGB32 would depend on endianness.
    stored = stored.convertToFormat(QImage::Format_RGBA8888);
    std::vector<std::uint8_t> rgba(std::size_t(stored.width()) * std::size_t(stored.height()) * 4);
    // Copied row by row so that the packed buffer does not depend on how QImage lays out its scan
    // lines.
    for (int y = 0; y < stored.height(); ++y)
        std::memcpy(&rgba[std::size_t(y) * std::size_t(stored.width()) * 4],
                    stored.constScanLine(y), std::size_t(stored.width()) * 4);
    try {
        Magick::Image image(size_t(stored.width()), size_t(stored.height()), "RGBA",
                            Magick::CharPixel, rgba.data());
        image.orientation(Orientation == TOrientation::Rotate90 ? Magick::RightTopOrientation
                                                                : Magick::TopLeftOrientation);
        image.magick(Magick);
        image.write(FileName.toStdString());
    } catch (const std::exception&) {
        // Magick++ reports failures by throwing; turning them into false lets the caller's
        // assertion name the source that could not be written.
        return false;
    }
    return true;
}

// Whether Image shows the upright quadrants with the top left one transparent and the others
// opaque; Why receives the first mismatch.
bool showsTransparentQuadrant(const QImage& Image, QString* Why) {
    // A 4x4 picture is enough for reference colours: each quadrant is a block of 2x2 pixels.
    const TRGBImage colours = quadrants(4, 4);
    for (int q = 0; q < 4; ++q) {
        // Samples the centre of each quadrant, where scaling and lossy coding blur least. q % 2
        // picks the column and q / 2 the row: in a 96x64 image quadrant 0 is read at (24, 16) and
        // quadrant 3 at (72, 48).
        const int x = (q % 2 ? 3 : 1) * Image.width() / 4, y = (q / 2 ? 3 : 1) * Image.height() / 4;
        const QRgb pixel = Image.pixel(x, y);
        // Byte offset of the quadrant's first pixel, with rows of 4 pixels and 3 bytes a pixel:
        // quadrant 3 starts at pixel (2, 2), so (8 + 2) * 3 = 30.
        const std::uint8_t* c = colours.Pixels() + (std::size_t(q / 2) * 2 * 4 + (q % 2) * 2) * 3;
        // Quadrant 0 is judged by alpha alone, since the colour under a transparent pixel is never
        // seen. The others may be off by 40 a channel, which leaves room for lossy sources and
        // scaling.
        const bool ok = q == 0 ? qAlpha(pixel) < 10
                               : qAlpha(pixel) > 245 && std::abs(qRed(pixel) - c[0]) <= 40 &&
                                     std::abs(qGreen(pixel) - c[1]) <= 40 &&
                                     std::abs(qBlue(pixel) - c[2]) <= 40;
        if (!ok) {
            *Why = QStringLiteral("quadrant %1 is %2,%3,%4 alpha %5")
                       .arg(q)
                       .arg(qRed(pixel))
                       .arg(qGreen(pixel))
                       .arg(qBlue(pixel))
                       .arg(qAlpha(pixel));
            return false;
        }
    }
    return true;
}

} // namespace

// A converted picture with transparency goes out as PNG, photo and thumbnail, keeping its alpha,
// upright, with the album's words; the same formats without alpha stay JPEG.
TEST(PublishedFormats, TransparentPicturesArePublishedAsPng) {
    const QString dir = makeTempDir(QStringLiteral("transparent"));
    const QSize size(96, 64);
    QDir().mkpath(dir + QStringLiteral("/src"));
    // `size` is held by reference and must outlive the table; the other two arguments are copied
    // because the returned function runs later.
    const auto magick = [&size](const char* Format, TOrientation Orientation) {
        return [&size, Format, Orientation](const QString& file) {
            return writeTransparent(file, Format, Orientation, size);
        };
    };
    const struct {
        const char* source;
        std::function<bool(const QString&)> write;
    } cases[] = {{"turned.tif", magick("TIFF", TOrientation::Rotate90)},
                 {"layer.psd", magick("PSD", TOrientation::Normal)},
                 {"sprite.tga", magick("TGA", TOrientation::Normal)},
                 {"clip.heic",
                  [&size](const QString& file) {
                      return writeTransparentHeif(file, transparentQuadrants(size));
                  }},
                 {"mask.jxl", [&size](const QString& file) {
                      return writeTransparentJxl(file, transparentQuadrants(size));
                  }}};
    TImagesList pictures;
    for (const auto& c : cases) {
        const QString file = dir + QStringLiteral("/src/") + QLatin1String(c.source);
        ASSERT_TRUE(c.write(file)) << c.source;
        // Read as every other reader does, the transparent quadrant lies over white.
        TRGBImage whole;
        ASSERT_TRUE(whole.LoadFromFile(file)) << c.source;
        ASSERT_EQ(QSize(whole.Width(), whole.Height()), size) << c.source;
        // The centre of the transparent quadrant: (16 * 96 + 24) * 3 = byte 4680 at this size.
        const std::uint8_t* corner =
            whole.Pixels() + (std::size_t(size.height() / 4) * size.width() + size.width() / 4) * 3;
        // The smallest channel is tested, so all three must be near white.
        EXPECT_GE(std::min({corner[0], corner[1], corner[2]}), 245) << c.source;
        TImageTemplate picture;
        picture.FileName = picture.URL = file;
        // This caption is what the published PNGs must carry as Xmp.dc.title.
        picture.Caption = QStringLiteral("Glass");
        pictures.Add(picture);
    }
    // An opaque TIFF beside the transparent turned.tif shows that the alpha, not the source
    // format, decides between PNG and JPEG.
    const QString opaque = dir + QStringLiteral("/src/opaque.tif");
    ASSERT_TRUE(quadrants(size.width(), size.height()).SaveAsTIFF(opaque));
    pictures.Add({opaque, {}, opaque, {}, {}, {}});
    const QString out = publishGrid(dir, pictures);

    const QByteArray index = readFile(out + QStringLiteral("Index1.html"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const QString name = QLatin1String(c.source) + QStringLiteral(".png");
        EXPECT_TRUE(index.contains(("ThumbNails/thumb_" + name).toUtf8()));
        for (const QString& file : {out + QStringLiteral("Photos/photo_") + name,
                                    out + QStringLiteral("ThumbNails/thumb_") + name}) {
            SCOPED_TRACE(file.toStdString());
            EXPECT_EQ(realFormat(file), "png");
            const QImage shown(file);
            // A file that could not be read gives a null image, which has no alpha channel either,
            // so this stops before any pixel is sampled.
            ASSERT_TRUE(shown.hasAlphaChannel());
            QString why;
            EXPECT_TRUE(showsTransparentQuadrant(shown, &why)) << why.toStdString();
            EXPECT_EQ(metadataValue(file, "Xmp.dc.title"), "lang=\"x-default\" Glass");
        }
        // QImage does not apply an orientation tag when it loads a file, so 96x64 for turned.tif
        // means the pixels themselves were turned.
        EXPECT_EQ(QImage(out + QStringLiteral("Photos/photo_") + name).size(), size);
    }
    EXPECT_EQ(realFormat(out + QStringLiteral("Photos/photo_opaque.tif.jpg")), "jpeg");
    EXPECT_EQ(realFormat(out + QStringLiteral("ThumbNails/thumb_opaque.tif.jpg")), "jpeg");
}
