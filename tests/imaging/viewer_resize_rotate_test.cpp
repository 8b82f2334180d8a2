// SPDX-License-Identifier: GPL-3.0-or-later
// "Resize and Rotate" through its real dialog, and its use by the viewer.
#include "base/globals.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/frm_resize_rotate.h"
#include "imaging/viewer_list.h"
#include "tests/imaging/fixtures.h"
#include "tests/support/dark_palette.h"
#include "tests/support/test_env.h"
#include "tests/windows/modal.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace quillo;
using namespace quillo::test;

namespace {

// Drives the Resize and Rotate dialog through its own fields and buttons, then through the
// ResizeRotateDialog routine, and last through the viewer's action. Tests of the bare dialog set
// the start size before showing it, since the locked proportions follow from that size. The modal
// tests register their handler first, because the call that opens the dialog returns only after
// the handler has closed it. The viewer test shows how one accepted dialog becomes one or two undo
// steps.
struct Dialog {
    Dialog(int w, int h) {
        d.SetStartWidth(w);
        d.SetStartHeight(h);
        d.show();
    }
    TfrmResizeRotate d;
};

} // namespace

// The chain keeps its size and grey ink under a light palette; under a dark one it is drawn in an
// ink that shows on the window (3:1, the rule for pictures that carry meaning).
TEST(ResizeRotate, ChainShowsUnderALightAndADarkPalette) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Lives for one pass of the loop, and is declared before the dialog so that the dialog is
        // built under the dark palette and destroyed before it ends.
        std::optional<DarkApplicationPalette> darkness;
        if (dark) darkness.emplace();
        Dialog f(640, 480);
        const QPixmap chain = f.d.imgLock->pixmap();
        // The size is compared without the screen's scale factor, so the check also holds on a
        // scaled display.
        EXPECT_EQ(chain.deviceIndependentSize().toSize(), QSize(14, 40));
        const QImage pixels = chain.toImage();
        QColor ink;
        int opaque = 0;
        // Only fully opaque pixels are taken as ink: partly transparent edge pixels would not give
        // the pure colour.
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (const QColor c = pixels.pixelColor(x, y); c.alpha() == 255) {
                    ink = c;
                    ++opaque;
                }
        // Without this guard a blank pixmap would leave ink an invalid colour, and the checks
        // below would compare nothing real.
        ASSERT_GT(opaque, 0);
        if (dark)
            EXPECT_GE(ContrastRatio(ink, f.d.palette().color(QPalette::Window)), 3.0);
        else
            EXPECT_EQ(ink, QColor(0x60, 0x60, 0x60));
    }
}

TEST(ResizeRotate, ProportionsSettleAsTheFieldsFollowEachOther) {
    Dialog f(640, 480);
    EXPECT_EQ(f.d.edtWidth->text(), "640");
    EXPECT_EQ(f.d.edtHeight->text(), "480");
    EXPECT_TRUE(f.d.imgLock->isVisible());

    // 640:480 makes the height three quarters of the width: 320 gives 240, and 240 gives 320 back,
    // so the fields settle at once.
    f.d.edtWidth->setText("320");
    EXPECT_EQ(f.d.edtWidth->text(), "320");
    EXPECT_EQ(f.d.edtHeight->text(), "240");
    // Each field rewrites the other with the fraction cut off: 100 * 4/3 = 133, 133 * 3/4 = 99.75,
    // so 99, then 132, then 99 again. It ends there because setting an unchanged text sends no
    // change signal. The typed 100 does not survive.
    f.d.edtHeight->setText("100"); // 133 -> 99 -> 132 -> 99
    EXPECT_EQ(f.d.edtWidth->text(), "132");
    EXPECT_EQ(f.d.edtHeight->text(), "99");
    f.d.edtWidth->setText("abc"); // not a number: nothing follows
    EXPECT_EQ(f.d.edtHeight->text(), "99");

    QTest::mouseClick(f.d.cbLock, Qt::LeftButton);
    EXPECT_FALSE(f.d.imgLock->isVisible());
    f.d.edtWidth->setText("50");
    EXPECT_EQ(f.d.edtHeight->text(), "99");
    // The width wins over the height of 99: 50 * 3/4 = 37.5, so 37, then 49, 36 and 48, and 48
    // gives 36 again.
    QTest::mouseClick(f.d.cbLock,
                      Qt::LeftButton); // checking applies the width rule: 37, 49, 36, 48
    EXPECT_TRUE(f.d.imgLock->isVisible());
    EXPECT_EQ(f.d.edtWidth->text(), "48");
    EXPECT_EQ(f.d.edtHeight->text(), "36");
}

