// SPDX-License-Identifier: GPL-3.0-or-later
// Published photos and thumbnails carry the album's words for other programs to show, and leave
// the GPS position and the camera's serial number at home unless asked.
#include "imaging/metadata.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "webalbum/template.h"
#include "webalbum/web_album_generator.h"

#include <QDir>
#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

using namespace quillo;
using namespace quillo::test;

namespace {

// A tagged photo (GPS, camera, old IPTC and XMP words) with a body serial number as well.
QString taggedSource(const QString& FileName, TOrientation Orientation) {
    QDir().mkpath(QFileInfo(FileName).path());
    EXPECT_TRUE(writeTaggedPhoto(FileName, QSize(96, 64), {Orientation, true}));
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(FileName).toStdString());
    image->readMetadata();
    Exiv2::ExifData exif = image->exifData();
    exif["Exif.Photo.BodySerialNumber"] = std::string("SN-0042-7");
    image->setExifData(exif);
    image->writeMetadata();
    return FileName;
}

struct PublishCase {
    const char* Name;
    bool Resize;       // resized photos are encoded; others are the source's bytes
    bool KeepLocation; // the wizard's box, the command line's --keep-location
};

class PublishedWords : public ::testing::TestWithParam<PublishCase> {};

TEST_P(PublishedWords, CopiesCarryTheAlbumsWordsAndNoPositionUnlessKept) {
    const PublishCase& c = GetParam();
    const QString dir = makeTempDir(QStringLiteral("words"));
    const QString source = taggedSource(dir + "/src/pic.jpg", TOrientation::Rotate90);
    const QByteArray sourceBytes = readFile(source);

    TImagesList pictures;
    TImageTemplate picture;
    picture.FileName = picture.URL = source;
    picture.Caption = QStringLiteral("Søndre havn");
    picture.Title = QStringLiteral("Boats at dawn, before the market");
    picture.Keywords = QStringLiteral("Frost, Yard; boats");
    picture.Place = QStringLiteral("Old Port, Marseille");
    pictures.Add(picture);
    TSaveParameters parameters;
    parameters.Folder = dir + QStringLiteral("/out/");
    parameters.Title = QStringLiteral("Trip");
    parameters.ResizePhotos = c.Resize;
    parameters.Width = c.Resize ? 48 : 0;
    parameters.Height = c.Resize ? 48 : 0;
    parameters.KeepProportions = true;
    parameters.KeepLocation = c.KeepLocation;
    GenerateWebAlbum(TTemplate(writeGridTemplate(dir + "/tmpl")), pictures, parameters, {});

    for (const QString& file : {parameters.Folder + "Photos/photo_pic.jpg",
                                parameters.Folder + "ThumbNails/thumb_pic.jpg"}) {
        SCOPED_TRACE(file.toStdString());
        // XMP and IPTC as other programs read them, straight through Exiv2.
        EXPECT_EQ(metadataValue(file, "Xmp.dc.title"), "lang=\"x-default\" Søndre havn");
        EXPECT_EQ(metadataValue(file, "Xmp.dc.description"),
                  "lang=\"x-default\" Boats at dawn, before the market");
        EXPECT_EQ(metadataValue(file, "Xmp.dc.subject"), "Frost, Yard, boats");
        EXPECT_EQ(metadataValue(file, "Xmp.photoshop.City"), "Old Port, Marseille");
        EXPECT_EQ(metadataValue(file, "Iptc.Application2.ObjectName"), "Søndre havn");
        EXPECT_EQ(metadataValue(file, "Iptc.Application2.Caption"),
                  "Boats at dawn, before the market");
        EXPECT_EQ(metadataValue(file, "Iptc.Application2.City"), "Old Port, Marseille");
        const TPictureMetadata read = TPictureMetadata::FromFile(file);
        EXPECT_EQ(read.Texts().Keywords, "Frost, Yard, boats"); // every IPTC keyword too
        EXPECT_EQ(read.Texts().Place, "Old Port, Marseille");

        EXPECT_EQ(metadataValue(file, "Exif.GPSInfo.GPSLatitude").isEmpty(), !c.KeepLocation);
        EXPECT_EQ(metadataValue(file, "Exif.Photo.BodySerialNumber"), "");
        // The rest of the photo's truth stays: the camera and the date taken.
        EXPECT_EQ(metadataValue(file, "Exif.Image.Make"), CameraMake);
        EXPECT_EQ(metadataValue(file, "Exif.Photo.DateTimeOriginal"), DateTakenText);
    }
    // An unresized photo keeps the source's pixels and their turn; the album's file is untouched.
    const QString photo = parameters.Folder + "Photos/photo_pic.jpg";
    EXPECT_EQ(orientationTag(photo), c.Resize ? 1 : 6);
    EXPECT_EQ(readFile(source), sourceBytes);
    EXPECT_EQ(metadataValue(source, "Exif.Photo.BodySerialNumber"), "SN-0042-7");
}

INSTANTIATE_TEST_SUITE_P(Runs, PublishedWords,
                         ::testing::Values(PublishCase{"ByteCopy", false, false},
                                           PublishCase{"Resized", true, false},
                                           PublishCase{"ByteCopyKeepingLocation", false, true},
                                           PublishCase{"ResizedKeepingLocation", true, true}),
                         [](const auto& Case) { return std::string(Case.param.Name); });

} // namespace
