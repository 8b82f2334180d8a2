// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's crop and red-eye tools through the real window, offscreen: a rectangle made by
// dragging, its handles, the aspects with their portrait swap, Enter and Esc, undo and redo, a
// JPEG crop saved without loss (widened to the blocks when the user agrees), and red eyes
// taken out box by box.
#include "base/globals.h"
#include "imaging/crop_overlay.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/lossless_jpeg.h"
#include "imaging/viewer_list.h"
#include "tests/imaging/fixtures.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace quillo;
using namespace quillo::test;

namespace {

struct OneFile : TViewerList {
    QString file;
    int ItemCount() const override { return 1; }
    QString FileName(int Index) const override { return Index == 0 ? file : QString(); }
    void DeletePicture(int, bool) override {}
    void Reload(int) override {}
};

class ViewerCrop : public ::testing::Test {
protected:
    void SetUp() override {
        InitGlobals();
        Options->Option(QStringLiteral("BestFit")).SetAsBoolean(true);
    }
    void TearDown() override {
        if (v->isVisible()) v->close();
        v.reset();
        DoneGlobals();
    }

    // Opens the viewer on File, 800 x 600, active (shortcuts and keys reach it).
    void open(const QString& File) {
        list.file = File;
        v = std::make_unique<TfrmImageViewer>();
        v->SetPictureList(&list, 0);
        v->resize(800, 600);
        v->show();
        v->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    }
    void key(int Key) { QTest::keyClick(v.get(), Qt::Key(Key)); }
    // A drag of the left button on the tool's rectangle, in view pixels.
    void drag(QPoint From, QPoint To) {
        CropOverlay* overlay = v->ToolOverlay();
        ASSERT_NE(overlay, nullptr);
        const auto send = [overlay](QEvent::Type Type, QPoint At, Qt::MouseButtons Held) {
            QMouseEvent e(Type, QPointF(At), overlay->mapToGlobal(QPointF(At)), Qt::LeftButton,
                          Held, Qt::NoModifier);
            QApplication::sendEvent(overlay, &e);
        };
        send(QEvent::MouseButtonPress, From, Qt::LeftButton);
        send(QEvent::MouseMove, (From + To) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, To, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, To, Qt::NoButton);
    }
    QRect rect() const { return v->ToolOverlay()->tool().rect(); }

    MessageCollector boxes;
    OneFile list;
    std::unique_ptr<TfrmImageViewer> v = std::make_unique<TfrmImageViewer>();
};

// Width over height within what rounding to whole pixels allows.
::testing::AssertionResult keepsRatio(QRect R, double Ratio) {
    if (std::abs(R.width() - R.height() * Ratio) <= std::max(Ratio, 1.0) / 2 + 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << R.width() << "x" << R.height() << " is not " << Ratio;
}

} // namespace

TEST_F(ViewerCrop, DraggingAndHandlesShapeTheRectangleEnterCropsEscLeaves) {
    const TRGBImage original = patternImage(200, 100);
    const QString file = makeTempDir() + "/a.png";
    ASSERT_TRUE(original.SaveToFile(file));
    open(file);
    ASSERT_EQ(v->Zoom(), 100);
    key(Qt::Key_C);
    ASSERT_NE(v->ToolOverlay(), nullptr);
    EXPECT_TRUE(v->tbTool->isVisible());
    EXPECT_EQ(rect(), QRect(0, 0, 200, 100));
    // Each drag (view pixels at 100 %) and the rectangle it leaves.
    const struct {
        const char* what;
        QPoint from, to;
        QRect expected;
    } drags[] = {
        {"a new rectangle", {20, 10}, {120, 70}, {20, 10, 100, 60}},
        {"a new one dragged up and left", {150, 90}, {110, 40}, {110, 40, 40, 50}},
        {"again", {20, 10}, {120, 70}, {20, 10, 100, 60}},
        {"the bottom right corner", {121, 71}, {151, 91}, {20, 10, 130, 80}},
        {"the left edge", {19, 50}, {39, 50}, {40, 10, 110, 80}},
        {"the top edge past the bottom", {90, 10}, {90, 200}, {40, 89, 110, 1}},
        {"the bottom edge of a thin one", {90, 90}, {90, 99}, {40, 89, 110, 10}},
        {"the top edge of a thin one", {90, 88}, {90, 19}, {40, 20, 110, 79}},
        {"moved inside", {90, 50}, {60, 30}, {10, 0, 110, 79}},
        {"moved past the picture's corner", {50, 50}, {500, 500}, {90, 21, 110, 79}},
        {"a new one beyond the picture", {30, 10}, {400, 300}, {30, 10, 170, 90}},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.what);
        drag(d.from, d.to);
        EXPECT_EQ(rect(), d.expected);
    }
    // At 50 % the view's pixels are two of the picture's.
    v->SetZoom(50);
    drag({5, 45}, {55, 20});
    EXPECT_EQ(rect(), QRect(10, 40, 100, 50));

