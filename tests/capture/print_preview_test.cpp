// SPDX-License-Identifier: GPL-3.0-or-later
// The "Print Pictures" window, offscreen: start values, the page text through layouts and
// pages, the picture selection it lays out, the previewed sheet, pictures read once, and
// printing the page shown and through the print dialog.
#include "album/picture_item.h"
#include "album/pictures.h"
#include "capture/frm_print_preview.h"
#include "capture/print_picture_cache.h"
#include "controls/skin_button.h"
#include "lists/picture_list.h"
#include "tests/support/test_env.h"
#include "tests/windows/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Ten pictures of different colours, 1600 x 1200.
QStringList pictures(int Count = 10) {
    const QString folder = makeTempDir(QStringLiteral("pictures"));
    QStringList files;
    for (int i = 0; i < Count; ++i) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        // Steps of 36 degrees keep ten hues apart and below the limit of 360: the last one is 324.
        image.fill(QColor::fromHsv(i * 36, 255, 220));
        files << folder + QStringLiteral("/p%1.jpg").arg(i);
        EXPECT_TRUE(image.save(files.last(), "JPEG", 90));
    }
    return files;
}

// A preview window opened without a modal loop, so the tests can click and read it directly. Files
// and album name are set before it is shown.
struct Preview {
    TfrmPrintPreview window;
    explicit Preview(const QStringList& Files) {
        window.SetFiles(Files);
        window.SetAlbumName(QStringLiteral("Trip"));
        window.show();
        window.resize(800, 600);
        // Delivers the pending show and resize events, so that the controls have their final
        // places and the first page is drawn before a test reads them.
        QCoreApplication::processEvents();
    }
    // Looks a control up by both type and name, and reports the name when there is none, since a
    // null pointer alone would not tell which control was missing.
    template <class T> T* child(const char* Name) {
        T* found = window.findChild<T*>(QLatin1String(Name));
        EXPECT_NE(found, nullptr) << Name;
        return found;
    }
    QString pageText() { return child<QLabel>("lblPageOfPages")->text(); }
    void choose(const char* Radio) { child<QRadioButton>(Radio)->click(); }
    void press(const char* Arrow) {
        auto* b = child<TSkinButton>(Arrow);
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }
};

// Returns -1 when the output has no "Pages:" line, for instance because pdfinfo could not read the
// file, which keeps that apart from a real count. The 6 skips the word and its colon.
int pdfPages(const QString& Pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {Pdf});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype at = out.indexOf(QLatin1String("Pages:"));
    return at < 0 ? -1 : out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

int pdfImageCount(const QString& Pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Pdf});
    p.waitForFinished(30000);
    return int(QString::fromUtf8(p.readAllStandardOutput()).count(QLatin1String(" image ")));
}

} // namespace

TEST(PrintPreview, StartValues) {
    TfrmPrintPreview window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Pictures"));
    EXPECT_EQ(window.findChild<QLabel*>("lblPageOfPages")->text(), QStringLiteral("1 of 0"));
    const struct {
        const char* name;
        const char* text;
        bool checked;
    } radios[] = {{"rbOnePicture", "One Picture per Page", true},
                  {"rbSize355", "3.5 x 5 Size Picture", false},
                  {"rbSize46", "4 x 6 Size Pictures", false},
                  {"rbSize57", "5 x 7 Size Pictures", false},
                  {"rbSize810", "8 x 10 Size Pictures", false},
                  {"rbContactSheet", "Contact Sheet", false}};
    for (const auto& r : radios) {
        auto* radio = window.findChild<QRadioButton*>(QLatin1String(r.name));
        ASSERT_NE(radio, nullptr) << r.name;
        EXPECT_EQ(radio->text(), QLatin1String(r.text));
        EXPECT_EQ(radio->isChecked(), r.checked) << r.name;
    }
    auto* fit = window.findChild<QCheckBox*>("cbShrinkToFit");
    EXPECT_EQ(fit->text(), QStringLiteral("Resize Picture to Fit Frame"));
    EXPECT_TRUE(fit->isChecked());
    for (const char* b : {"btnPrint", "btnPageSetup", "btnCancel"})
        EXPECT_NE(window.findChild<QPushButton*>(QLatin1String(b)), nullptr) << b;
    EXPECT_EQ(window.findChild<QPushButton*>("btnPageSetup")->text(),
              QStringLiteral("Page Setup..."));
    EXPECT_EQ(window.PageSetup(), TPageSetup({8267, 11692, 0, 0, 100, 1}));
    EXPECT_EQ(window.JobTitle(), QStringLiteral("Tansywheel Quillo"));
    window.SetAlbumName(QStringLiteral("Trip"));
    EXPECT_EQ(window.JobTitle(), QStringLiteral("Tansywheel Quillo - Trip"));
}