TEST(ResizeRotate, ChecksRunInOrderAndKeepTheDialogOpen) {
    // The third row has all three fields wrong but expects only the width message: the checks run
    // width, height, angle and stop at the first failure.
    const struct {
        const char *width, *height, *angle;
        bool rotate;
        const char* message; // nullptr: accepted
        const char* focus;
    } cases[] = {
        {"0", "10", "0", true, "You have specified wrong width value.", "edtWidth"},
        {"", "10", "0", true, "You have specified wrong width value.", "edtWidth"},
        {"ab", "x", "x", true, "You have specified wrong width value.", "edtWidth"},
        {"10", "-3", "0", true, "You have specified wrong height value.", "edtHeight"},
        {"10", "10", "360", true,
         "You have specified wrong angle value. It must be between 0 and 359.", "edtAngle"},
        {"10", "10", "-1", true,
         "You have specified wrong angle value. It must be between 0 and 359.", "edtAngle"},
        {"10", "10", "12.5", true,
         "You have specified wrong angle value. It must be between 0 and 359.", "edtAngle"},
        {"10", "10", "letters", false, nullptr, nullptr}, // angle unchecked for a flip
        {"10", "10", "359", true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        MessageCollector boxes;
        TfrmResizeRotate d;
        // Unlocked, so that typing a width does not rewrite the height a case wants to test.
        d.cbLock->setChecked(false);
        d.show();
        d.edtWidth->setText(c.width);
        d.edtHeight->setText(c.height);
        d.edtAngle->setText(c.angle);
        (c.rotate ? d.rbRotate : d.rbFlipVertically)->click();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        if (c.message) {
            ASSERT_EQ(boxes.boxes().size(), 1u) << c.width;
            EXPECT_EQ(boxes.boxes()[0].first, c.message);
            EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkWarning);
            // 0 is also the value of Rejected, so the result alone does not prove that the dialog
            // is still open; the visibility check below does.
            EXPECT_EQ(d.result(), 0) << c.width;
            EXPECT_TRUE(d.isVisible());
            ASSERT_TRUE(d.focusWidget());
            // The field that failed must have the focus, so the user can correct it straight away.
            EXPECT_EQ(d.focusWidget()->objectName(), c.focus);
        } else {
            EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(d.result(), int(QDialog::Accepted));
        }
    }
}

TEST(ResizeRotate, AngleFieldFollowsTheRadioButtons) {
    Dialog f(10, 10);
    EXPECT_TRUE(f.d.rbRotate->isChecked());
    EXPECT_TRUE(f.d.edtAngle->isEnabled());
    f.d.rbFlipHorizontally->click();
    EXPECT_FALSE(f.d.edtAngle->isEnabled());
    // While a flip is chosen the field takes the button colour to look switched off; choosing
    // Rotate again must bring back the normal base colour.
    EXPECT_EQ(f.d.edtAngle->palette().color(QPalette::Base), f.d.palette().color(QPalette::Button));
    f.d.rbRotate->click();
    EXPECT_TRUE(f.d.edtAngle->isEnabled());
    EXPECT_EQ(f.d.edtAngle->palette().color(QPalette::Base), f.d.palette().color(QPalette::Base));
}

