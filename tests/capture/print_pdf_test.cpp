// SPDX-License-Identifier: GPL-3.0-or-later
// Printing into PDF files, read back with poppler's tools: pages, page size, where pictures
// land on the page and the resolution of the embedded pictures; and quillo-cli print, black box.
#include "base/exception.h"
#include "capture/print_layout.h"
#include "capture/print_pdf.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// A program that can't start, runs past 60 seconds or exits with a code other than 0 fails the
// test but doesn't end it: the caller goes on with a null string, so its own checks then fail as
// well.
QString run(const QString& Program, const QStringList& Arguments) {
    QProcess p;
    p.start(Program, Arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << Program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString& Pdf, const QString& Field) {
    // MultilineOption lets ^ and $ match at every line of the output, so "Pages" finds its own
    // line and not "Page size". Field goes into the pattern as it is, so it must hold no regular
    // expression characters.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(Field),
                                                         QRegularExpression::MultilineOption)
                                          .match(run(QStringLiteral("pdfinfo"), {Pdf}));
    // A field that pdfinfo doesn't print gives a null string, whose toInt() is 0.
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

struct EmbeddedImage {
    int page, width, height, xppi, yppi;
};

std::vector<EmbeddedImage> pdfImages(const QString& Pdf) {
    std::vector<EmbeddedImage> images;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines of the list are the column names and a rule of dashes.
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        // Columns count from 0: page, number, type, width, height and so on, with the resolutions
        // at 12 and 13 because the object ID takes two columns. Masks are listed with a type of
        // their own and left out, so one picture on the page counts once.
        if (f.size() < 14 || f[2] != QLatin1String("image")) continue;
        images.push_back({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toInt(), f[13].toInt()});
    }
    return images;
}

// The page rendered by poppler at Dpi.
QImage pdfPage(const QString& Pdf, int Page, int Dpi) {
    // With -singlefile, pdftoppm adds just ".png" to the stem and no page number, which is the
    // name read back below. Each call writes over the page of the call before.
    const QString stem = QDir::temp().filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), QString::number(Page),
         QStringLiteral("-l"), QString::number(Page), QStringLiteral("-singlefile"),
         QStringLiteral("-png"), Pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// A photo-like picture: a smooth gradient with a coloured frame, saved as JPEG.
QString photo(const QString& Folder, const QString& Name, QSize Size, QColor Colour) {
    QImage image(Size, QImage::Format_RGB32);
    // One flat colour covers the whole picture, so a test can recognise it by sampling a single
    // point anywhere inside it.
    image.fill(Colour);
    const QString path = Folder + QLatin1Char('/') + Name;
    EXPECT_TRUE(image.save(path, "JPEG", 90));
    return path;
}

// Compares channel by channel, since JPEG and poppler's rendering shift colours a little. Against
// a red of 255 a value of 216 passes and 215 doesn't.
bool near(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 &&
           std::abs(qBlue(a) - b.blue()) < 40;
}

// Lays the files out at 96 layout pixels to the inch, so a cell 4 inches wide is 384 pixels. The
// tests give PrintToPdf the same 96 as its last value; the two have to agree for sizes in inches
// to come out right.
TPrintLayout layoutOf(const QStringList& Files, TPrintLayoutKind Kind) {
    TPrintLayout layout;
    layout.SetFiles(Files);
    layout.SetKind(Kind);
    layout.ApplyLayout(96, 96);
    return layout;
}

} // namespace

