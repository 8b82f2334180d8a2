// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's adjustments, side panel and toolbar: the colour arithmetic the preview and the
// saved picture share, the facts read from a tagged photo, the histogram, and every command
// visible at the window's first size.
#include "base/globals.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "imaging/adjustments.h"
#include "imaging/frm_adjust.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/histogram.h"
#include "imaging/info_panel.h"
#include "imaging/metadata.h"
#include "imaging/picture_view.h"
#include "imaging/viewer_list.h"
#include "tests/imaging/fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"
#include "tests/windows/modal.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Checks the colour arithmetic on tiny in-memory pictures, then drives a real viewer window over
// pictures in a temporary folder. The window tests create the globals before each test and free
// them afterwards, so an option stored by one viewer is still there for a second viewer in the
// same test. The picture list is handed over by address and declared before the window, so it is
// destroyed after it. A handler for a modal dialog is registered before the action that opens the
// dialog is triggered, because the trigger returns only once the dialog has closed.
struct OneFile : TViewerList {
    QStringList files;
    int ItemCount() const override { return int(files.size()); }
    // An index outside the list gives an empty name, as QList::value returns a default value
    // instead of asserting.
    QString FileName(int Index) const override { return files.value(Index); }
    void DeletePicture(int, bool) override {}
    void Reload(int) override {}
};

class ViewerPanels : public ::testing::Test {
protected:
    // Options is used only after InitGlobals. Best Fit is set here so that the opening zoom does
    // not hang on the option's default.
    void SetUp() override {
        InitGlobals();
        Options->Option(OptionKey::BestFit).SetAsBoolean(true);
    }
    void TearDown() override { DoneGlobals(); }
    // Shows frm at Size on list, holding one made picture.
    void open(TfrmImageViewer& frm, OneFile& list, QSize Size) {
        const QString file = makeTempDir() + "/a.png";
        // A failing ASSERT leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(patternImage(120, 80).SaveToFile(file));
        list.files << file;
        frm.SetPictureList(&list, 0);
        frm.resize(Size);
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    }
    MessageCollector boxes;
};

// Pixel at (X, Y) of a TRGBImage.
QRgb pixel(const TRGBImage& I, int X, int Y) {
    // Rows are packed without padding, three bytes a pixel in the order red, green, blue: (1, 0)
    // starts at byte 3. X and Y must lie inside the picture.
    const std::uint8_t* p = I.Pixels() + (std::size_t(Y) * std::size_t(I.Width()) + X) * 3;
    return qRgb(p[0], p[1], p[2]);
}

// One row: a red, a middle grey, black and a blue. The tests address them by column, so a change
// of order changes what column 0 and column 1 mean.
TRGBImage colours() {
    TRGBImage i;
    i.CreateBlank(4, 1);
    const std::uint8_t values[] = {200, 40, 30, 64, 64, 64, 0, 0, 0, 30, 90, 220};
    std::copy(std::begin(values), std::end(values), i.Pixels());
    return i;
}

} // namespace

TEST(Adjustments, EachSliderDoesWhatItsNameSays) {
    struct Case {
        const char* what;
        // In order: brightness, contrast, saturation, gamma. The first three are neutral at 0;
        // gamma is in hundredths, so 100 is neutral and 200 is gamma 2.
        TAdjustments a;
        QRgb mid; // what 64,64,64 becomes
        // Gamma 2 gives 255 * sqrt(200/255) = 225.8, so 226 for red. Full desaturation agrees with
        // the usual luma weights: 0.299 * 200 + 0.587 * 40 + 0.114 * 30 = 86.7, so 87.
        QRgb red; // what 200,40,30 becomes
    } cases[] = {
        {"identity", {}, qRgb(64, 64, 64), qRgb(200, 40, 30)},
        {"brightness +100 whites out", {100, 0, 0, 100}, qRgb(255, 255, 255), qRgb(255, 255, 255)},
        {"contrast -100 leaves grey", {0, -100, 0, 100}, qRgb(128, 128, 128), qRgb(128, 128, 128)},
        // Saturation -100: every channel becomes the luma; grey stays grey.
        {"saturation -100 greys", {0, 0, -100, 100}, qRgb(64, 64, 64), qRgb(87, 87, 87)},
        // Gamma 2: (64/255)^(1/2) = 0.501.
        {"gamma 2 lifts mid tones", {0, 0, 0, 200}, qRgb(128, 128, 128), qRgb(226, 101, 87)},
    };
    for (const Case& c : cases) {
        // ApplyAdjustments changes the picture in place, so each case starts from a fresh one.
        TRGBImage i = colours();
        ApplyAdjustments(i, c.a);
        EXPECT_EQ(pixel(i, 1, 0), c.mid) << c.what;
        EXPECT_EQ(pixel(i, 0, 0), c.red) << c.what;
    }
}