TEST(PrintPreview, PageTextThroughLayoutsAndPages) {
    Preview p(pictures());
    if (p.window.ScreenPpiX() != 96 || p.window.ScreenPpiY() != 96)
        GTEST_SKIP() << "the cases are for a 96 pixels-per-inch screen";
    EXPECT_EQ(p.pageText(), QStringLiteral("1 of 10"));
    EXPECT_FALSE(p.child<TSkinButton>("sbPrev")->isEnabled());
    EXPECT_TRUE(p.child<TSkinButton>("sbNext")->isEnabled());

    p.choose("rbSize355");
    EXPECT_EQ(p.window.PicturesPerPage(), 4);
    EXPECT_EQ(p.pageText(), QStringLiteral("1 of 3"));
    p.press("sbNext");
    p.press("sbNext");
    EXPECT_EQ(p.pageText(), QStringLiteral("3 of 3"));
    EXPECT_FALSE(p.child<TSkinButton>("sbNext")->isEnabled());
    EXPECT_TRUE(p.child<TSkinButton>("sbPrev")->isEnabled());
    p.choose("rbSize355"); // the same layout again keeps the page
    EXPECT_EQ(p.pageText(), QStringLiteral("3 of 3"));
    p.choose("rbContactSheet");
    EXPECT_EQ(p.pageText(), QStringLiteral("1 of 1"));
    p.choose("rbOnePicture");
    EXPECT_EQ(p.pageText(), QStringLiteral("1 of 10"));
    QTest::keyClick(&p.window, Qt::Key_PageDown);
    EXPECT_EQ(p.pageText(), QStringLiteral("2 of 10"));
    QTest::keyClick(&p.window, Qt::Key_PageUp);
    QTest::keyClick(&p.window, Qt::Key_PageUp);
    EXPECT_EQ(p.pageText(), QStringLiteral("1 of 10"));
    // Composing a page of several cells showed its progress in the caption and put it back.
    EXPECT_EQ(p.window.windowTitle(), QStringLiteral("Print Pictures"));
    // Every picture was read once, however often it was shown, except p1: first shown in a
    // 3.5 x 5 cell, then on a page of its own, which needs more of its pixels.
    EXPECT_EQ(p.window.Cache().Reads(), 11);
}

// A contact sheet holds its pictures at the size of its one-inch cells, not of the page.
TEST(PrintPreview, ContactSheetKeepsItsPicturesAtCellSize) {
    Preview p(pictures(30));
    p.choose("rbContactSheet");
    ASSERT_EQ(p.window.Cache().Count(), 30);
    // One picture fitted into the page (the first page shown) and 29 into cells of 1 inch.
    const QSize page = p.window.Cache().Box();
    const qint64 cells = 29 * qint64(p.window.logicalDpiX()) * p.window.logicalDpiY() * 4;
    EXPECT_LE(p.window.Cache().Bytes(), qint64(page.width()) * page.height() * 4 + cells);
}

// An entry serves every box it covers; a larger box reads again; the budget drops the least
// recently used pictures first.
TEST(PrintPictureCache, ServesSmallerBoxesAndStaysWithinItsBudget) {
    const QStringList files = pictures(5);
    TPrintPictureCache cache;
    cache.SetBox(QSize(400, 400));
    EXPECT_EQ(cache.Picture(files[0], QSize(100, 100)).Picture.size(), QSize(100, 75));
    EXPECT_EQ(cache.Picture(files[0], QSize(50, 50)).Picture.size(), QSize(100, 75));
    EXPECT_EQ(cache.Reads(), 1);
    EXPECT_EQ(cache.Picture(files[0], QSize(200, 200)).Picture.size(), QSize(200, 150));
    EXPECT_EQ(cache.Picture(files[0], QSize(900, 900)).Picture.size(), QSize(400, 300));
    EXPECT_EQ(cache.Reads(), 3);
    EXPECT_EQ(cache.Bytes(), 400 * 300 * 4);

    cache.SetBudget(3 * 400 * 300 * 4);
    for (const QString& f : files)
        cache.Picture(f);
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_LE(cache.Bytes(), 3 * 400 * 300 * 4);
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(cache.Contains(files[i])) << i;
    const int reads = cache.Reads();
    cache.Picture(files[0]);
    EXPECT_EQ(cache.Reads(), reads + 1);
    EXPECT_FALSE(cache.Contains(files[2])) << "the least recently used went";
}