TEST(PrintPdf, FourBySixOfATwelveMegapixelPhotoCarriesThreeHundredDpi) {
    const QString folder = makeTempDir();
    const TPrintLayout layout =
        layoutOf({photo(folder, "big.jpg", {4000, 3000}, Qt::darkGreen)}, TPrintLayoutKind::Size46);
    const QString pdf = folder + QStringLiteral("/big.pdf");
    PrintToPdf(layout, {pdf, QStringLiteral("Tansywheel Quillo - Trip"), 1, 1, 300, 96});
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Tansywheel Quillo - Trip"));
    const auto images = pdfImages(pdf);
    // Has to stop the test here, as the checks below index images[0].
    ASSERT_EQ(images.size(), 1u);
    // The landscape photo turns with the upright 4 x 6 cell, 384 layout pixels wide: 4 inches
    // of the photo's 3000-pixel side, 5.33 of its 4000-pixel side.
    EXPECT_EQ(images[0].width, 1200);
    // 384 / 96 = 4 inches at 300 dpi make 1200 pixels; the long side is 4 x 4000 / 3000 = 5.33
    // inches, so 1600. The 12 megapixels are thus scaled down to what the print needs.
    EXPECT_EQ(images[0].height, 1600);
    EXPECT_GE(images[0].xppi, 300);
    EXPECT_GE(images[0].yppi, 300);
}

TEST(PrintPdf, PagesRangesPlacesAndUnreadablePictures) {
    const QString folder = makeTempDir();
    const QColor colours[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::yellow, Qt::magenta};
    QStringList files;
    for (int i = 0; i < 5; ++i)
        files << photo(folder, QStringLiteral("p%1.jpg").arg(i), {1600, 1200}, colours[i]);
    // This file is never written. It comes last, so the five colours still match pages 1 to 5, and
    // a case below may start on any of those but not on page 6.
    files << folder + QStringLiteral("/missing.jpg");
    TPrintLayout layout = layoutOf(files, TPrintLayoutKind::OnePicture);
    ASSERT_EQ(layout.PageCount(), 6);

    struct Case {
        int first, last;
        bool landscape;
        QString size;
    } cases[] = {{1, 6, false, QStringLiteral("595 x 842")},
                 {2, 4, true, QStringLiteral("842 x 595")}};
    for (const Case& c : cases) {
        TPageSetup setup;
        // PageWidth and PageHeight are in thousandths of an inch: 8267 x 72 / 1000 is the 595
        // points that pdfinfo reports. Swapping the two is all that makes the page landscape.
        if (c.landscape) std::swap(setup.PageWidth, setup.PageHeight);
        // Both cases share the one layout, so each sets the page it needs; the upright page is set
        // again after the loop.
        layout.SetPageSetup(setup);
        const QString pdf = folder + QStringLiteral("/range%1.pdf").arg(c.first);
        PrintToPdf(layout, {pdf, QStringLiteral("t"), c.first, c.last, 150, 96});
        // Both ends of the range are printed: 2 to 4 gives 3 pages, and 1 to 6 counts the page of
        // the missing picture too.
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), c.last - c.first + 1);
        EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(c.size))
            << pdfInfo(pdf, QStringLiteral("Page size")).toStdString();

        // Page 1 of the file is picture first - 1: fitted to the printable area and centred
        // (the right margin is 0.1 inch), the rest white.
        const QImage page = pdfPage(pdf, 1, 20);
        ASSERT_FALSE(page.isNull());
        const QColor colour = colours[c.first - 1];
        const double printable = page.width() * (setup.PageWidth - 100.0) / setup.PageWidth;
        EXPECT_TRUE(near(page.pixel(int(printable / 2), page.height() / 2), colour));
        // At 20 dpi the right margin of 0.1 inch is 2 pixels wide, so one pixel past the printable
        // width still lies on the page.
        EXPECT_TRUE(near(page.pixel(int(printable) + 1, page.height() / 2), Qt::white));
        if (!c.landscape) {
            EXPECT_TRUE(near(page.pixel(page.width() / 2, 2), Qt::white));
            EXPECT_TRUE(near(page.pixel(2, page.height() / 2), colour)); // no left margin
        } else {
            // Here the height is the limit: a 4:3 picture 8.27 inches high is 11.02 wide, and the
            // printable width is 11.59. Half the difference, over 5 pixels at 20 dpi, stays white
            // on the left.
            EXPECT_TRUE(near(page.pixel(2, page.height() / 2), Qt::white)); // pillar box
        }
    }
    // The missing picture's page is blank but there.
    const QString pdf = folder + QStringLiteral("/last.pdf");
    layout.SetPageSetup(TPageSetup());
    PrintToPdf(layout, {pdf, QStringLiteral("t"), 6, 6, 150, 96});
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    // An unreadable picture must neither throw nor drop its page, or the pages after it would move
    // up and a page range would mean other pictures.
    EXPECT_TRUE(pdfImages(pdf).empty());
}

