// SPDX-License-Identifier: GPL-3.0-or-later
// quillo-cli's picture commands as a script sees them: output lines, messages, exit status.
#include "base/exception.h"
#include "imaging/crop_tool.h"
#include "imaging/edit_trail.h"
#include "imaging/filter_batch.h"
#include "imaging/lossless_jpeg.h"
#include "imaging/picture_save.h"
#include "imaging/rgb_image.h"
#include "tests/imaging/fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace quillo;

namespace {
using CliRun = test::ProgramRun;

// No environment is passed here. The cache test calls runBuiltProgram directly because it has to
// hand the program one of its own.
CliRun cli(const QStringList& args) {
    return test::runBuiltProgram(QStringLiteral("quillo-cli"), args);
}

// What libtiff's own tool makes of a TIFF file: its directories, and whatever it complains of.
struct TiffInfo {
    int directories = 0;
    // Standard error with the surrounding blanks cut off, so an empty string means tiffinfo
    // printed no warning.
    QString complaints;
};
// tiffinfo prints one "TIFF Directory at offset" heading for each directory, and counting those
// headings gives the number of pages. If the tool does not start, both streams read as empty and
// the result is 0 directories without complaints, so empty complaints mean something only next to
// the expected count.
TiffInfo tiffInfo(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("tiffinfo"), {file});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return {int(out.count(QStringLiteral("TIFF Directory at offset"))),
            QString::fromUtf8(p.readAllStandardError()).trimmed()};
}
} // namespace

