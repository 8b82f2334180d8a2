// SPDX-License-Identifier: GPL-3.0-or-later
// What the picture and album searches match, and how a size text is read.
#include "album/album.h"
#include "album/album_image.h"
#include "base/exception.h"
#include "lists/search_parameters.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Checks which pictures and albums the search parameters accept, with no dialog involved. The
// picture tests fill an album through addPicture, set the fields of TSearchParameters and ask
// Matches about each picture; the album test does the same with AlbumMatches. Conditions that are
// switched on must hold together, and one left off is ignored. The reading of a size text is
// tested separately, as text in and a QSize or an Exception out.
struct PictureFields {
    QString caption, keywords, place, description;
};

// The file name is the caption plus ".png", and the size test relies on this to find the images it
// saves. A date of 0 stands for none given and leaves the picture's own date alone. The album's
// list receives the picture, and the pointer returned is for the checks.
TAlbumImage* addPicture(TAlbum& album, const PictureFields& f, TDateTime date = 0) {
    auto* image = new TAlbumImage(&album);
    image->SetImageFileName(f.caption + QStringLiteral(".png"));
    image->SetCaption(f.caption);
    image->SetKeywords(f.keywords);
    image->SetPlace(f.place);
    image->SetDescription(f.description);
    if (date != 0) image->SetDate(date);
    album.Images().Add(image);
    return image;
}

} // namespace

TEST(PictureSearch, TextIsLookedForInTheTickedFieldsOnly) {
    TAlbum album(QString{});
    TAlbumImage* seaside = addPicture(album, {"Seaside", "", "", ""});
    TAlbumImage* chelsea = addPicture(album, {"CHELSEA", "", "", ""});
    // Holds "sea" in every field but the caption, so this one picture can show for each box
    // whether its field is searched.
    TAlbumImage* sunset = addPicture(album, {"Sunset", "sea", "Seattle", "by the sea"});
    TAlbumImage* accent = addPicture(album, {QStringLiteral("s\u00e9a"), "", "", ""});

    TSearchParameters p;
    p.FText = QStringLiteral("sea");
    p.FInKeywords = p.FInPlace = p.FInDescription = false;
    EXPECT_TRUE(p.Matches(*seaside));
    EXPECT_TRUE(p.Matches(*chelsea));
    EXPECT_FALSE(p.Matches(*sunset));
    // Case is ignored but accents are not: é does not count as e.
    EXPECT_FALSE(p.Matches(*accent));

    struct Fields {
        bool name, keywords, place, description, sunsetMatches;
    };
    for (const Fields& f :
         {Fields{false, true, false, false, true}, Fields{false, false, true, false, true},
          Fields{false, false, false, true, true}, Fields{false, false, false, false, false}}) {
        p.FInName = f.name;
        p.FInKeywords = f.keywords;
        p.FInPlace = f.place;
        p.FInDescription = f.description;
        EXPECT_EQ(p.Matches(*sunset), f.sunsetMatches);
        // With no field ticked a text matches nothing.
        if (!f.keywords && !f.place && !f.description) {
            EXPECT_FALSE(p.Matches(*seaside));
        }
    }
    // No text, no condition: everything matches.
    EXPECT_TRUE(TSearchParameters{}.Matches(*accent));
}

TEST(PictureSearch, DateWindowUsesWholeDaysOfThePictureDate) {
    TAlbum album(QString{});
    // Dates count in days with the time as a fraction, so this is 9:00. The pictures lie 23 hours
    // before it, 48 hours before it and 23 hours after it. The window therefore reaches both ways,
    // and a distance of exactly 2 days fits FDays = 2 but not 1.
    const TDateTime today9 = EncodeDate(2026, 12, 15) + 9.0 / 24;
    TAlbumImage* yesterday10 = addPicture(album, {"a", "", "", ""}, today9 - 1 + 1.0 / 24);
    TAlbumImage* twoDaysAgo9 = addPicture(album, {"b", "", "", ""}, today9 - 2);
    TAlbumImage* tomorrow8 = addPicture(album, {"c", "", "", ""}, today9 + 23.0 / 24);
    // Far outside the window, so the match below would fail if this date were used.
    yesterday10->SetAdded(today9 - 100); // the date added is not what counts

    TSearchParameters p;
    p.FByDate = true;
    p.FDays = 1;
    p.FDate = today9;
    EXPECT_TRUE(p.Matches(*yesterday10));
    EXPECT_FALSE(p.Matches(*twoDaysAgo9));
    EXPECT_TRUE(p.Matches(*tomorrow8));
    p.FDays = 2;
    EXPECT_TRUE(p.Matches(*twoDaysAgo9));
}