    // Esc leaves the tool and changes nothing; Enter crops to the rectangle.
    key(Qt::Key_Escape);
    EXPECT_EQ(v->ToolOverlay(), nullptr);
    EXPECT_FALSE(v->tbTool->isVisible());
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->Image().Width(), 200);
    v->actCrop->trigger();
    drag({20, 20}, {70, 45});
    key(Qt::Key_Return);
    EXPECT_EQ(v->ToolOverlay(), nullptr);
    TRGBImage expected;
    expected.Assign(original);
    ASSERT_TRUE(CropPicture(expected, QRect(40, 40, 100, 50)));
    EXPECT_EQ(maxDifference(v->Image(), expected), 0);
    EXPECT_EQ(v->History().UndoCaption(), "Crop");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("; ").toStdString();
}

TEST_F(ViewerCrop, FixedAspectsHoldThroughDragsAndSwapToPortrait) {
    const QString file = makeTempDir() + "/a.png";
    ASSERT_TRUE(patternImage(300, 200).SaveToFile(file));
    open(file);
    v->actCrop->trigger();
    ASSERT_NE(v->ToolOverlay(), nullptr);
    EXPECT_FALSE(v->actCropPortrait->isChecked()); // a landscape picture
    const struct {
        const char* name;
        double ratio;
    } aspects[] = {
        {"Original", 1.5}, {"1:1", 1.0}, {"3:2", 1.5}, {"4:3", 4.0 / 3}, {"16:9", 16.0 / 9}};
    for (const auto& a : aspects) {
        SCOPED_TRACE(a.name);
        v->cbCropAspect->setCurrentText(a.name);
        ASSERT_EQ(v->cbCropAspect->currentText(), a.name);
        EXPECT_TRUE(keepsRatio(rect(), a.ratio));
        EXPECT_TRUE(QRect(0, 0, 300, 200).contains(rect()));
        // The tool opened again starts on the largest rectangle of the aspect; a drag inside
        // it makes a new one, wider than the aspect.
        key(Qt::Key_Escape);
        key(Qt::Key_C);
        EXPECT_TRUE(keepsRatio(rect(), a.ratio));
        EXPECT_TRUE(rect().width() == 300 || rect().height() == 200);
        drag({30, 30}, {170, 80});
        EXPECT_EQ(rect().topLeft(), QPoint(30, 30));
        EXPECT_TRUE(keepsRatio(rect(), a.ratio));
        const QRect before = rect();
        drag(before.bottomRight() + QPoint(1, 1), before.bottomRight() + QPoint(41, 5));
        EXPECT_EQ(rect().topLeft(), QPoint(30, 30)); // the opposite corner stays
        EXPECT_GT(rect().width(), before.width());
        EXPECT_TRUE(keepsRatio(rect(), a.ratio));
        drag({rect().right() + 1, rect().center().y()}, {299, rect().center().y()});
        EXPECT_TRUE(keepsRatio(rect(), a.ratio)); // an edge, cut to the picture's height
        EXPECT_TRUE(QRect(0, 0, 300, 200).contains(rect()));
        v->actCropPortrait->trigger();
        EXPECT_TRUE(v->actCropPortrait->isChecked());
        EXPECT_TRUE(keepsRatio(rect(), 1 / a.ratio));
        const QRect portrait = rect();
        drag(portrait.topLeft(), portrait.topLeft() + QPoint(20, 3));
        EXPECT_EQ(rect().bottomRight(), portrait.bottomRight());
        EXPECT_LT(rect().width(), portrait.width());
        EXPECT_TRUE(keepsRatio(rect(), 1 / a.ratio));
        v->actCropPortrait->trigger();
        EXPECT_TRUE(keepsRatio(rect(), a.ratio));
    }
    v->cbCropAspect->setCurrentText("Free");
    drag({10, 10}, {150, 60});
    EXPECT_EQ(rect(), QRect(10, 10, 140, 50));
    v->actToolApply->trigger();
    EXPECT_EQ(QSize(v->Image().Width(), v->Image().Height()), QSize(140, 50));
}