// The steps share one folder and build on each other: the b.tga and d.jpeg made on the way, and
// the b.png turned gray, are part of what thumbs lists at the end. A file added to this folder
// changes that exact list.
TEST(CliImaging, ConvertFilterAndThumbs) {
    const QString dir = test::makeTempDir(QStringLiteral("cli"));
    ASSERT_TRUE(test::patternImage(400, 300).SaveToFile(dir + "/b.png"));
    ASSERT_TRUE(test::patternImage(300, 400).SaveToFile(dir + "/A.jpg"));
    // The .emf name counts as a picture, so thumbs must report it as a failure, while notes.txt
    // must not appear in the list.
    test::writeFile(dir + "/c.emf", "not readable");
    test::writeFile(dir + "/notes.txt", "not a picture name");

    CliRun r = cli({"convert", dir + "/b.png", dir + "/b.tga"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    TRGBImage back;
    EXPECT_TRUE(back.LoadFromFile(dir + "/b.tga"));
    // The source is the same b.png that was just converted, so only the target's extension can
    // cause the refusal.
    r = cli({"convert", dir + "/b.png", dir + "/b.jpeg"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Cannot save a file. Unsupported file extension."));
    EXPECT_EQ(cli({"convert", dir + "/none.png", dir + "/x.png"}).code, 1);

    QFile::copy(dir + "/A.jpg", dir + "/d.jpeg");
    const QByteArray jpeg = test::readFile(dir + "/d.jpeg");
    // One run, two outcomes: b.png is changed although d.jpeg is refused, and the refusal alone
    // makes the exit status 1. The copy named .jpeg must keep its bytes.
    r = cli({"filter", "grayscale", dir + "/b.png", dir + "/d.jpeg"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Cannot save a file. Unsupported file extension."));
    EXPECT_EQ(test::readFile(dir + "/d.jpeg"), jpeg);
    ASSERT_TRUE(back.LoadFromFile(dir + "/b.png"));
    EXPECT_EQ(back.Pixels()[0], back.Pixels()[1]);                 // gray now
    EXPECT_EQ(cli({"filter", "Lighten", dir + "/b.png"}).code, 2); // keys are case-sensitive
    TRGBImage dull;
    dull.CreateBlank(51, 20);
    // i / 3 is the pixel number, so the three channels are equal and each row of 51 pixels runs
    // from 100 to 150. Each level occurs 20 times among 1020 pixels, more than the 5 or so that
    // autolevels ignores at each end, so 100 must become 0 and 150 must become 255.
    for (std::size_t i = 0; i < dull.ByteCount(); ++i)
        dull.Pixels()[i] = std::uint8_t(100 + (i / 3) % 51);
    // A folder apart, because dull.png would otherwise turn up in the thumbs list checked below.
    const QString dullFile = test::makeTempDir(QStringLiteral("cli-dull")) + "/dull.png";
    ASSERT_TRUE(dull.SaveToFile(dullFile));
    r = cli({"filter", "autolevels", dullFile});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_TRUE(back.LoadFromFile(dullFile));
    EXPECT_EQ(back.Pixels()[0], 0);        // level 100
    EXPECT_EQ(back.Pixels()[50 * 3], 255); // level 150

    // Many files run two at a time: the one line counts the failures and names the first in the
    // order given (the slow refusal of a large ".jpeg" comes before the quick ones of the
    // unreadable files after it), and each file gets the bytes a run on it alone gives.
    const QString many = test::makeTempDir(QStringLiteral("cli-many"));
    // m0.jpg and m3.png can be filtered, m1.jpeg is readable but cannot be saved, and m2.jpg and
    // m4.jpg are not pictures. That gives the "3 of 5" in the message.
    const QStringList names{"m0.jpg", "m1.jpeg", "m2.jpg", "m3.png", "m4.jpg"};
    QStringList batch{"filter", "lighten"}, alone;
    for (const QString& name : names) {
        const QString path = many + "/" + name;
        batch << path;
        if (name == "m2.jpg" || name == "m4.jpg") {
            test::writeFile(path, "not a picture");
            continue;
        }
        if (name == "m1.jpeg") { // no writer takes the extension
            // Saved under a name ending in .jpg and then renamed, since the extension decides
            // whether a picture can be written.
            ASSERT_TRUE(test::patternImage(1600, 1200).SaveToFile(path + ".jpg"));
            ASSERT_TRUE(QFile::rename(path + ".jpg", path));
            continue;
        }
        ASSERT_TRUE(test::patternImage(200, 150).SaveToFile(path));
        // The copy is taken before the batch runs, so the single run later starts from the same
        // unfiltered bytes.
        QFile::copy(path, many + "/alone-" + name);
        alone << many + "/alone-" + name;
    }
    const QByteArray refused = test::readFile(many + "/m1.jpeg");
    r = cli(batch);
    EXPECT_EQ(r.code, 1);
    // The whole error output is compared, so a second line, or a message naming m2.jpg because it
    // failed sooner, breaks the test.
    EXPECT_EQ(r.err.toStdString(),
              "3 of 5 pictures could not be changed: " + many.toStdString() +
                  "/m1.jpeg: Cannot save a file. Unsupported file extension.\n");
    EXPECT_EQ(test::readFile(many + "/m1.jpeg"), refused);
    for (const QString& path : alone) {
        ASSERT_EQ(cli({"filter", "lighten", path}).code, 0);
        // Taking "alone-" out of the path gives the file the batch wrote: alone-m0.jpg is compared
        // with m0.jpg. Whole files are compared, not just pixels.
        EXPECT_EQ(test::readFile(path), test::readFile(QString(path).remove("alone-")))
            << path.toStdString();
    }

    // The longer side is fitted to the box: 300x400 is scaled by 64/400 to 48x64. Capital A sorts
    // before b here, and the failed file keeps its place in the list instead of moving to the end.
    r = cli({"thumbs", dir, "--box", "64", "--out", dir + "/th"});
    EXPECT_EQ(r.code, 1); // the EMF file fails
    EXPECT_EQ(
        r.out.split('\n', Qt::SkipEmptyParts),
        (QStringList{"A.jpg 300x400 -> 48x64", "b.png 400x300 -> 64x48", "b.tga 400x300 -> 64x48",
                     "c.emf failed: unknown format", "d.jpeg 300x400 -> 48x64"}));
    // The thumbnail's name is the full file name plus .png, which keeps those of b.png and b.tga
    // apart.
    ASSERT_TRUE(back.LoadFromFile(dir + "/th/A.jpg.png"));
    EXPECT_EQ(QSize(back.Width(), back.Height()), QSize(48, 64));
}

TEST(CliImaging, ThumbsAndRotateShowPhotosAsTheirTagsSay) {
    const QString dir = test::makeTempDir(QStringLiteral("cli-tags"));
    // The size as seen once the orientation tag is applied. The thumbs output below must give
    // 64x48 for both photos, although their tags ask for different turns.
    const QSize upright(64, 48);
    ASSERT_TRUE(
        test::writeTaggedPhoto(dir + "/phone.jpg", upright, {TOrientation::Rotate90, true}));
    ASSERT_TRUE(
        test::writeTaggedPhoto(dir + "/scan.png", upright, {TOrientation::Rotate270, false}));

    CliRun r = cli({"thumbs", dir, "--box", "32", "--out", dir + "/th"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{"phone.jpg 64x48 -> 32x24", "scan.png 64x48 -> 32x24"}));
    TRGBImage thumb;
    ASSERT_TRUE(thumb.LoadFromFile(dir + "/th/phone.jpg.png"));
    EXPECT_TRUE(test::showsQuadrantsUpright(thumb));

    // Both files are turned in one run, but the JPEG is reported as lossless and the PNG as
    // rewritten.
    r = cli({"rotate", "--cw", dir + "/phone.jpg", dir + "/scan.png"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{dir + "/phone.jpg lossless", dir + "/scan.png rewritten"}));
    for (const char* name : {"/phone.jpg", "/scan.png"}) {
        SCOPED_TRACE(name);
        // The expected picture is turned in memory from the upright quadrants, not read from a
        // file, so a tag applied twice or not at all shows up as a mismatch. 64x48 becomes 48x64.
        TRGBImage turned, expected = test::quadrants(upright.width(), upright.height());
        expected.RotateClockwise();
        ASSERT_TRUE(turned.LoadFromFile(dir + name));
        EXPECT_TRUE(test::sameQuadrants(turned, expected));
    }
    // Turning the picture must not cost the photo its date taken.
    EXPECT_EQ(test::metadataValue(dir + "/phone.jpg", "Exif.Photo.DateTimeOriginal"),
              test::DateTakenText);
    EXPECT_EQ(cli({"rotate", dir + "/phone.jpg"}).code, 2); // no turn given
    // A file that fails does not stop the others; one line counts the failures.
    r = cli({"rotate", "--cw", dir + "/none.jpg", dir + "/scan.png", dir + "/gone.png"});
    // scan.png stands between two missing files and is still turned. The message gives the reason
    // for none.jpg, the first failure in the order given, and gone.png is only counted.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, dir + "/scan.png rewritten\n");
    EXPECT_TRUE(r.err.startsWith(
        "2 of 3 pictures could not be changed: Cannot read the picture \"" + dir + "/none.jpg\""))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    // A damaged JPEG is refused as such, one line with libjpeg's reason, and left as it was.
    const QByteArray photo = test::readFile(dir + "/phone.jpg");
    // FF DA is the JPEG marker that starts a scan. Cutting at the last one keeps the headers
    // before it but drops that scan's data and the end marker, so the file still looks like a JPEG
    // and fails only on its contents.
    const QByteArray cut = photo.left(photo.lastIndexOf(QByteArray("\xFF\xDA", 2)));
    test::writeFile(dir + "/cut.jpg", cut);
    r = cli({"rotate", "--cw", dir + "/cut.jpg"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.startsWith(dir + "/cut.jpg: The picture is damaged: "))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count('\n'), 1);
    EXPECT_EQ(test::readFile(dir + "/cut.jpg"), cut);
}

namespace {
// A TIFF file whose compression tag names a method no library knows, and which carries a tag
// nobody registered: libtiff complains about both.
QByteArray oddTiff(const QString& dir) {
    // The ordinary TIFF stays behind in dir, and the caller has to remove it if it lists the
    // folder afterwards.
    EXPECT_TRUE(test::patternImage(8, 8).SaveToFile(dir + "/plain.tiff"));
    QByteArray bytes = test::readFile(dir + "/plain.tiff");
    // A TIFF file starts with "II" for little-endian or "MM" for big-endian, and its numbers
    // follow that order. The two helpers below obey it, so the patch works whichever order the
    // writer chose.
    const bool little = bytes.startsWith("II");
    const auto u16 = [&](qsizetype at) {
        const uchar a = uchar(bytes[at]), b = uchar(bytes[at + 1]);
        return little ? quint16(a | b << 8) : quint16(b | a << 8);
    };
    // 34892 is 0x884C: a little-endian file gets the bytes 4C 88, a big-endian one 88 4C.
    const auto put16 = [&](qsizetype at, quint16 v) {
        bytes[at + (little ? 0 : 1)] = char(v & 0xFF);
        bytes[at + (little ? 1 : 0)] = char(v >> 8);
    };
    // Bytes 4 to 7 of the header hold the offset of the first directory.
    const qsizetype ifd = little ? qFromLittleEndian<quint32>(bytes.constData() + 4)
                                 : qFromBigEndian<quint32>(bytes.constData() + 4);
    // A directory is a 16-bit entry count followed by entries of 12 bytes: tag, type, value count,
    // and the value itself at byte 8. A single 16-bit value sits in the first two of its four
    // bytes in either byte order, hence entry + 8 for the compression.
    for (int i = 0; i < u16(ifd); ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        if (u16(entry) == 259) put16(entry + 8, 34892); // compression: unknown
        // Just the tag number is replaced. The entry keeps its type, count and value, so the
        // directory's layout stays intact.
        if (u16(entry) == 305) put16(entry, 65000);     // software -> an unregistered tag
    }
    return bytes;
}
} // namespace

// What libtiff and libpng say about odd files goes to the log; the user sees the program's own
// one line.
TEST(CliImaging, LibraryWarningsStayOutOfTheErrorOutput) {
    const QString dir = test::makeTempDir(QStringLiteral("noise"));
    test::writeFile(dir + "/odd.tiff", oddTiff(dir));
    // Without this, thumbs would list plain.tiff as well, and the exact one-line output checked
    // below would not match.
    QFile::remove(dir + "/plain.tiff");
    CliRun r = cli({"convert", dir + "/odd.tiff", dir + "/out.png"});
    EXPECT_EQ(r.code, 1);
    // No newline inside the trimmed text means one line at most.
    EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("TIFF")) << r.err.toStdString();
    r = cli({"thumbs", dir, "--box", "32"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("odd.tiff failed: damaged"));
    EXPECT_FALSE(r.err.contains("TIFF")) << r.err.toStdString();

    // libpng prints its errors itself unless the reader takes them ("libpng error: Read Error").
    const QByteArray png = test::zeroPng(300, 300, 2);
    // Signature and IHDR take the first 33 bytes, so half the file still opens as a PNG and breaks
    // off inside its picture data.
    test::writeFile(dir + "/cut.png", png.left(png.size() / 2));
    r = cli({"convert", dir + "/cut.png", dir + "/out.png"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("libpng")) << r.err.toStdString();
}

TEST(CliImaging, ThumbsListInNameOrderAndShareTheDesktopCacheUnlessTurnedOff) {
    const QString dir = test::makeTempDir(QStringLiteral("cli-cache"));
    // A cache of its own: the other tests' thumbnails go to the sandbox's.
    const QString cacheHome = test::makeTempDir(QStringLiteral("cache-home"));
    const QString cache = cacheHome + "/thumbnails";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program looks for the desktop cache below this folder, so the entries counted later can
    // come from this test alone.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    // Created out of order on purpose: the list must come out as 1, 2, 10, with the numbers
    // compared by value and not character by character.
    for (const char* name : {"IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg"}) {
        const QString file = dir + "/" + name;
        ASSERT_TRUE(test::patternImage(400, 300).SaveToFile(file));
        QFile f(file); // an hour old: files changed just now are not cached
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
    }
    const QStringList listed{"IMG_1.jpg 400x300 -> 128x96", "IMG_2.jpg 400x300 -> 128x96",
                             "IMG_10.jpg 400x300 -> 128x96"};
    // Reads the folder anew at each call. A folder that was not created yet gives an empty list,
    // which counts as 0 entries.
    const auto entries = [&] { return QDir(cache + "/normal").entryList(QDir::Files); };
    // The order matters: thumbnails stay in the cache once stored, so the case that stores them
    // has to come last. Before it, the cache is turned off once by the option and once by the
    // setting.
    const struct {
        const char* setting;
        QStringList extra;
        bool stored;
    } cases[] = {{"true", {"--no-cache"}, false}, {"false", {}, false}, {"true", {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.extra.join(' ').toStdString());
        // The setting is written by one process and read by the next, so it has to outlast the
        // first. This run does not get the special environment, which only moves the cache.
        ASSERT_EQ(cli({"settings", "UseThumbnailCache", c.setting}).code, 0);
        const CliRun r = test::runBuiltProgram(QStringLiteral("quillo-cli"),
                                               QStringList{"thumbs", dir} + c.extra, env);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts), listed);
        EXPECT_EQ(entries().size(), c.stored ? 3 : 0);
    }
    // Named as the desktop names them, so that file managers find them.
    const QByteArray uri = "file://" + QFile::encodeName(dir) + "/IMG_10.jpg";
    // The name is the MD5 of the file's URI in hexadecimal, plus .png. The URI is put together
    // without percent-encoding, so this holds while the temporary path has no characters that need
    // it.
    EXPECT_TRUE(entries().contains(
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
        ".png"));
}

TEST(CliImaging, PicturesOfSeveralPagesAreRefusedAndKeptWhole) {
    const QString dir = test::makeTempDir(QStringLiteral("pages"));
    const QString file = dir + "/scan.tiff";
    const QByteArray pages = test::multiPageTiff({QSize(64, 48), QSize(48, 64), QSize(32, 32)});
    test::writeFile(file, pages);
    // Makes sure the fixture really has three directories. Otherwise the refusals below would
    // prove nothing.
    ASSERT_EQ(tiffInfo(file).directories, 3);
    const QString message = "\"" + file +
                            "\" holds 3 pages, and only its first page can be edited: the file was "
                            "left as it was, and nothing was written.";

    // Every path that writes a picture back, and the viewer's Copy To.
    const CliRun filtered = cli({"filter", "blur", file});
    EXPECT_EQ(filtered.code, 1);
    EXPECT_EQ(filtered.err.trimmed(), message);
    const CliRun turned = cli({"rotate", "--cw", file});
    EXPECT_EQ(turned.code, 1);
    EXPECT_EQ(turned.err.trimmed(), message);
    // The box from 0,0 of 8x8 lies well inside the first page of 64x48, so the refusal can only
    // come from the number of pages.
    for (const char* command : {"crop", "redeye"}) {
        const CliRun r = cli({command, file, "0", "0", "8", "8"});
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_EQ(r.err.trimmed(), message) << command;
    }
    EXPECT_EQ(FilterPictureFile(QStringLiteral("grayscale"), file), FilterFileResult::SeveralPages);
    EXPECT_EQ(FilterFile(QStringLiteral("grayscale"), file), FilterFileResult::SeveralPages);
    TRGBImage page;
    ASSERT_TRUE(page.LoadFromFile(file));
    // The page is loaded from a file of three pages, and the trail names that file. The refusal
    // must therefore also come for new targets, even for a JPEG, where saving would not overwrite
    // the original.
    for (const QString& target : {file, dir + "/copy.tiff", dir + "/copy.jpg"}) {
        QString refusal;
        try {
            SaveEditedPicture(page, target, TEditTrail::Start(file).Then(TEditKind::Other));
        } catch (const Exception& e) {
            // If nothing is thrown, refusal stays empty and the comparison below fails.
            refusal = e.message();
        }
        EXPECT_EQ(refusal, message) << target.toStdString();
    }
    EXPECT_EQ(test::readFile(file), pages);
    // Neither a copy nor a temporary file may be left beside the original after all the attempts.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"scan.tiff"});

    // A picture of one page is filtered, and libtiff still reads the file written.
    const QString single = dir + "/one.tiff";
    test::writeFile(single, test::multiPageTiff({QSize(64, 48)}));
    const CliRun one = cli({"filter", "blur", single});
    EXPECT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_NE(test::readFile(single), test::multiPageTiff({QSize(64, 48)}));
    const TiffInfo info = tiffInfo(single);
    // The count also shows that tiffinfo ran and could read the file, which gives the empty
    // complaints below their meaning.
    EXPECT_EQ(info.directories, 1);
    EXPECT_EQ(info.complaints, QString());
}

// crop: a JPEG on its blocks keeps them (the lossless crop's bytes), off them it is encoded
// again, other formats are rewritten; redeye: the red goes inside the box only, and a box without
// red leaves the file alone. Usage errors are status 2, failures one line and status 1, the file
// untouched.
TEST(CliImaging, CropAndRedEyeWriteInPlaceAndSayHow) {
    const QString dir = test::makeTempDir(QStringLiteral("cli-crop"));
    const TRGBImage picture = test::patternImage(160, 96);
    ASSERT_TRUE(picture.SaveToFile(dir + "/on.jpg"));
    // Both JPEGs start from the same bytes, so only the position of the box decides between
    // lossless and reencoded.
    ASSERT_TRUE(QFile::copy(dir + "/on.jpg", dir + "/off.jpg"));
    ASSERT_TRUE(picture.SaveToFile(dir + "/p.png"));
    const QByteArray jpeg = test::readFile(dir + "/on.jpg");
    QByteArray lossless;
    // The expected bytes are made before the program overwrites on.jpg. The corner 16,32 is a
    // multiple of both 8 and 16 and so falls on a block edge, while 17 does not. The width of 50
    // shows that the far edges need not be aligned.
    ASSERT_TRUE(CropJpegLosslessly(jpeg, TOrientation::Normal, QRect(16, 32, 50, 40), lossless));

    const struct {
        const char* file;
        QStringList rect;
        QString said;
    } crops[] = {{"/on.jpg", {"16", "32", "50", "40"}, "lossless"},
                 {"/off.jpg", {"17", "32", "50", "40"}, "reencoded"},
                 {"/p.png", {"17", "32", "50", "40"}, "rewritten"}};
    for (const auto& c : crops) {
        SCOPED_TRACE(c.file);
        const CliRun r = cli(QStringList{"crop", dir + c.file} + c.rect);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, dir + c.file + " " + c.said + "\n");
        TRGBImage back;
        ASSERT_TRUE(back.LoadFromFile(dir + c.file));
        EXPECT_EQ(QSize(back.Width(), back.Height()), QSize(50, 40));
    }
    EXPECT_EQ(test::readFile(dir + "/on.jpg"), lossless);
    TRGBImage expected, back;
    expected.Assign(picture);
    ASSERT_TRUE(CropPicture(expected, QRect(17, 32, 50, 40)));
    ASSERT_TRUE(back.LoadFromFile(dir + "/p.png"));
    // PNG loses nothing, so the file must match the crop made in memory exactly.
    EXPECT_EQ(test::maxDifference(back, expected), 0);

    // By now p.png is the 50x40 result of the crop above, and the refusals are measured against
    // that size.
    const QByteArray png = test::readFile(dir + "/p.png");
    const struct {
        QStringList args;
        int code;
        const char* says;
    } refusals[] = {
        {{"crop", dir + "/p.png", "0", "0", "10"}, 2, "H"},
        {{"crop", dir + "/p.png", "-1", "0", "10", "10"}, 2, "X must be a whole number from 0"},
        {{"crop", dir + "/p.png", "0", "0", "0", "10"}, 2, "W must be a whole number from 1"},
        {{"redeye", dir + "/p.png", "0", "zero", "10", "10"}, 2, "Y must be a whole number"},
        {{"crop", dir + "/p.png", "10", "0", "41", "10"}, 1, "is not inside the picture (50x40)"},
        {{"redeye", dir + "/p.png", "0", "35", "10", "10"}, 1, "is not inside the picture"},
        {{"crop", dir + "/none.png", "0", "0", "10", "10"}, 1, "Cannot read the picture"},
    };
    // Status 2 is for arguments that are wrong by themselves, status 1 for good arguments that do
    // not suit the file. From 10, a width of 41 ends at 51, past the 50 columns; from 35, a height
    // of 10 ends at 45, past the 40 rows.
    for (const auto& f : refusals) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const CliRun r = cli(f.args);
        EXPECT_EQ(r.code, f.code);
        EXPECT_TRUE(r.err.contains(f.says)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_EQ(test::readFile(dir + "/p.png"), png);
    }

    TRGBImage eyes;
    ASSERT_TRUE(eyes.CreateBlank(40, 20));
    for (int i = 0; i < 40 * 20; ++i) {
        // i % 40 is the column and i / 40 the row. Red covers columns and rows 6 to 13, which is 8
        // x 8 = 64 pixels, the number redeye must print. The right half is skin only.
        const bool red =
            i % 40 < 20 && (i / 40) % 20 > 5 && (i / 40) % 20 < 14 && i % 40 > 5 && i % 40 < 14;
        const std::uint8_t colour[3] = {std::uint8_t(red ? 200 : 225), std::uint8_t(red ? 30 : 160),
                                        std::uint8_t(red ? 40 : 130)};
        std::copy(colour, colour + 3, eyes.Pixels() + i * 3);
    }
    ASSERT_TRUE(eyes.SaveToFile(dir + "/eyes.png"));
    const QByteArray untouched = test::readFile(dir + "/eyes.png");
    // The box covers columns 20 to 39, where there is no red. Finding nothing is a success that
    // prints 0, and the file is not even written again.
    CliRun r = cli({"redeye", dir + "/eyes.png", "20", "0", "20", "20"}); // skin only
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, dir + "/eyes.png 0\n");
    EXPECT_EQ(test::readFile(dir + "/eyes.png"), untouched);
    // Columns and rows 4 to 15 hold the whole red square with two pixels of skin around it, and
    // that skin must not be counted.
    r = cli({"redeye", dir + "/eyes.png", "4", "4", "12", "12"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, dir + "/eyes.png 64\n");
    ASSERT_TRUE(back.LoadFromFile(dir + "/eyes.png"));
    // Column 10, row 10 is inside the red square, and its red must fall from 200 to below 60.
    // Column 30 of the same row is skin outside the box and must keep its green of 160.
    const std::uint8_t* pupil = back.Pixels() + (10 * 40 + 10) * 3;
    EXPECT_LT(pupil[0], 60);
    const std::uint8_t* skin = back.Pixels() + (10 * 40 + 30) * 3;
    EXPECT_EQ(skin[1], 160);
}