TEST(Adjustments, ThePreviewShowsWhatThePictureGets) {
    // The preview works on 32-bit screen pixels (blue first in memory), the picture on RGB:
    // the same values must come out, or the saved picture differs from what was shown.
    const TAdjustments a{25, 30, 60, 140};
    TRGBImage picture = colours();
    // The screen copy is taken before the picture is adjusted; taken afterwards, it would be
    // adjusted twice.
    QImage screen = picture.ToQImage().convertToFormat(QImage::Format_RGB32);
    ApplyAdjustments(picture, a);
    ApplyAdjustments(screen, a);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(screen.pixel(x, 0), pixel(picture, x, 0) | 0xff000000u) << x;
}

TEST(Histogram, CountsEveryLevelOfEachChannel) {
    TRGBImage i;
    i.CreateBlank(10, 10); // white
    for (int n = 0; n < 30; ++n) {
        // Pixels are in row order and the picture is 10 wide, so these 30 fill the first three
        // rows.
        std::uint8_t* p = i.Pixels() + std::size_t(n) * 3;
        p[0] = 255, p[1] = 0, p[2] = 0; // 30 red pixels
    }
    const THistogram h = THistogram::Of(i);
    EXPECT_EQ(h.Samples, 100u);
    // White and red pixels both have 255 in the red channel, so all 100 land in one level; green
    // separates them into 30 and 70.
    EXPECT_EQ(h.Counts[THistogram::Red][255], 100u);
    EXPECT_EQ(h.Counts[THistogram::Green][0], 30u);
    EXPECT_EQ(h.Counts[THistogram::Green][255], 70u);
    EXPECT_EQ(h.Counts[THistogram::Luma][255], 70u);
    // 255 * 77 / 256 is 76.7, which must be rounded to 77, not cut to 76.
    EXPECT_EQ(h.Counts[THistogram::Luma][77], 30u); // red's luma: 255 * 77 / 256
    // A picture larger than the sample budget is sampled, still counting all levels.
    TRGBImage big;
    // 6,000,000 pixels against an upper bound of 2,000,000 samples. The lower bound keeps the
    // sampling from becoming too thin, and as the picture is all white, every sample must fall on
    // level 255.
    big.CreateBlank(3000, 2000);
    const THistogram s = THistogram::Of(big);
    EXPECT_LE(s.Samples, 2000000u);
    EXPECT_GE(s.Samples, 1000000u);
    EXPECT_EQ(s.Counts[THistogram::Blue][255], s.Samples);
}

TEST_F(ViewerPanels, TheSidePanelShowsTheFactsOfATaggedPhoto) {
    const QString file = makeTempDir() + "/tagged.jpg";
    ASSERT_TRUE(writeTaggedPhoto(file, QSize(300, 200), TaggedPhoto{}));
    {
        // The block ends the life of the Exiv2 image before the viewer opens the same file.
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(file).toStdString());
        image->readMetadata();
        // This is a copy: the edits reach the file only through setExifData and writeMetadata
        // below. Reading first keeps the tags the photo already had.
        Exiv2::ExifData exif = image->exifData();
        exif["Exif.Image.Model"] = std::string(CameraMake) + " T5";
        exif["Exif.Photo.LensModel"] = "24-70mm F2.8";
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
        exif["Exif.Photo.ISOSpeedRatings"] = std::uint16_t(200);
        exif["Exif.Photo.FocalLength"] = Exiv2::URational(50, 1);
        exif["Exif.Photo.FocalLengthIn35mmFilm"] = std::uint16_t(75);
        exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
        Exiv2::URationalValue longitude;
        // Degrees, minutes and seconds as fractions: 2 + 21/60 + 0/3600 = 2.35 degrees. The
        // latitude expected below is not set here but comes with the tagged photo.
        longitude.read("2/1 21/1 0/1");
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &longitude);
        Exiv2::XmpData xmp = image->xmpData();
        xmp["Xmp.dc.subject"] = "harbour";
        // This tag is a bag of values, so the second assignment adds a keyword instead of
        // replacing the first.
        xmp["Xmp.dc.subject"] = "dawn";
        image->setExifData(exif);
        image->setXmpData(xmp);
        image->writeMetadata();
    }
    OneFile list;
    list.files << file;
    TfrmImageViewer frm;
    frm.SetPictureList(&list, 0);
    frm.resize(800, 600);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    EXPECT_FALSE(frm.sbInfo->isVisible());
    frm.actInfoPanel->trigger();
    EXPECT_TRUE(frm.sbInfo->isVisible());
    EXPECT_TRUE(Options->Option(OptionKey::ImageViewerInfoPanel).AsBoolean());
    // The facts need not be there as soon as the panel opens, so this runs the event loop until
    // the camera is filled in.
    QTRY_VERIFY(!frm.pnlInfo->Facts().Camera.isEmpty());
    const TPictureFacts& f = frm.pnlInfo->Facts();
    EXPECT_FALSE(f.DateTaken.isEmpty());
    EXPECT_EQ(f.Camera, QStringLiteral("Tansy Optics T5")); // the maker not repeated
    EXPECT_EQ(f.Lens, QStringLiteral("24-70mm F2.8"));
    EXPECT_EQ(f.Exposure, QStringLiteral("1/250 s at f/2.8"));
    EXPECT_EQ(f.Iso, QStringLiteral("200"));
    EXPECT_EQ(f.FocalLength, QStringLiteral("50 mm (75 mm in 35 mm film)"));
    // 300 * 200 is 60,000 pixels, 0.06 MP, shown with one decimal as 0.1.
    EXPECT_EQ(f.PixelSize, QStringLiteral("300 x 200 (0.1 MP)"));
    EXPECT_FALSE(f.FileSize.isEmpty());
    EXPECT_TRUE(f.Place.contains(QStringLiteral("48.85673\u00B0 N, 2.35\u00B0 E")))
        << f.Place.toStdString();
    EXPECT_EQ(f.Keywords, QStringLiteral("harbour, dawn"));
    EXPECT_EQ(frm.pnlInfo->findChild<QLabel*>(QStringLiteral("lblExposure"))->text(), f.Exposure);
    frm.close();

    // The panel's state is remembered by the next viewer.
    TfrmImageViewer next;
    next.SetPictureList(&list, 0);
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_TRUE(next.sbInfo->isVisible());
    next.close();
}