TEST(PrintPdf, SidewaysStoredPhotosPrintUpright) {
    // Stored turned or mirrored with the tag that stands them upright: printed upright, at
    // their upright size.
    const QString folder = makeTempDir();
    // Width and height change places under all three orientations. Transpose also mirrors, which a
    // plain turn could not put right.
    for (TOrientation o :
         {TOrientation::Rotate90, TOrientation::Rotate270, TOrientation::Transpose}) {
        const QString file = folder + QStringLiteral("/tagged%1.jpg").arg(int(o));
        ASSERT_TRUE(writeTaggedPhoto(file, QSize(600, 800), {o, false}));
        const QString pdf = folder + QStringLiteral("/tagged%1.pdf").arg(int(o));
        PrintToPdf(layoutOf({file}, TPrintLayoutKind::OnePicture),
                   {pdf, QStringLiteral("t"), 1, 1, 96, 96});
        const auto images = pdfImages(pdf);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_LT(images[0].width, images[0].height) << int(o);
        // The size can't tell one quarter turn from the other or from a mirrored picture, so the
        // embedded picture itself is extracted. pdfimages numbers its files from 000, which makes
        // the only one out-000.png.
        run(QStringLiteral("pdfimages"),
            {QStringLiteral("-png"), pdf, folder + QStringLiteral("/out")});
        TRGBImage printed;
        ASSERT_TRUE(printed.LoadFromFile(folder + QStringLiteral("/out-000.png")));
        QString why;
        EXPECT_TRUE(showsQuadrantsUpright(printed, &why)) << int(o) << " " << why.toStdString();
        // Each orientation extracts to the same name; with the old file gone, a failed extraction
        // can't pass on the picture of the turn before.
        QFile::remove(folder + QStringLiteral("/out-000.png"));
    }
}

TEST(PrintPdf, UnwritableFileIsAnErrorAndLeavesNoFile) {
    const QString folder = makeTempDir();
    const TPrintLayout layout =
        layoutOf({photo(folder, "a.jpg", {40, 30}, Qt::red)}, TPrintLayoutKind::OnePicture);
    // A folder that doesn't exist stops the writing whatever rights the user has, root included,
    // where a read-only folder would not.
    const QString pdf = folder + QStringLiteral("/no such folder/a.pdf");
    EXPECT_THROW(PrintToPdf(layout, {pdf, QStringLiteral("t"), 1, 1, 300, 96}), Exception);
    EXPECT_FALSE(QFile::exists(pdf));
}

namespace {

class PrintCommand : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so every test gets an empty home of its own,
    // shared by all its cli() calls.
    const QString home = makeTempDir(QStringLiteral("home"));

    // Runs the built program as a process of its own, so an album made by one call reaches the
    // next only through what was stored on disk. HOME is replaced for the child alone; the rest of
    // the environment is passed on.
    ProgramRun cli(const QStringList& Arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        return runBuiltProgram(QStringLiteral("quillo-cli"), Arguments, env);
    }
};

} // namespace