TEST(ResizeRotate, RoutineReturnsTheValuesOnlyOnOk) {
    bool fh = false, fv = false, rot = false;
    // A value the dialog would not produce, since angles run from 0 to 359: it shows whether the
    // routine wrote to the variable.
    double angle = -7;
    int w = 640, h = 480;
    onModal<TfrmResizeRotate>([](TfrmResizeRotate* d) { d->btnOK->click(); });
    ASSERT_TRUE(ResizeRotateDialog(fh, fv, rot, angle, w, h));
    EXPECT_TRUE(rot);
    EXPECT_FALSE(fh || fv);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);

    // Changes fields and then cancels: the caller's width and rotate flag must keep the values of
    // the first call.
    onModal<TfrmResizeRotate>([](TfrmResizeRotate* d) {
        d->edtWidth->setText("320");
        d->rbFlipVertically->click();
        d->reject();
    });
    EXPECT_FALSE(ResizeRotateDialog(fh, fv, rot, angle, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_TRUE(rot);

    // The angle is typed while Rotate is still chosen, and then a flip is picked. With the lock
    // on, width 64 pulls the height to 48.
    onModal<TfrmResizeRotate>([](TfrmResizeRotate* d) {
        d->edtAngle->setText("45");
        d->rbFlipVertically->click();
        d->edtWidth->setText("64");
        d->btnOK->click();
    });
    // The first call stored 0 here, so the marker is set again.
    angle = -7;
    ASSERT_TRUE(ResizeRotateDialog(fh, fv, rot, angle, w, h));
    EXPECT_TRUE(fv);
    EXPECT_FALSE(rot);
    EXPECT_EQ(angle, -7.0); // only read for "Rotate by:"
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
}

namespace {
struct OneFile : TViewerList {
    QString file;
    int ItemCount() const override { return 1; }
    // Every index gives the same file; with a count of 1 only index 0 is asked for.
    QString FileName(int) const override { return file; }
    void DeletePicture(int, bool) override {}
    void Reload(int) override {}
};
} // namespace

TEST(ResizeRotate, ViewerRecordsTheResizeAndTheChosenTransformation) {
    // There is no fixture here, so the globals are made and freed by hand. The inner block
    // destroys the viewer before DoneGlobals runs.
    InitGlobals();
    MessageCollector boxes;
    OneFile list;
    list.file = makeTempDir() + "/a.png";
    ASSERT_TRUE(patternImage(64, 48).SaveToFile(list.file));
    {
        TfrmImageViewer v;
        v.SetPictureList(&list, 0);
        v.show();
        // OK with nothing altered: the size stays 64 x 48, so only the transformation is recorded
        // and no resize step.
        onModal<TfrmResizeRotate>([](TfrmResizeRotate* d) { d->btnOK->click(); });
        v.actResizeAndRotate->trigger();
        EXPECT_EQ(v.History().UndoCount(), 1); // "Rotate" by 0 still records its step
        EXPECT_EQ(v.History().UndoCaption(), "Rotate");

        onModal<TfrmResizeRotate>([](TfrmResizeRotate* d) {
            d->edtWidth->setText("32");
            d->rbFlipHorizontally->click();
            d->btnOK->click();
        });
        // The locked height follows to 24. This adds two steps, the resize and then the flip, so
        // the count goes from 1 to 3 and the caption names the flip.
        v.actResizeAndRotate->trigger();
        EXPECT_EQ(v.History().UndoCount(), 3);
        EXPECT_EQ(v.History().UndoCaption(), "Flip Horizontal");
        EXPECT_EQ(v.Image().Width(), 32);
        EXPECT_EQ(v.Image().Height(), 24);
        // The picture was changed, so closing asks; the answer has to be queued before close.
        boxes.answer(TMsgResult::mrNo);
        v.close();
    }
    DoneGlobals();
}
