// SPDX-License-Identifier: GPL-3.0-or-later
// The album file: the byte format, the string rule, the extended date value and the reader's
// errors.
#include "album/album.h"
#include "album/album_image.h"
#include "album/album_reader.h"
#include "album/album_writer.h"
#include "album/extended.h"
#include "base/exception.h"

#include <QRandomGenerator>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace quillo;

namespace {

// Turns pairs of hex digits into bytes and ignores the spaces: "06 04" gives two bytes. Text split
// over several literals is joined by the compiler first, so every literal has to hold whole pairs.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The example album: "Summer trip", a holiday album of 15 June 2005 12:00 with one picture.
const QByteArray ExampleBytes =
    hex("54 50 46 30 06 54 41 6C 62 75 6D 00 0B 44 65 73 63 72 69 70 74 69 6F 6E"
        "06 0B 53 75 6D 6D 65 72 20 74 72 69 70 09 41 6C 62 75 6D 54 79 70 65"
        "07 09 61 74 48 6F 6C 69 64 61 79 04 44 61 74 65 05 00 00 00 00 00 80 76 96 0E 40"
        "08 50 69 63 74 75 72 65 73 0B 54 41 6C 62 75 6D 49 6D 61 67 65 00"
        "07 43 61 70 74 69 6F 6E 06 09 62 65 61 63 68 2E 6A 70 67"
        "0D 49 6D 61 67 65 46 69 6C 65 4E 61 6D 65"
        "06 12 70 68 6F 74 6F 31 32 33 34 35 36 37 38 39 2E 6A 70 67"
        "05 41 64 64 65 64 05 00 00 00 00 00 80 76 96 0E 40"
        "04 44 61 74 65 05 00 00 00 00 00 80 76 96 0E 40 00 00 00 00");

// Returns the message of the reader's exception, or an empty string when the reading succeeds. A
// caller that wants to see what was read before the error passes its own album; otherwise a
// scratch album takes the values and is dropped.
QString readError(const QByteArray& bytes, TAlbum* into = nullptr) {
    // The braces matter: with QString() in their place this line would declare a function.
    TAlbum scratch(QString{});
    try {
        TAlbumReader::Read(into ? *into : scratch, bytes);
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

// An album file with the given album property records (name + value bytes) and no pictures.
QByteArray albumWith(const QByteArray& records) {
    // The start is the same as that of ExampleBytes and the end is an empty list of pictures, so
    // an error in a test can come from the given records alone.
    return hex("54 50 46 30 06 54 41 6C 62 75 6D 00") + records +
           hex("08 50 69 63 74 75 72 65 73 00 00");
}

// One byte for the length of the name, the name, then the value exactly as given: "Date" becomes a
// 4, four letters and the value. Nothing checks that the value suits the property, which is what
// the error tests need.
QByteArray record(const char* name, const QByteArray& value) {
    return QByteArray(1, static_cast<char>(std::strlen(name))) + name + value;
}

} // namespace

// Checks both directions against the same fixed bytes. Writing and reading tested only against
// each other could share a mistake and still agree.
TEST(AlbumFormat, WorkedExampleWritesAndReadsBack) {
    // ReaderErrors cuts ExampleBytes at 30, 108, 184 and 185 bytes; those positions hold for this
    // length.
    ASSERT_EQ(ExampleBytes.size(), 186);
    TAlbum album(QString{});
    album.SetDescription(QStringLiteral("Summer trip"));
    album.SetAlbumType(atHoliday);
    // Dates count days, with the time as the fraction: 38518 is 15 June 2005 and .5 is noon.
    album.SetDate(38518.5);
    auto* image = new TAlbumImage(&album);
    image->SetCaption(QStringLiteral("beach.jpg"));
    image->SetImageFileName(QStringLiteral("photo123456789.jpg"));
    image->SetAdded(38518.5);
    image->SetDate(38518.5);
    album.Images().Add(image);
    // Compared as hex text so that a failure prints readable bytes.
    EXPECT_EQ(WriteAlbumStream(album).toHex(' '), ExampleBytes.toHex(' '));

    TAlbum back(QString{});
    int imagesChanged = 0, changed = 0;
    // Set before the reading, so that whatever the reader reports is counted.
    back.SetOnImagesChange([&](TAlbum*) { ++imagesChanged; });
    back.SetOnChange([&](TAlbum*) { ++changed; });
    TAlbumReader::Read(back, ExampleBytes);
    EXPECT_EQ(back.Description(), QStringLiteral("Summer trip"));
    EXPECT_EQ(back.AlbumType(), atHoliday);
    EXPECT_EQ(back.Date(), 38518.5);
    EXPECT_TRUE(back.Keywords().isEmpty());
    ASSERT_EQ(back.Images().Count(), 1);
    EXPECT_EQ(back.Image(0)->Caption(), QStringLiteral("beach.jpg"));
    EXPECT_EQ(back.Image(0)->GetImageFileName(), QStringLiteral("photo123456789.jpg"));
    EXPECT_EQ(back.Image(0)->Added(), 38518.5);
    EXPECT_EQ(back.Image(0)->Date(), 38518.5);
    // Loading reports the pictures once and raises no change event. A change event would make a
    // freshly opened album look edited to its listeners.
    EXPECT_EQ(imagesChanged, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(back.Loading());
    // Writing what was read gives the same bytes again, so opening and saving an album does not
    // alter its file.
    EXPECT_EQ(WriteAlbumStream(back), ExampleBytes);
}

// The pictures entry is written even when there are none, and the reader accepts the empty list.
TEST(AlbumFormat, EmptyAlbumEndsWithPicturesAndTwoZeros) {
    TAlbum album(QString{});
    const QByteArray bytes = WriteAlbumStream(album);
    EXPECT_TRUE(bytes.endsWith(hex("08 50 69 63 74 75 72 65 73 00 00")));
    TAlbum back(QString{});
    TAlbumReader::Read(back, bytes);
    EXPECT_EQ(back.Images().Count(), 0);
    EXPECT_EQ(back.AlbumType(), atFamily);
}

// Checks which encoding the writer picks for a text, then reads the result back through a whole
// album.
TEST(AlbumFormat, StringValueRule) {
    // Six letters that take two bytes each in UTF-8 and in UTF-16, so both need 12 bytes and the
    // tie goes to UTF-16. With a space added, UTF-8 needs 13 bytes against 14 and is taken
    // instead. The emoji is another tie, at 4 bytes.
    const QString cyrillic = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
    struct Case {
        QString text;
        // Only the start of the output is compared, so the long texts need just one of their
        // letters here. 255 and 256 letters lie on either side of the largest length a single byte
        // can hold.
        QByteArray prefix;
    } cases[] = {
        {QStringLiteral("Trip"), hex("06 04 54 72 69 70")},
        {QStringLiteral("Caf\u00e9"), hex("14 05 00 00 00 43 61 66 C3 A9")},
        {QString(255, QLatin1Char('a')), hex("06 FF 61")},
        {QString(256, QLatin1Char('a')), hex("0C 00 01 00 00 61")},
        {cyrillic, hex("12 06 00 00 00 1F 04 40 04")},
        {cyrillic.left(3) + QLatin1Char(' ') + cyrillic.mid(3), hex("14 0D 00 00 00 D0 9F")},
        {QStringLiteral("\U0001F600"), hex("12 02 00 00 00 3D D8 00 DE")},
    };
    for (const Case& c : cases) {
        QByteArray out;
        WriteStringValue(out, c.text);
        EXPECT_TRUE(out.startsWith(c.prefix)) << out.left(12).toHex(' ').constData();
        // A new album for each text, so a value left from the case before cannot hide a failed
        // read.
        TAlbum album(QString{});
        TAlbumReader::Read(album, albumWith(record("Description", out)));
        EXPECT_EQ(album.Description(), c.text);
    }
}

TEST(AlbumFormat, ExtendedValues) {
    // The ten bytes are the same as those of the dates in ExampleBytes.
    const TExtended80 example = DoubleToExtended(38518.5);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(example.data()), 10),
              hex("00 00 00 00 00 80 76 96 0E 40"));

    // The smallest positive double, a subnormal number. min() in the list below is the smallest
    // normal one, so both sides of that border are covered.
    const double denormMin = std::numeric_limits<double>::denorm_min();
    const double samples[] = {0.0,
                              -0.0,
                              1.0,
                              -1.25,
                              0.1,
                              38518.5,
                              1e-300,
                              denormMin,
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max()};
    for (const double d : samples) {
        const std::optional<double> back = ExtendedToDouble(DoubleToExtended(d));
        ASSERT_TRUE(back.has_value()) << d;
        // The bytes are compared because -0.0 == 0.0 is true and a lost sign would go unnoticed.
        EXPECT_EQ(std::memcmp(&*back, &d, sizeof d), 0) << d;
    }
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    QRandomGenerator rng(42);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random values, so that exponents from the whole range of a double turn
        // up.
        const double d = std::bit_cast<double>(rng.generate64());
        // Infinities and NaNs are skipped: the conversion back gives nothing for an infinity, so
        // they have no round trip to check.
        if (!std::isfinite(d)) continue;
        const std::optional<double> back = ExtendedToDouble(DoubleToExtended(d));
        ASSERT_TRUE(back && std::bit_cast<std::uint64_t>(*back) == std::bit_cast<std::uint64_t>(d))
            << d;
    }