TEST_F(PrintCommand, PrintsAnAlbumIntoAPdf) {
    const QString folder = makeTempDir();
    QStringList add{QStringLiteral("add"), QStringLiteral("Trip")};
    for (int i = 0; i < 9; ++i)
        add << photo(folder, QStringLiteral("p%1.jpg").arg(i), {300, 200},
                     QColor::fromHsv(i * 40, 200, 200));
    ASSERT_EQ(cli({"new", "Trip"}).code, 0);
    ASSERT_EQ(cli(add).code, 0);
    ASSERT_EQ(cli({"new", "Empty"}).code, 0);

    // Nine pictures at four to a 3.5 x 5 page need 3 pages, and the range 2-3 leaves 2 of them. 8
    // x 10 puts one on a page, so page 9 exists and is the last.
    struct Case {
        QStringList arguments;
        int pages; // of the PDF
    } cases[] = {
        {{}, 9},
        {{"--layout", "3.5x5"}, 3},
        {{"--layout", "3.5x5", "--pages", "2-3"}, 2},
        {{"--layout", "contact", "--no-fit"}, 1},
        {{"--layout", "8x10", "--pages", "9-9", "--dpi", "150"}, 1},
    };
    for (const Case& c : cases) {
        // Every case prints to this same name, so a print has to replace an existing file.
        const QString pdf = folder + QStringLiteral("/trip.pdf");
        const ProgramRun r = cli(QStringList{"print", "Trip", "--pdf", pdf} + c.arguments);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), c.pages)
            << c.arguments.join(' ').toStdString();
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")),
                  QStringLiteral("Tansywheel Quillo - Trip"));
    }

    // Captions under the contact sheet's cells, only when asked.
    const QString sheet = folder + QStringLiteral("/sheet.pdf");
    // p0 and p8 are the first and the last picture, so captions have to reach both ends of the
    // sheet.
    for (const bool captions : {false, true}) {
        QStringList args{"print", "Trip", "--pdf", sheet, "--layout", "contact"};
        if (captions) args << "--captions";
        ASSERT_EQ(cli(args).code, 0);
        const QString text = run(QStringLiteral("pdftotext"), {sheet, QStringLiteral("-")});
        EXPECT_EQ(text.contains(QStringLiteral("p0")) && text.contains(QStringLiteral("p8")),
                  captions)
            << text.toStdString();
    }

    // Code 1 is for a well-formed command that can't be carried out, code 2 for wrong arguments.
    // Pages count from 1, and a range needs both ends in rising order, so "0-1", "3-2" and a lone
    // "2" are all refused.
    struct Failure {
        QStringList arguments;
        int code;
        QString message; // start of the one line on standard error
    } failures[] = {
        {{"print", "Nowhere", "--pdf", folder + "/x.pdf"}, 1, "Album \"Nowhere\" not found."},
        {{"print", "Empty", "--pdf", folder + "/x.pdf"}, 1, "Album \"Empty\" has no pictures"},
        // A range beyond the album's pages is a usage error.
        {{"print", "Trip", "--pdf", folder + "/x.pdf", "--pages", "4-10"},
         2,
         "usage: quillo-cli print"},
        {{"print", "Trip", "--pdf", folder + "/x.pdf", "--pages", "3-2"},
         2,
         "usage: quillo-cli print"},
        {{"print", "Trip", "--pdf", folder + "/x.pdf", "--pages", "0-1"},
         2,
         "usage: quillo-cli print"},
        {{"print", "Trip", "--pdf", folder + "/none/x.pdf"}, 1, "Cannot write"},
        {{"print", "Trip", "--pdf", folder + "/x.pdf", "--layout", "9x13"},
         2,
         "usage: quillo-cli print"},
        {{"print", "Trip", "--pages", "1-2"}, 2, "usage: quillo-cli print"},
        {{"print", "Trip", "--pdf", folder + "/x.pdf", "--pages", "2"},
         2,
         "usage: quillo-cli print"},
    };
    for (const Failure& f : failures) {
        const ProgramRun r = cli(f.arguments);
        EXPECT_EQ(r.code, f.code) << f.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(f.message)) << r.err.toStdString();
        // Exactly one line break: the usage text too must fit on one line, and a stray warning
        // from a library would fail the case.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    }
    // A refused command must not leave an empty or half-written PDF behind.
    EXPECT_FALSE(QFile::exists(folder + "/x.pdf"));
}