TEST_F(ViewerPanels, AdjustmentsPreviewThenApplyAsOneUndoableStep) {
    OneFile list;
    TfrmImageViewer frm;
    ASSERT_NO_FATAL_FAILURE(open(frm, list, QSize(800, 600)));
    // A fixed zoom keeps the later grabs comparable pixel for pixel with this one.
    frm.SetZoom(100);
    const QImage before = frm.imgMain->grab().toImage();
    TRGBImage original;
    original.Assign(frm.Image());

    // Cancel: the preview changed what was drawn, but nothing is kept.
    QImage previewed;
    // The grab directly after setValue needs the preview to be drawn at once. The picture is kept
    // outside the handler so it can be compared after the dialog has gone.
    onModal<TfrmAdjust>([&](TfrmAdjust* d) {
        d->findChild<QSpinBox*>(QStringLiteral("edtBrightness"))->setValue(50);
        previewed = frm.imgMain->grab().toImage();
        d->reject();
    });
    frm.actAdjust->trigger();
    EXPECT_NE(previewed, before);
    EXPECT_EQ(frm.imgMain->grab().toImage(), before);
    EXPECT_TRUE(frm.History().UndoCaption().isEmpty());

    // OK: applied to the full picture, undone and redone pixel for pixel.
    onModal<TfrmAdjust>([](TfrmAdjust* d) {
        d->SetValues(TAdjustments{20, 10, -30, 120});
        d->accept();
    });
    frm.actAdjust->trigger();
    TRGBImage expected;
    expected.Assign(original);
    ApplyAdjustments(expected, TAdjustments{20, 10, -30, 120});
    // Must hold before std::equal, which reads as many bytes from the viewer's picture as the
    // expected one has.
    ASSERT_EQ(frm.Image().ByteCount(), expected.ByteCount());
    EXPECT_TRUE(std::equal(expected.Pixels(), expected.Pixels() + expected.ByteCount(),
                           frm.Image().Pixels()));
    EXPECT_EQ(frm.History().UndoCaption(), QStringLiteral("Adjustments"));
    frm.actUndo->trigger();
    EXPECT_TRUE(std::equal(original.Pixels(), original.Pixels() + original.ByteCount(),
                           frm.Image().Pixels()));
    frm.actRedo->trigger();
    EXPECT_TRUE(std::equal(expected.Pixels(), expected.Pixels() + expected.ByteCount(),
                           frm.Image().Pixels()));
    frm.close();
    // The redo left the picture changed, so closing asks. One box in total also means that
    // cancelling, applying and undoing asked nothing.
    EXPECT_EQ(boxes.boxes().size(), 1u); // the save question on closing
}

TEST_F(ViewerPanels, EveryCommandIsVisibleAtTheFirstWindowSize) {
    OneFile list;
    TfrmImageViewer frm;
    ASSERT_NO_FATAL_FAILURE(open(frm, list, QSize(614, 413)));
    for (QToolBar* bar : {frm.tbViewer, frm.tbTools}) {
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            QWidget* w = bar->widgetForAction(a);
            ASSERT_TRUE(w) << a->text().toStdString();
            EXPECT_TRUE(w->isVisible()) << a->text().toStdString();
            // A widget's geometry is in its parent's coordinates, so it is compared with the bar's
            // own rect; a button that is cut off fails here even if it counts as visible.
            EXPECT_TRUE(bar->rect().contains(w->geometry())) << a->text().toStdString();
        }
        // Nothing behind the overflow button.
        for (auto* ext : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(ext->isVisible()) << bar->objectName().toStdString();
    }
    EXPECT_TRUE(frm.btnClose->isVisible());
    EXPECT_TRUE(frm.rect().contains(frm.btnClose->mapTo(&frm, frm.btnClose->rect().bottomRight())));
    frm.close();
}
