// SPDX-License-Identifier: GPL-3.0-or-later
// A picture added to an album takes the words other programs wrote into the file: title,
// description, keywords and place, from XMP, IPTC or EXIF.
#include "album/album.h"
#include "album/album_image.h"
#include "lists/search_parameters.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

using namespace quillo;
using namespace quillo::test;

namespace {

// The start of Key decides which of the three metadata blocks the value goes to.
struct Tag {
    const char* Key;
    const char* Value;
};

// One photo and the four texts the album should hold after adding it.
struct TextsCase {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    std::vector<Tag> Tags;
    // A title from the file, or else the caption passed to AddImage, "IMG_0042".
    const char* Caption;
    // Empty when the file has nothing but blanks or a camera's stock text.
    const char* Description;
    // Joined with a comma and a space; a word that repeats in another letter case is dropped, so
    // Frost, Yard, frost gives "Frost, Yard".
    const char* Keywords;
    // Runs from the narrowest part to the widest and drops a repeated name: city Oslo, province
    // Oslo, country Norway gives "Oslo, Norway".
    const char* Place;
};

// A small JPEG carrying the given tags; IPTC keys may repeat (one dataset each).
void writePhoto(const QString& FileName, const std::vector<Tag>& Tags) {
    QImage pixels(16, 12, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    ASSERT_TRUE(pixels.save(FileName, "JPEG"));
    // Without tags the file stays exactly as QImage saved it.
    if (Tags.empty()) return;
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(FileName).toStdString());
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    for (const Tag& tag : Tags) {
        const std::string key = tag.Key;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (key.rfind("Exif.", 0) == 0) {
            exif[key] = std::string(tag.Value);
        } else if (key.rfind("Iptc.", 0) == 0) {
            Exiv2::StringValue value(tag.Value);
            // add keeps entries that share a key, while exif[key] and xmp[key] replace the earlier
            // value. Two keywords need two datasets.
            iptc.add(Exiv2::IptcKey(key), &value);
        } else if (key == "Xmp.dc.subject") {
            // Keywords in XMP form an unordered array. The test value packs them into one string
            // split at "|", and each read appends one item.
            Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
            for (const QString& word : QString::fromUtf8(tag.Value).split(QLatin1Char('|')))
                bag.read(word.toStdString());
            xmp.add(Exiv2::XmpKey(key), &bag);
        } else {
            xmp[key] = std::string(tag.Value);
        }
    }
    image->setExifData(exif);
    image->setIptcData(iptc);
    image->setXmpData(xmp);
    // The setters change the image object in memory; this call puts the tags into the file.
    image->writeMetadata();
}

class PictureTexts : public ::testing::TestWithParam<TextsCase> {};

TEST_P(PictureTexts, AddedPictureTakesTheFilesWords) {
    const TextsCase& c = GetParam();
    const QString root = makeTempDir(QStringLiteral("albums")) + QLatin1Char('/');
    const QString source = root + QStringLiteral("../IMG_0042.jpg");
    writePhoto(source, c.Tags);
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Words"));
    // The caption passed in is the fallback: it stays when the file has no title and gives way
    // when it has one.
    TAlbumImage* image = album.AddImage(source, QStringLiteral("IMG_0042"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Caption(), QString::fromUtf8(c.Caption));
    EXPECT_EQ(image->Description(), QString::fromUtf8(c.Description));
    EXPECT_EQ(image->Keywords(), QString::fromUtf8(c.Keywords));
    EXPECT_EQ(image->Place(), QString::fromUtf8(c.Place));

    // The picture search finds the words in their own fields, as it finds typed ones.
    const struct {
        QString Text;
        bool TSearchParameters::*Field;
    } fields[] = {{image->Caption(), &TSearchParameters::FInName},
                  {image->Description(), &TSearchParameters::FInDescription},
                  {image->Keywords(), &TSearchParameters::FInKeywords},
                  {image->Place(), &TSearchParameters::FInPlace}};
    for (const auto& field : fields) {
        // An empty field has no word to search for.
        if (field.Text.isEmpty()) continue;
        TSearchParameters search;
        // All four fields are switched off and one is switched on again, so a match cannot come
        // from a text stored in the wrong field.
        search.FInName = search.FInDescription = search.FInKeywords = search.FInPlace = false;
        search.*field.Field = true;
        // Takes the last word in lower case, "dawn" from "Harbour at dawn", so the search must
        // find part of a text and ignore case.
        search.FText = field.Text.section(QLatin1Char(' '), -1).toLower();
        EXPECT_TRUE(search.Matches(*image)) << search.FText.toStdString();
    }

    // The words are the album's own: they are in its file, as typed ones are.
    TAlbum reopened(root);
    reopened.Open(QStringLiteral("Words"));
    ASSERT_EQ(reopened.Images().Count(), 1);
    const auto* read = static_cast<TAlbumImage*>(reopened.Images().Items(0));
    EXPECT_EQ(read->Caption(), image->Caption());
    EXPECT_EQ(read->Keywords(), image->Keywords());
    EXPECT_EQ(read->Place(), image->Place());
}

// The sources are merged field by field, not file by file. When both are present XMP wins, but a
// field it lacks still comes from IPTC: the XMP city Tromsø is joined with the IPTC country
// Norway. EXIF supplies a description and keywords when the other two are absent.
INSTANTIATE_TEST_SUITE_P(
    Sources, PictureTexts,
    ::testing::Values(
        TextsCase{"XmpOnly",
                  {{"Xmp.dc.title", "Harbour at dawn"},
                   {"Xmp.dc.description", "Boats before the market"},
                   {"Xmp.dc.subject", "Frost|Yard|frost"},
                   {"Xmp.iptc.Location", "Old Port"},
                   {"Xmp.photoshop.City", "Marseille"},
                   {"Xmp.photoshop.Country", "France"}},
                  "Harbour at dawn",
                  "Boats before the market",
                  "Frost, Yard",
                  "Old Port, Marseille, France"},
        TextsCase{"IptcOnly",
                  {{"Iptc.Application2.ObjectName", "Snow day"},
                   {"Iptc.Application2.Caption", "The first snow, ✓ at last"},
                   {"Iptc.Application2.Keywords", "Frost"},
                   {"Iptc.Application2.Keywords", "Yard"},
                   {"Iptc.Application2.City", "Oslo"},
                   {"Iptc.Application2.ProvinceState", "Oslo"},
                   {"Iptc.Application2.CountryName", "Norway"}},
                  "Snow day",
                  "The first snow, ✓ at last",
                  "Frost, Yard",
                  "Oslo, Norway"},
        TextsCase{"BothDisagreeXmpWins",
                  {{"Iptc.Application2.ObjectName", "Old title"},
                   {"Iptc.Application2.Caption", "Old words"},
                   {"Iptc.Application2.Keywords", "Stale"},
                   {"Iptc.Application2.City", "Bergen"},
                   {"Iptc.Application2.CountryName", "Norway"},
                   {"Xmp.dc.title", "New title"},
                   {"Xmp.dc.description", "New words"},
                   {"Xmp.dc.subject", "Fresh"},
                   {"Xmp.photoshop.City", "Tromsø"}},
                  "New title",
                  "New words",
                  "Fresh",
                  "Tromsø, Norway"},
        TextsCase{"CameraBoilerplate",
                  {{"Exif.Image.Make", "OLYMPUS IMAGING CORP."},
                   {"Exif.Image.ImageDescription", "OLYMPUS DIGITAL CAMERA         "},
                   {"Iptc.Application2.Caption", "   "}},
                  "IMG_0042",
                  "",
                  "",
                  ""},
        TextsCase{"ExifAndWindowsTags",
                  {{"Exif.Image.Model", "DSC-RX100"},
                   {"Exif.Image.ImageDescription", "Grandmother's garden"},
                   {"Exif.Image.XPKeywords",
                    "70 0 114 0 111 0 115 0 116 0 59 0 89 0 97 0 114 0 100 0 0 0"}},
                  "IMG_0042",
                  "Grandmother's garden",
                  "Frost, Yard",
                  ""},
        TextsCase{
            "SonyStockText", {{"Exif.Image.ImageDescription", "SONY DSC"}}, "IMG_0042", "", "", ""},
        TextsCase{"NoMetadata", {}, "IMG_0042", "", "", ""}),
    [](const auto& Case) { return std::string(Case.param.Name); });

} // namespace