// A crop is one step of the history among the others: undo and redo go through turns and crops
// in order, each bringing back its picture.
TEST_F(ViewerCrop, UndoAndRedoGoThroughCropsAndTurns) {
    const TRGBImage original = patternImage(120, 80);
    const QString file = makeTempDir() + "/a.png";
    ASSERT_TRUE(original.SaveToFile(file));
    open(file);
    v->actCrop->trigger();
    drag({10, 20}, {90, 70});
    key(Qt::Key_Enter);
    v->actRotateClockwise->trigger();
    v->actCrop->trigger();
    drag({10, 10}, {40, 70});
    v->actToolApply->trigger();
    TRGBImage step1, step2, step3;
    step1.Assign(original);
    ASSERT_TRUE(CropPicture(step1, QRect(10, 20, 80, 50)));
    step2.Assign(step1);
    step2.RotateClockwise();
    step3.Assign(step2);
    ASSERT_TRUE(CropPicture(step3, QRect(10, 10, 30, 60)));
    EXPECT_EQ(maxDifference(v->Image(), step3), 0);
    const TRGBImage* back[] = {&step2, &step1, &original};
    for (const TRGBImage* want : back) {
        v->actUndo->trigger();
        EXPECT_EQ(maxDifference(v->Image(), *want), 0);
    }
    EXPECT_FALSE(v->actUndo->isEnabled());
    const TRGBImage* forth[] = {&step1, &step2, &step3};
    for (const TRGBImage* want : forth) {
        v->actRedo->trigger();
        EXPECT_EQ(maxDifference(v->Image(), *want), 0);
    }
    EXPECT_FALSE(v->actRedo->isEnabled());
    // The tool open over a picture that an undo changes starts again on the new picture.
    v->actCrop->trigger();
    v->actUndo->trigger();
    EXPECT_EQ(rect(), QRect(0, 0, 80, 50).transposed());
}

// A JPEG crop off the blocks: the user is asked; Yes widens it to them and the saved file is the
// lossless crop of the original, byte for byte; No keeps the rectangle and encodes it again.
TEST_F(ViewerCrop, JpegCropIsSavedWithoutLossOnTheBlocksWhenTheUserAgrees) {
    const QString dir = makeTempDir();
    const QString file = dir + "/a.jpg";
    ASSERT_TRUE(patternImage(160, 96).SaveToFile(file));
    const QByteArray original = readFile(file);
    const QSize block = JpegCropBlock(file, TOrientation::Normal);
    ASSERT_EQ(block, QSize(16, 16));
    const QRect wanted(21, 35, 70, 40);
    const QRect widened(16, 32, 75, 43);
    QByteArray expected;
    ASSERT_TRUE(CropJpegLosslessly(original, TOrientation::Normal, widened, expected));
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "widened" : "as dragged");
        writeFile(file, original);
        open(file);
        v->actCrop->trigger();
        drag(wanted.topLeft(), wanted.bottomRight() + QPoint(1, 1));
        ASSERT_EQ(rect(), wanted);
        boxes.clear();
        boxes.answer(agree ? TMsgResult::mrYes : TMsgResult::mrNo);
        key(Qt::Key_Return);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains("16 x 16")) << boxes.texts()[0].toStdString();
        const QRect cut = agree ? widened : wanted;
        EXPECT_EQ(QSize(v->Image().Width(), v->Image().Height()), cut.size());
        boxes.answer(TMsgResult::mrYes); // save the changes
        v->close();
        if (agree) {
            EXPECT_EQ(readFile(file), expected);
        } else {
            TRGBImage saved;
            ASSERT_TRUE(saved.LoadFromFile(file));
            EXPECT_EQ(QSize(saved.Width(), saved.Height()), wanted.size());
            EXPECT_NE(readFile(file), expected);
        }
    }
    // Turned, then cropped on the turned picture's blocks: no question, and still the blocks.
    writeFile(file, original);
    open(file);
    v->actRotateClockwise->trigger();
    v->actCrop->trigger();
    drag({16, 32}, {56, 82});
    boxes.clear();
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("; ").toStdString();
    boxes.answer(TMsgResult::mrYes);
    v->close();
    ASSERT_TRUE(
        CropJpegLosslessly(original, TOrientation::Rotate90, QRect(16, 32, 40, 50), expected));
    EXPECT_EQ(readFile(file), expected);
}