TEST(PictureSearch, SizeConditionHoldsOnBothSidesAndIsTestedLast) {
    const QString root = makeTempDir(QStringLiteral("root"));
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Sizes"));
    struct Picture {
        const char* name;
        int width, height;
    };
    // "wide" and "tall" each equal 1024x768 on one side and fall short on the other. They fit none
    // of the three criteria, which shows that both sides have to meet the condition.
    const Picture pictures[] = {{"wide", 1024, 600},
                                {"tall", 800, 768},
                                {"small", 800, 600},
                                {"same", 1024, 768},
                                {"big", 1280, 960}};
    std::vector<TAlbumImage*> images;
    for (const Picture& pic : pictures) {
        // Real files are needed, because the size comes from the image and not from a stored
        // field.
        QImage(pic.width, pic.height, QImage::Format_RGB32)
            .save(album.AlbumPath() + QLatin1String(pic.name) + QStringLiteral(".png"));
        images.push_back(addPicture(album, {QLatin1String(pic.name), "", "", ""}));
    }
    TSearchParameters p;
    p.FBySize = true;
    p.FWidth = 1024;
    p.FHeight = 768;
    const char* expected[3] = {"small", "same", "big"}; // less than, equal to, greater than
    for (int criterion = 0; criterion < 3; ++criterion) {
        p.FSizeCriterion = criterion;
        QStringList found;
        for (TAlbumImage* image : images)
            if (p.Matches(*image)) found << image->Caption();
        EXPECT_EQ(found, QStringList{QLatin1String(expected[criterion])}) << criterion;
    }

    // A picture that fails the text is never decoded for its size.
    TAlbumImage* other = addPicture(album, {"other", "", "", ""});
    p.FText = QStringLiteral("nothing like it");
    EXPECT_FALSE(p.Matches(*other));
    // The size condition is still on here, so an unloaded picture shows that the text was tested
    // first and ended the match.
    EXPECT_FALSE(other->Loaded());
}

TEST(PictureSearch, SizeText) {
    struct Case {
        const char* text;
        QSize size;        // when valid
        const char* error; // otherwise
    };
    // Blanks around the text are accepted and so is 0x0, but a capital X does not separate the
    // numbers and neither side may be negative.
    const Case cases[] = {
        {"640x480", QSize(640, 480), nullptr},
        {"  1024x768 ", QSize(1024, 768), nullptr},
        {"0x0", QSize(0, 0), nullptr},
        {"640", QSize(), ""},
        {"640X480", QSize(), ""},
        {"-1x5", QSize(), ""},
        {"5x-1", QSize(), ""},
        {"axb", QSize(), "'a' is not a valid integer value"},
        {"640x", QSize(), "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            EXPECT_EQ(ParseSearchSize(QLatin1String(c.text)), c.size);
            EXPECT_EQ(c.error, nullptr);
        } catch (const Exception& e) {
            // Catches a text that should have been valid, before its missing message is compared.
            ASSERT_NE(c.error, nullptr);
            EXPECT_EQ(e.message(), QLatin1String(c.error));
        }
    }
}

TEST(AlbumSearch, TextInTheTickedAlbumFields) {
    const QString root = makeTempDir(QStringLiteral("root"));
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Summer Trip"));
    album.SetDescription(QStringLiteral("Coast of Brittany"));
    album.SetKeywords(QStringLiteral("beach"));
    TAlbumSearchParameters p;
    // Each text occurs in a different field: title, description, keywords. All three are found in
    // spite of their case, and below a text is lost once the box of its field is off.
    for (const char* text : {"trip", "BRITTANY", "Beach"}) {
        p.Text = QLatin1String(text);
        EXPECT_TRUE(p.AlbumMatches(album)) << text;
    }
    p.Text = QStringLiteral("trip");
    p.InTitle = false;
    EXPECT_FALSE(p.AlbumMatches(album));
    p.Text = QStringLiteral("beach");
    p.InKeywords = false;
    EXPECT_FALSE(p.AlbumMatches(album));
}