TEST(PrintPreview, LaysOutTheSelectedPicturesInListOrder) {
    const QStringList files = pictures();
    TPictures collection;
    TPictureList list;
    list.SetPictures(&collection);
    for (const QString& f : files)
        collection.Add(new TPictureItem(f));
    list.SyncItems();
    ASSERT_EQ(list.ItemCount(), 10);

    TfrmPrintPreview window;
    window.SetPictures(&list);
    EXPECT_EQ(window.Layout().Files(), files); // none selected: all
    for (int row : {7, 2, 4})
        list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
    window.SetPictures(&list);
    EXPECT_EQ(window.Layout().Files(), QStringList({files[2], files[4], files[7]}));
    EXPECT_EQ(window.findChild<QLabel*>("lblPageOfPages")->text(), QStringLiteral("1 of 3"));
}

TEST(PrintPreview, SheetAndPageShownAsPrinted) {
    Preview p(pictures(1));
    auto* preview = p.child<QWidget>("pnlPreview");
    auto* sheet = p.child<QFrame>("pnlPicture");
    auto* shadow = p.child<QWidget>("pnlShadow");
    auto* image = p.child<QLabel>("imgPicture");
    // The A4 sheet fitted into the preview less 30 pixels, centred, its shadow 4 pixels off.
    const TPageSetup::TPixels a4 =
        TPageSetup().Pixels(p.window.ScreenPpiX(), p.window.ScreenPpiY());
    EXPECT_EQ(sheet->size(),
              FitRect(QSize(a4.PageWidth, a4.PageHeight), preview->size() - QSize(30, 30), false));
    EXPECT_EQ(sheet->x(), (preview->width() - sheet->width()) / 2);
    EXPECT_EQ(shadow->geometry(), sheet->geometry().translated(4, 4));
    // The page: the picture fitted to the printable width and centred, white above and below.
    const QImage& page = p.window.PreviewImage();
    ASSERT_EQ(page.size(), image->size());
    const QColor colour = QColor::fromHsv(0, 255, 220);
    auto near = [](QRgb a, QColor b) {
        return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
                   std::abs(qBlue(a) - b.blue()) <
               60;
    };
    EXPECT_TRUE(near(page.pixel(page.width() / 2, page.height() / 2), colour));
    EXPECT_TRUE(near(page.pixel(1, page.height() / 2), colour));
    EXPECT_TRUE(near(page.pixel(page.width() / 2, 2), Qt::white));
    EXPECT_TRUE(near(page.pixel(page.width() / 2, page.height() - 3), Qt::white));
    // A bigger preview shows the same page larger.
    const int before = sheet->width();
    p.window.resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_GT(sheet->width(), before);
    EXPECT_EQ(p.window.PreviewImage().size(), image->size());
}

TEST(PrintPreview, PrintsThePageShownAndOffersTheRangeInTheDialog) {
    Preview p(pictures());
    if (p.window.ScreenPpiX() != 96)
        GTEST_SKIP() << "the cases are for a 96 pixels-per-inch screen";
    p.choose("rbSize355");
    p.press("sbNext");
    ASSERT_EQ(p.pageText(), QStringLiteral("2 of 3"));

    // The dialog opens on the page shown, within 1 .. the page count; cancelled, it prints
    // nothing.
    bool seen = false;
    onModal<QPrintDialog>([&](QPrintDialog* dialog) {
        seen = true;
        EXPECT_EQ(dialog->fromPage(), 2);
        EXPECT_EQ(dialog->toPage(), 2);
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 3);
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
        dialog->reject();
    });
    p.child<QPushButton>("btnPrint")->click();
    EXPECT_TRUE(seen);

    // "Selection" prints the page shown: four pictures on one page.
    const QString pdf = makeTempDir() + QStringLiteral("/shown.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    p.window.PrintPages(printer, p.window.Page(), p.window.Page());
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(pdfImageCount(pdf), 4);
    EXPECT_EQ(printer.docName(), QStringLiteral("Tansywheel Quillo - Trip"));
}