    // Extended values a double cannot hold exactly: 1 + 2^-53 (a tie) rounds to even (1.0),
    // 1 + 2^-53 + 2^-63 rounds up; out of range and infinities give nothing.
    EXPECT_EQ(ExtendedToDouble({0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), 1.0);
    // Neighbouring doubles just above 1 are 2^-52 apart, so 2^-53 is exactly half a step. The
    // extra 2^-63 lifts the value above the half, and the result is the next double, 1 + 2^-52.
    EXPECT_EQ(ExtendedToDouble({0x01, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}),
              1.0 + std::ldexp(1.0, -52));
    EXPECT_FALSE(ExtendedToDouble({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}).has_value());
    // The exponent field 0x4400 less the bias 0x3FFF is 1025, and the largest exponent of a double
    // is 1023.
    EXPECT_FALSE(ExtendedToDouble({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x44}).has_value());
    // Far below the double range: zero with its sign.
    const std::optional<double> tiny = ExtendedToDouble({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80});
    ASSERT_TRUE(tiny.has_value());
    // Zero compares equal whatever its sign, so the sign is asked for separately.
    EXPECT_TRUE(*tiny == 0 && std::signbit(*tiny));
}

// Each case damages one thing and expects the full message. The messages nest from the outside in:
// the album's property first, then the picture's, then the cause.
TEST(AlbumFormat, ReaderErrors) {
    // Two of the 186 bytes are missing, and the error is still inside the list of pictures. With
    // 185 bytes the list is complete and just the end of the album is missing, so that message
    // names no property.
    QByteArray picturePastEnd = ExampleBytes.left(184);
    // Used twice: alone in the table, and after a valid description at the end of this test.
    const QByteArray lineBreakKeywords = record("Keywords", hex("06 03 61 0A 62"));
    struct Case {
        QByteArray bytes;
        // Two cases need care when edited. The file name put in place of "photo123456789.jpg" has
        // the same 18 characters, so the length stored before it stays right. The last case gives
        // the album a name of its own, "Alb", and the message then uses it in place of the class
        // name.
        QString message;
    } cases[] = {
        {"TPF1" + ExampleBytes.mid(4), QStringLiteral("Invalid stream format")},
        {"TP", QStringLiteral("Invalid stream format")},
        {albumWith(record("Rating", hex("02 05"))),
         QStringLiteral("Error reading TAlbum.Rating: Property Rating does not exist")},
        {albumWith(lineBreakKeywords),
         QStringLiteral("Error reading TAlbum.Keywords: Invalid keywords. Keywords should not "
                        "contain control characters or spaces.")},
        {albumWith(record("AlbumType", hex("07 06 61 74 42 75 73 79"))),
         QStringLiteral("Error reading TAlbum.AlbumType: Invalid property value")},
        {albumWith(record("AlbumType", hex("09"))),
         QStringLiteral("Error reading TAlbum.AlbumType: Invalid property value")},
        {albumWith(record("Description", hex("02 05"))),
         QStringLiteral("Error reading TAlbum.Description: Invalid property value")},
        {albumWith(record("Description", hex("0A 00 00 00 00"))),
         QStringLiteral("Error reading TAlbum.Description: Invalid property value")},
        {albumWith(record("Date", hex("05 00 00 00 00 00 00 00 80 FF 7F"))),
         QStringLiteral("Error reading TAlbum.Date: Invalid property value")},
        {ExampleBytes.left(30),
         QStringLiteral("Error reading TAlbum.Description: Stream read error")},
        {albumWith(record("Description", hex("0C FF FF FF 7F 41"))),
         QStringLiteral("Error reading TAlbum.Description: Stream read error")},
        {picturePastEnd, QStringLiteral("Error reading TAlbum.Pictures: Stream read error")},
        {ExampleBytes.left(185), QStringLiteral("Stream read error")},
        {ExampleBytes.left(108),
         QStringLiteral("Error reading TAlbum.Pictures: Error reading TAlbumImage.Caption: Stream "
                        "read error")},
        {QByteArray(ExampleBytes).replace("photo123456789.jpg", "../../x/secret.jpg"),
         QStringLiteral("Error reading TAlbum.Pictures: Error reading TAlbumImage.ImageFileName: "
                        "Invalid property value")},
        {hex("54 50 46 30 06 54 41 6C 62 75 6D 03 41 6C 62") + record("Rating", hex("02 05")),
         QStringLiteral("Error reading Alb.Rating: Property Rating does not exist")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readError(c.bytes), c.message) << c.bytes.toHex(' ').constData();

    // What was read before the error stays applied.
    TAlbum album(QString{});
    // The returned message is not needed here. The valid description stands before the faulty
    // keywords, so it has been applied when the reader gives up.
    readError(albumWith(record("Description", hex("06 01 44")) + lineBreakKeywords), &album);
    EXPECT_EQ(album.Description(), QStringLiteral("D"));
}

// The reader accepts more forms than the writer produces. A property such as "Left" is read past,
// while the unknown "Rating" in ReaderErrors is an error.
TEST(AlbumFormat, ValuesFromOtherWriters) {
    // Integer dates, a Windows-1252 short string, a UTF-16 caption, Tag, designer positions and
    // the optional flags prefix before the album and a picture.
    const QByteArray picture = hex("F2 02 07 0B 54 41 6C 62 75 6D 49 6D 61 67 65 00") +
                               record("Date", hex("04 76 96 00 00")) +
                               record("Added", hex("13 76 96 00 00 00 00 00 00")) +
                               record("Caption", hex("12 02 00 00 00 41 00 3A 04")) +
                               record("Left", hex("03 10 01")) + hex("00 00");
    // Put together by hand because albumWith() closes the album with an empty list. The entry for
    // the pictures is a name without a value; the pictures follow it directly.
    const QByteArray bytes =
        hex("54 50 46 30 F0 06 54 41 6C 62 75 6D 00") + record("Tag", hex("03 E8 03")) +
        record("Description", hex("06 03 80 E9 9F")) + record("Date", hex("02 FF")) +
        record("Pictures", QByteArray()) + picture + hex("00 00");
    TAlbum album(QString{});
    TAlbumReader::Read(album, bytes);
    EXPECT_EQ(album.Tag, 1000);
    // In Windows-1252 the three bytes are a euro sign, e acute and Y with diaeresis. Read as
    // Latin-1, the first and the last would be control characters.
    EXPECT_EQ(album.Description(), QStringLiteral("\u20ac\u00e9\u0178"));
    // The one-byte integer is signed: FF means -1, not 255.
    EXPECT_EQ(album.Date(), -1.0);
    ASSERT_EQ(album.Images().Count(), 1);
    // Both dates are whole numbers in the file, stored in two different widths, and become the
    // same double.
    EXPECT_EQ(album.Image(0)->Date(), 38518.0);
    EXPECT_EQ(album.Image(0)->Added(), 38518.0);
    EXPECT_EQ(album.Image(0)->Caption(), QStringLiteral("A\u043a"));
    // The tag survives a rewrite with the smallest integer tag.
    EXPECT_TRUE(WriteAlbumStream(album).contains(hex("03 54 61 67 03 E8 03")));
}

// A picture's file name that reaches outside its album folder is refused in every string
// encoding of the file; names that merely contain dots are fine.
TEST(AlbumFormat, PictureFileNamesStayInTheAlbumFolder) {
    struct Case {
        // The complete string value with its leading kind byte, so the same name can be tried in
        // several encodings.
        QByteArray value;
        bool accepted;
    };
    // The check has to look at the decoded text, not the bytes. The bytes 2F 2F in UTF-16 are one
    // character and no slash, so that name passes; in UTF-16 a real backslash has a zero byte
    // beside it and must still be found.
    const Case cases[] = {
        {hex("06 01 2E"), false},                   // "."
        {hex("06 02 2E 2E"), false},                // ".."
        {hex("06 03 2E 2E 2E"), true},              // "..."
        {hex("06 03 61 2F 62"), false},             // "a/b"
        {hex("06 03 61 5C 62"), false},             // "a\b"
        {hex("06 03 61 00 62"), false},             // NUL
        {hex("0C 02 00 00 00 2E 2E"), false},       // long string ".."
        {hex("14 03 00 00 00 61 2F 62"), false},    // UTF-8 "a/b"
        {hex("14 03 00 00 00 C3 A9 2E"), true},     // UTF-8 "é."
        {hex("14 02 00 00 00 C0 AF"), true},        // overlong '/': no slash once decoded
        {hex("12 02 00 00 00 2E 00 2E 00"), false}, // UTF-16 ".."
        {hex("12 02 00 00 00 5C 00 61 00"), false}, // UTF-16 "\a"
        {hex("12 02 00 00 00 2F 2F 61 00"), true},  // U+2F2F 'a'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toHex(' ').constData());
        const QByteArray picture = hex("0B 54 41 6C 62 75 6D 49 6D 61 67 65 00") +
                                   record("ImageFileName", c.value) + hex("00 00");
        // The list holds a single picture whose one property is the file name, so the error can
        // come from nothing else.
        const QByteArray bytes = hex("54 50 46 30 06 54 41 6C 62 75 6D 00") +
                                 record("Pictures", QByteArray()) + picture + hex("00 00");
        const QString error = readError(bytes);
        if (!c.accepted) {
            EXPECT_EQ(error, QStringLiteral("Error reading TAlbum.Pictures: Error reading "
                                            "TAlbumImage.ImageFileName: Invalid property value"));
            // A refused name ends the case; the checks after this need a picture that was read.
            continue;
        }
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // readError() used a scratch album that no longer exists, so the bytes are read again into
        // one that can be examined.
        TAlbum album(QString{});
        TAlbumReader::Read(album, bytes);
        ASSERT_EQ(album.Images().Count(), 1);
        const QString name = album.Image(0)->GetImageFileName();
        // Asked of the accepted names too: whatever the decoder made of a faulty byte sequence,
        // the result must not contain a separator.
        EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')));
    }
}