// Each box dragged around an eye is one step: the red inside it goes, the rest of the picture
// stays; Enter leaves the tool, the window stays open.
TEST_F(ViewerCrop, RedEyeBoxesTakeTheRedOutOfTheirEyeOnly) {
    TRGBImage face;
    ASSERT_TRUE(face.CreateBlank(60, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            std::uint8_t* p = face.Pixels() + (y * 60 + x) * 3;
            const bool eye = (x - 15) * (x - 15) + (y - 15) * (y - 15) <= 16 ||
                             (x - 45) * (x - 45) + (y - 15) * (y - 15) <= 16;
            p[0] = eye ? 210 : 225; // red pupils in skin
            p[1] = eye ? 35 : 160;
            p[2] = eye ? 45 : 130;
        }
    const QString file = makeTempDir() + "/face.png";
    ASSERT_TRUE(face.SaveToFile(file));
    open(file);
    ASSERT_EQ(v->Zoom(), 100);
    key(Qt::Key_R);
    ASSERT_NE(v->ToolOverlay(), nullptr);
    EXPECT_FALSE(v->cbCropAspect->isVisible());
    const auto red = [this](int X, int Y) {
        const std::uint8_t* p = v->Image().Pixels() + (Y * 60 + X) * 3;
        return p[0] > 2 * std::max(p[1], p[2]);
    };
    const auto unchangedOutside = [&](const QRect& Box) {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) {
                const std::uint8_t* a = v->Image().Pixels() + (y * 60 + x) * 3;
                const std::uint8_t* b = face.Pixels() + (y * 60 + x) * 3;
                if (!Box.contains(x, y) && !std::equal(a, a + 3, b)) return false;
            }
        return true;
    };
    drag({8, 8}, {23, 23});
    EXPECT_FALSE(red(15, 15));
    EXPECT_FALSE(red(12, 15));
    EXPECT_TRUE(red(45, 15));
    EXPECT_TRUE(unchangedOutside(QRect(8, 8, 15, 15)));
    const std::uint8_t* skin = v->Image().Pixels() + (9 * 60 + 9) * 3;
    EXPECT_EQ(skin[0], 225); // skin inside the box stays
    EXPECT_EQ(v->History().UndoCaption(), "Red-Eye Reduction");
    drag({52, 22}, {38, 8}); // the other eye, dragged from its bottom right
    EXPECT_FALSE(red(45, 15));
    EXPECT_NE(v->ToolOverlay(), nullptr);
    v->actUndo->trigger();
    EXPECT_TRUE(red(45, 15));
    EXPECT_FALSE(red(15, 15));
    key(Qt::Key_Return);
    EXPECT_EQ(v->ToolOverlay(), nullptr);
    EXPECT_TRUE(v->isVisible());
    v->actUndo->trigger();
    EXPECT_TRUE(unchangedOutside(QRect()));
}