TEST(PrintPreview, PageSetupDialogKeepsTheA4Page) {
    Preview p(pictures(2));
    bool seen = false;
    onModal<QPageSetupDialog>([&](QPageSetupDialog* dialog) {
        seen = true;
        dialog->accept();
    });
    p.child<QPushButton>("btnPageSetup")->click();
    EXPECT_TRUE(seen);
    // Accepting the dialog unchanged must bring back the exact thousandths, although the size
    // passes through Qt's own page units on the way and could be off by one through rounding.
    EXPECT_EQ(p.window.PageSetup().PageWidth, 8267);
    EXPECT_EQ(p.window.PageSetup().PageHeight, 11692);
    EXPECT_EQ(p.pageText(), QStringLiteral("1 of 2"));
}

// The page never reaches into the printer's hardware margins, and the preview shows the page as
// the printer prints it.
TEST(PrintPreview, MarginsStayClearOfThePrintersHardwareMargins) {
    Preview p(pictures(2));
    const TPageSetup before = p.window.PageSetup();
    const QSize sheetBefore = p.child<QWidget>("pnlMargins")->size();
    QPageLayout printer = p.window.Printer().pageLayout();
    printer.setUnits(QPageLayout::Inch);
    printer.setMinimumMargins(QMarginsF(0.25, 0.5, 0.1, 0.3));
    printer.setMargins(QMarginsF(0.25, 0.5, 0.1, 0.3));
    p.window.Printer().setPageLayout(printer);
    QPageLayout kept = p.window.Printer().pageLayout();
    kept.setUnits(QPageLayout::Inch);
    ASSERT_EQ(kept.minimumMargins(), QMarginsF(0.25, 0.5, 0.1, 0.3));
    p.window.KeepClearOfPrinter();
    const TPageSetup after = p.window.PageSetup();
    EXPECT_EQ(after.MarginLeft, std::max(before.MarginLeft, 250));
    EXPECT_EQ(after.MarginTop, std::max(before.MarginTop, 500));
    EXPECT_EQ(after.MarginRight, std::max(before.MarginRight, 100));
    EXPECT_EQ(after.MarginBottom, std::max(before.MarginBottom, 300));
    EXPECT_EQ(after.PageWidth, before.PageWidth);
    // The margin frame of the sheet shrank with it.
    EXPECT_LT(p.child<QWidget>("pnlMargins")->height(), sheetBefore.height());

    // Printing hands the printer a page it accepts (a printer refuses margins below its own and
    // keeps its old page) and paints from the paper's corner.
    p.window.Printer().setOutputFileName(makeTempDir() + QStringLiteral("/margins.pdf"));
    p.window.PrintPages(p.window.Printer(), 1, 1);
    QPageLayout printed = p.window.Printer().pageLayout();
    printed.setUnits(QPageLayout::Inch);
    EXPECT_EQ(printed.margins(),
              QMarginsF(after.MarginLeft / 1000.0, after.MarginTop / 1000.0,
                        after.MarginRight / 1000.0, after.MarginBottom / 1000.0));
    EXPECT_TRUE(p.window.Printer().fullPage());

    // Margins already wider than the printer's stay as they are.
    TPageSetup wide;
    wide.MarginLeft = wide.MarginTop = wide.MarginRight = wide.MarginBottom = 1000;
    EXPECT_EQ(wide.ClearOf(printer), wide);
}

// Qt's print dialog puts its printer back on the default device as it opens; the window keeps
// "Print to File (PDF)" and its file for the next print all the same. Only with an installed
// printer: without one the file is all the dialog offers.
TEST(PrintPreview, PrintDialogRemembersPrintToFile) {
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "needs an installed printer";
    Preview p(pictures(1));
    const QString pdf = makeTempDir() + QStringLiteral("/first.pdf");
    const QString toFile = QStringLiteral("Print to File (PDF)");
    onModal<QPrintDialog>(
        [&](QPrintDialog* dialog) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(toFile));
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            dialog->accept();
        },
        10000);
    p.child<QPushButton>("btnPrint")->click();
    ASSERT_EQ(pdfPages(pdf), 1);
    QString printer, file;
    onModal<QPrintDialog>(
        [&](QPrintDialog* dialog) {
            printer = dialog->findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
            file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
            dialog->reject();
        },
        10000);
    p.child<QPushButton>("btnPrint")->click();
    EXPECT_EQ(printer, toFile);
    EXPECT_EQ(file, pdf);
}
