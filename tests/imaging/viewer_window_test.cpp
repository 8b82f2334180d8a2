// SPDX-License-Identifier: GPL-3.0-or-later
// The image viewer through its real window, offscreen: zoom, Best Fit, navigation, undo and
// redo hints, the save question, the failure rules, Copy To and Delete Image.
#include "base/globals.h"
#include "imaging/folder_viewer_list.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/picture_view.h"
#include "imaging/viewer_list.h"
#include "imaging/viewer_zoom.h"
#include "tests/imaging/fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/dark_palette.h"
#include "tests/support/test_env.h"
#include "tests/windows/modal.h"

#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// A picture list of files, deleting with the question the real lists ask.
struct FileList : TViewerList {
    QStringList files;
    // The indexes the viewer asked to reload, in order, so a test can tell which entries were
    // saved.
    QList<int> reloaded;
    int ItemCount() const override { return int(files.size()); }
    QString FileName(int Index) const override { return files.value(Index); }
    void DeletePicture(int Index, bool Confirm) override {
        // Without Confirm the file goes unasked; any answer other than Yes leaves both the file
        // and the list as they were.
        if (Confirm &&
            ShowMessageBox(QStringLiteral("Delete?"), TMsgKind::mkQuestion) != TMsgResult::mrYes)
            return;
        // The file is removed while its name is still in the list. Afterwards Index refers to the
        // following picture, or lies past the end if this was the last one.
        QFile::remove(files[Index]);
        files.removeAt(Index);
    }
    void Reload(int Index) override { reloaded << Index; }
};

// Makes one picture per name in a fresh folder and returns their paths in the order given.
FileList makeList(const QStringList& names, QSize size = QSize(200, 100)) {
    const QString dir = makeTempDir();
    FileList list;
    int n = 0;
    for (const QString& name : names) {
        // Each picture is one pixel wider than the one before (200, 201, 202), so no two are
        // alike.
        TRGBImage pic = patternImage(size.width() + n, size.height());
        ++n;
        const QString path = dir + "/" + name;
        // .jpeg is not writable by the program: make it with the JPEG writer under another name.
        const QString made = path.endsWith(".jpeg") ? path + ".jpg" : path;
        // EXPECT and not ASSERT: a fatal assertion returns without a value and does not compile in
        // a function that returns a list.
        EXPECT_TRUE(pic.SaveToFile(made));
        if (made != path) QFile::rename(made, path);
        list.files << path;
    }
    return list;
}

// Opens a viewer of fixed size on the list and closes it at the end of the scope. The list is used
// by reference and must outlive this object.
struct Viewer {
    explicit Viewer(FileList& list, int index = 0) {
        frm.SetPictureList(&list, index);
        frm.resize(800, 600);
        frm.show();
        // Shortcuts reach an active window only.
        frm.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frm));
    }
    ~Viewer() {
        // Closing with unsaved edits asks a question, so a test that leaves a change behind queues
        // its answer before the scope ends. A window the test has already closed is left alone.
        if (frm.isVisible()) frm.close();
    }
    // The key is sent to the window by QTest, which also consults the shortcut map, unlike an
    // event passed to sendEvent.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&frm, Qt::Key(k), m);
    }
    TfrmImageViewer frm;
};

class ViewerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        InitGlobals();
        // Set only after InitGlobals, and for every test, so that the opening zoom is a fitted one
        // unless a test switches it off.
        Options->Option(QStringLiteral("BestFit")).SetAsBoolean(true);
    }
    void TearDown() override { DoneGlobals(); }
    // Belongs to the fixture and so outlives the viewers inside a test, including the questions
    // raised while those are being destroyed.
    MessageCollector boxes;
};

} // namespace

TEST_F(ViewerWindow, ZoomStepsClampAndShowInTheCaption) {
    FileList list = makeList({"a.png"});
    Viewer v(list);
    // Zoom is kept in tens and cut downwards, so 57 becomes 50, not 60. The limits are 10 and 500:
    // 5 is raised to 10, and stepping beyond either end changes nothing.
    v.frm.SetZoom(57);
    EXPECT_EQ(v.frm.Zoom(), 50);
    v.frm.SetZoom(5);
    EXPECT_EQ(v.frm.Zoom(), 10);
    v.frm.actZoomOut->trigger();
    EXPECT_EQ(v.frm.Zoom(), 10);
    v.frm.SetZoom(500);
    v.frm.actZoomIn->trigger();
    EXPECT_EQ(v.frm.Zoom(), 500);
    v.frm.actActualSize->trigger();
    EXPECT_EQ(v.frm.Zoom(), 100);
    v.frm.SetZoom(30);
    EXPECT_TRUE(v.frm.windowTitle().endsWith(" (30%)")) << v.frm.windowTitle().toStdString();
    // The title starts with the program name and the full path; the zoom comes last.
    EXPECT_TRUE(v.frm.windowTitle().startsWith("Tansywheel Quillo - " + list.files[0]));
    // The keypad keys zoom.
    v.key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(v.frm.Zoom(), 40);
    v.key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(v.frm.Zoom(), 30);
    // The view takes the zoomed size.
    EXPECT_EQ(v.frm.imgMain->size(), ZoomedSize(QSize(200, 100), 30));
}

TEST_F(ViewerWindow, ZoomKeysWorkWithoutTheShortcutMap) {
    // On X11 a shortcut bound to the keypad modifier never fires: the key press itself must
    // zoom. A sent event skips the shortcut map, as such a key does there.
    FileList list = makeList({"a.png"});
    Viewer v(list);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // The expected change in percentage points; 0 marks a key that must not zoom, such as Plus
        // without a modifier.
        int step;
    } cases[] = {
        {Qt::Key_Plus, Qt::KeypadModifier, +10},   {Qt::Key_Minus, Qt::KeypadModifier, -10},
        {Qt::Key_Plus, Qt::ControlModifier, +10},  {Qt::Key_Equal, Qt::ControlModifier, +10},
        {Qt::Key_Minus, Qt::ControlModifier, -10}, {Qt::Key_Plus, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // 50 leaves room for a step in both directions, clear of the lower limit.
        v.frm.SetZoom(50);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(v.frm.sbMain->viewport(), &press);
        EXPECT_EQ(v.frm.Zoom(), 50 + c.step);
        // And through the shortcut map, once each.
        v.frm.SetZoom(50);
        // If the shortcut and the key handler both acted on one press, the zoom would move by 20
        // instead of 10.
        v.key(c.key, c.modifiers);
        EXPECT_EQ(v.frm.Zoom(), 50 + c.step);
    }
}

TEST_F(ViewerWindow, CtrlWheelZoomsAroundTheCursorAndDraggingPans) {
    FileList list = makeList({"a.png"}, QSize(1000, 800));
    Viewer v(list);
    // At 100 % the 1000 x 800 picture is larger than the window, so both scroll bars have
    // somewhere to go.
    v.frm.SetZoom(100);
    QWidget* viewport = v.frm.sbMain->viewport();
    QScrollBar* h = v.frm.sbMain->horizontalScrollBar();
    QScrollBar* vs = v.frm.sbMain->verticalScrollBar();
    h->setValue(100);
    vs->setValue(80);
    const QPoint at(200, 150);
    // The point of the picture under the cursor. After zooming, the same cursor position must show
    // that point again, at its scaled coordinates.
    const QPoint before = v.frm.imgMain->mapFrom(viewport, at);
    // An angle delta of 120 is one notch of an ordinary wheel and gives one zoom step, from 100 to
    // 110.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(v.frm.Zoom(), 110);
    const QPoint after = v.frm.imgMain->mapFrom(viewport, at);
    // A point at 300 has to end up near 330; the tolerance of 2 covers the rounding of scroll
    // positions and sizes.
    EXPECT_NEAR(after.x(), before.x() * 1.1, 2);
    EXPECT_NEAR(after.y(), before.y() * 1.1, 2);

    // Without Ctrl the wheel scrolls and leaves the zoom.
    QWheelEvent plain(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &plain);
    EXPECT_EQ(v.frm.Zoom(), 110);

    // Read again here because the plain wheel turn above has scrolled the view.
    const int h0 = h->value(), v0 = vs->value();
    // The mouse goes 100 left and 50 up. The picture follows the hand, so the scroll values grow
    // by the same amounts.
    QTest::mousePress(v.frm.imgMain, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(v.frm.imgMain, QPoint(200, 250));
    QTest::mouseRelease(v.frm.imgMain, Qt::LeftButton, {}, QPoint(200, 250));
    EXPECT_EQ(h->value(), h0 + 100);
    EXPECT_EQ(vs->value(), v0 + 50);
}

TEST_F(ViewerWindow, ZoomingPastThePreviewShowsTheFullPictureAtOnce) {
    // Page Up shows the previous picture from its preview, a reduced decode fitted into the
    // view; Zoom In right away asks for more pixels than it holds. The view must show the full
    // picture then, never the preview scaled up.
    FileList list = makeList({"a.jpg", "b.jpg"}, QSize(4000, 3000));
    Viewer v(list, 1);
    v.key(Qt::Key_PageUp);
    v.frm.actZoomIn->trigger();
    // repaint draws at once instead of waiting for the event loop, so Exact describes the drawing
    // made directly after the zoom, with no time for a late decode to hide a wrong one.
    v.frm.imgMain->repaint();
    EXPECT_TRUE(v.frm.imgMain->Exact());
    v.frm.SetZoom(100);
    v.frm.imgMain->repaint();
    EXPECT_TRUE(v.frm.imgMain->Exact());
}

TEST_F(ViewerWindow, BestFitUsesTheScrollBoxAndNeverEnlarges) {
    FileList list = makeList({"big.png", "small.png"}, QSize(2000, 1000));
    // Overwrites the second file, which makeList had made large, with a picture far smaller than
    // the view.
    TRGBImage small = patternImage(50, 40);
    ASSERT_TRUE(small.SaveToFile(list.files[1]));
    Viewer v(list);
    const QSize box = v.frm.sbMain->size();
    EXPECT_EQ(v.frm.Zoom(), BestFitZoom(2000, 1000, box.width(), box.height()));
    // Proves that the first picture really had to be reduced; otherwise the comparison above could
    // pass with a plain 100 %.
    EXPECT_LT(v.frm.Zoom(), 100);
    v.key(Qt::Key_PageDown);
    // A 50 x 40 picture could be enlarged many times and still fit, yet it stays at 100 %.
    EXPECT_EQ(v.frm.Zoom(), 100);
    // Without the setting a picture opens at 100 %.
    Options->Option(QStringLiteral("BestFit")).SetAsBoolean(false);
    // Goes back to the large picture, which was fitted before and now opens at full size, since
    // the setting is read when a picture is shown.
    v.key(Qt::Key_PageUp);
    EXPECT_EQ(v.frm.Zoom(), 100);
}

TEST_F(ViewerWindow, NavigationStopsAtTheEnds) {
    FileList list = makeList({"1.png", "2.png", "3.png", "4.png", "5.png"});
    // Starts on the last of five: the count label is one-based, while Index is zero-based.
    Viewer v(list, 4);
    EXPECT_EQ(v.frm.lblCount->text(), "5/5");
    EXPECT_FALSE(v.frm.sbRight->isEnabled());
    EXPECT_TRUE(v.frm.sbLeft->isEnabled());
    // Past the end the viewer neither wraps round to the first picture nor leaves the current one.
    v.key(Qt::Key_PageDown);
    EXPECT_EQ(v.frm.Index(), 4);
    EXPECT_EQ(v.frm.CurrentFile(), list.files[4]);
    v.key(Qt::Key_Home);
    EXPECT_EQ(v.frm.CurrentFile(), list.files[0]);
    EXPECT_EQ(v.frm.lblCount->text(), "1/5");
    EXPECT_FALSE(v.frm.sbLeft->isEnabled());
    v.key(Qt::Key_PageUp);
    EXPECT_EQ(v.frm.Index(), 0);
    v.key(Qt::Key_PageDown);
    EXPECT_EQ(v.frm.lblCount->text(), "2/5");
    QTest::mousePress(v.frm.sbRight, Qt::LeftButton);
    QTest::mouseRelease(v.frm.sbRight, Qt::LeftButton);
    EXPECT_EQ(v.frm.lblCount->text(), "3/5");
    v.key(Qt::Key_End);
    EXPECT_EQ(v.frm.lblCount->text(), "5/5");
    // Nothing was edited, so moving about must not have raised a single question.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

// Pictures opened from outside while the viewer is open: it moves to them, asking about the
// shown picture's edits on the list it came from; an unwritable picture keeps it where it was.
TEST_F(ViewerWindow, SwitchingToOtherPicturesAsksFirstAndKeepsThemAsTheList) {
    FileList first = makeList({"a.png", "b.jpeg"});
    FileList second = makeList({"x.png", "y.png", "z.png"});
    Viewer v(first);
    // Marks the first picture as changed, so that the switch has something to ask about. The
    // answer is queued before the call because the question comes up inside it.
    v.frm.actLighten->trigger();
    boxes.answer(TMsgResult::mrYes);
    // The viewer is given its own copy of the list, while second stays here for comparison.
    v.frm.SwitchList(std::make_unique<FileList>(second), 1);
    EXPECT_EQ(v.frm.CurrentFile(), second.files[1]);
    EXPECT_EQ(v.frm.lblCount->text(), "2/3");
    // -1 means that no picture has unsaved edits.
    EXPECT_EQ(v.frm.ChangedIndex(), -1);
    EXPECT_EQ(first.reloaded, QList<int>{0}) << "saved and reloaded on the list it came from";
    v.key(Qt::Key_PageDown);
    EXPECT_EQ(v.frm.CurrentFile(), second.files[2]);

    // An edited picture that cannot be written stays shown with its list.
    Viewer w(first, 1);
    w.frm.actLighten->trigger();
    boxes.answer(TMsgResult::mrYes);
    // Yes leads to saving a .jpeg, which the program cannot write. The failure comes out as an
    // exception, and it must do so before list, index or changed mark are replaced.
    EXPECT_ANY_THROW(w.frm.SwitchList(std::make_unique<FileList>(second), 0));
    EXPECT_EQ(w.frm.CurrentFile(), first.files[1]);
    EXPECT_EQ(w.frm.ChangedIndex(), 1);
    EXPECT_EQ(w.frm.lblCount->text(), "2/2");
}

// Under a dark application palette the window's texts read on their backgrounds, and the
// backdrop behind the picture is the palette's base instead of white.
TEST_F(ViewerWindow, DarkPaletteKeepsTextsReadableAndTheBackdropDark) {
    // Declared before the viewer, so that the window is built under the dark palette.
    DarkApplicationPalette dark;
    FileList list = makeList({"a.png"});
    Viewer v(list);
    EXPECT_TRUE(unreadableTexts(&v.frm).isEmpty())
        << unreadableTexts(&v.frm).join(QLatin1Char(' ')).toStdString();
    QWidget* backdrop = v.frm.findChild<QScrollArea*>(QStringLiteral("sbMain"))->viewport();
    EXPECT_EQ(backdrop->palette().color(QPalette::Window), darkPalette().color(QPalette::Base));
    // The toolbar's pictures are drawn in an ink that shows on the dark window: most of their
    // opaque pixels at 3:1 at least (the usual rule for pictures that carry meaning).
    const QColor window = v.frm.palette().color(QPalette::Window);
    int pictures = 0;
    for (QAction* action : v.frm.actions()) {
        if (action->icon().isNull()) continue;
        ++pictures;
        const QImage picture = action->icon().pixmap(QSize(24, 24)).toImage();
        int opaque = 0, showing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Faint pixels at soft edges blend into the background and say nothing about the
                // ink, so they are not counted.
                if (c.alpha() < 200) continue;
                ++opaque;
                if (ContrastRatio(c, window) >= 3.0) ++showing;
            }
        EXPECT_GT(opaque, 0) << action->text().toStdString();
        // At least half of the counted pixels must show, written as a product to avoid a division:
        // with 100 opaque pixels, 50 are enough.
        EXPECT_GE(showing * 2, opaque) << action->text().toStdString();
    }
    // Guards against the loop passing because hardly any action had an icon to look at.
    EXPECT_GE(pictures, 10);
}

TEST(FolderViewerList, OnePictureBringsItsFolderSeveralAreTheList) {
    const QString dir = makeTempDir();
    // The files are empty, so the list has to be built from their names alone, without decoding
    // them.
    for (const char* name : {"b.png", "a.png", "c.png", "notes.txt"})
        QFile(dir + "/" + name).open(QIODevice::WriteOnly);
    // One file brings in the other pictures of its folder: the three .png files count, notes.txt
    // does not, and the index points at the file that was asked for.
    const TFolderViewerList one = TFolderViewerList::ForFiles({dir + "/b.png"});
    EXPECT_EQ(one.ItemCount(), 3);
    EXPECT_EQ(one.FileName(one.Index()), dir + "/b.png");
    // Several files are taken as they are: c.png stays before a.png, the missing gone.png is
    // dropped, and b.png from the same folder is not added.
    const TFolderViewerList several =
        TFolderViewerList::ForFiles({dir + "/c.png", dir + "/gone.png", dir + "/a.png"});
    EXPECT_EQ(several.ItemCount(), 2);
    EXPECT_EQ(several.Index(), 0);
    EXPECT_EQ(several.FileName(0), dir + "/c.png");
    EXPECT_EQ(several.FileName(1), dir + "/a.png");
}

TEST_F(ViewerWindow, UndoAndRedoHintsFollowTheSteps) {
    FileList list = makeList({"a.png", "b.png"});
    Viewer v(list);
    EXPECT_EQ(v.frm.actUndo->toolTip(), "Undo");
    EXPECT_FALSE(v.frm.actUndo->isEnabled());
    // Triggering a disabled action does nothing; the changed mark must stay unset.
    v.frm.actUndo->trigger(); // nothing to undo
    EXPECT_EQ(v.frm.ChangedIndex(), -1);

    TRGBImage original;
    // Copied before the first edit, to compare with the picture after both steps have been undone.
    original.Assign(v.frm.Image());
    v.frm.actLighten->trigger();
    EXPECT_EQ(v.frm.actUndo->toolTip(), "Undo \"Lighten\"");
    EXPECT_EQ(v.frm.actRedo->toolTip(), "Redo");
    v.key(Qt::Key_K, Qt::ControlModifier); // Rotate Clockwise
    EXPECT_EQ(v.frm.actUndo->toolTip(), "Undo \"Rotate Clockwise\"");
    // The 200 x 100 picture was turned by a quarter, so its old height is now its width.
    EXPECT_EQ(v.frm.Image().Width(), 100);
    v.key(Qt::Key_Z, Qt::ControlModifier);
    v.key(Qt::Key_Z, Qt::ControlModifier);
    // A difference of 0 means that undoing restored every pixel exactly, not just approximately.
    EXPECT_EQ(maxDifference(v.frm.Image(), original), 0);
    EXPECT_EQ(v.frm.actRedo->toolTip(), "Redo \"Lighten\"");
    EXPECT_FALSE(v.frm.actUndo->isEnabled());
    v.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // After one redo each hint names its own neighbour: Undo the step just redone, Redo the one
    // still to come.
    EXPECT_EQ(v.frm.actRedo->toolTip(), "Redo \"Rotate Clockwise\"");
    EXPECT_EQ(v.frm.actUndo->toolTip(), "Undo \"Lighten\"");
    EXPECT_EQ(v.frm.ChangedIndex(), 0);
}

TEST_F(ViewerWindow, AutoLevelsStretchesADullPictureAndUndoRestoresIt) {
    // A dull picture, levels 100..150 only.
    TRGBImage dull;
    dull.CreateBlank(51, 30);
    // i / 3 is the pixel's number, and the picture is 51 wide, so every row runs from 100 to 150.
    // The three bytes of a pixel are equal, which makes it grey.
    for (std::size_t i = 0; i < dull.ByteCount(); ++i)
        dull.Pixels()[i] = std::uint8_t(100 + (i / 3) % 51);
    FileList list;
    list.files << makeTempDir() + "/dull.png";
    ASSERT_TRUE(dull.SaveToFile(list.files[0]));
    Viewer v(list);
    ASSERT_TRUE(v.frm.pmFilters->actions().contains(v.frm.actAutoLevels));
    EXPECT_EQ(v.frm.actAutoLevels->text(), "Auto Levels");

    v.frm.actAutoLevels->trigger();
    const std::uint8_t* p = v.frm.Image().Pixels();
    // Stretching must send the darkest level, 100, to 0 and the brightest, 150, to 255.
    const auto [low, high] = std::minmax_element(p, p + v.frm.Image().ByteCount());
    EXPECT_EQ(*low, 0);
    EXPECT_EQ(*high, 255);
    EXPECT_EQ(v.frm.actUndo->toolTip(), "Undo \"Auto Levels\"");
    EXPECT_EQ(v.frm.ChangedIndex(), 0);
    v.frm.actUndo->trigger();
    EXPECT_EQ(maxDifference(v.frm.Image(), dull), 0);
    EXPECT_EQ(v.frm.actRedo->toolTip(), "Redo \"Auto Levels\"");
    v.frm.actRedo->trigger();
    EXPECT_EQ(*std::max_element(v.frm.Image().Pixels(),
                                v.frm.Image().Pixels() + v.frm.Image().ByteCount()),
              255);
    boxes.answer(TMsgResult::mrNo); // closing asks about the change
}

TEST_F(ViewerWindow, LeavingAChangedPictureAsksAndSavesOnlyOnYes) {
    for (TMsgResult answer : {TMsgResult::mrYes, TMsgResult::mrNo}) {
        FileList list = makeList({"a.png", "b.png"});
        // The raw bytes of the file, so that even a rewrite with equal pixels would show up as a
        // change.
        const QByteArray before = readFile(list.files[0]);
        Viewer v(list);
        v.frm.actGrayScale->trigger();
        // Old boxes are cleared before the answer is queued, so the list checked below holds only
        // the question about leaving.
        boxes.clear();
        boxes.answer(answer);
        v.key(Qt::Key_PageDown);
        ASSERT_EQ(boxes.texts(),
                  QStringList{"Image \"a.png\" was changed. Would you like to save changes?"});
        // Both answers move on and drop the changed mark; they differ only in whether the file is
        // written.
        EXPECT_EQ(v.frm.Index(), 1);
        EXPECT_EQ(v.frm.ChangedIndex(), -1);
        if (answer == TMsgResult::mrNo) {
            EXPECT_EQ(readFile(list.files[0]), before);
            EXPECT_TRUE(list.reloaded.isEmpty());
        } else {
            TRGBImage saved;
            ASSERT_TRUE(saved.LoadFromFile(list.files[0]));
            // The source pattern is in colour; equal red and green in the first pixel show that
            // the grey version was written.
            EXPECT_EQ(saved.Pixels()[0], saved.Pixels()[1]); // gray
            // The list is told to reload an entry only when its file has been saved.
            EXPECT_EQ(list.reloaded, QList<int>{0});
        }
        // Closing a changed picture asks too.
        v.frm.actFlipVertical->trigger();
        boxes.clear();
        boxes.answer(TMsgResult::mrNo);
        v.frm.close();
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_FALSE(v.frm.isVisible());
    }
}

TEST_F(ViewerWindow, UnwritableExtensionKeepsTheChangedPictureShown) {
    FileList list = makeList({"a.jpeg", "b.png"});
    const QByteArray before = readFile(list.files[0]);
    Viewer v(list);
    // Reading .jpeg works; only writing it is refused, so there is something to edit and nothing
    // to save it with.
    ASSERT_TRUE(v.frm.Image().HasImage());
    v.frm.actDarken->trigger();
    boxes.answer(TMsgResult::mrYes);
    v.key(Qt::Key_PageDown);
    // Checked with contains because the question whether to save is collected as well.
    EXPECT_TRUE(boxes.texts().contains("Cannot save a file. Unsupported file extension."))
        << boxes.texts().join('|').toStdString();
    // The failed save cancels the move altogether: index, file, changed mark and count label all
    // stay, so the edits are not lost.
    EXPECT_EQ(v.frm.Index(), 0);
    EXPECT_EQ(v.frm.CurrentFile(), list.files[0]);
    EXPECT_EQ(v.frm.ChangedIndex(), 0);
    EXPECT_EQ(v.frm.lblCount->text(), "1/2");
    EXPECT_EQ(readFile(list.files[0]), before);
    // Closing fails the same way and the window stays; No then lets it go.
    boxes.clear();
    boxes.answer(TMsgResult::mrYes);
    v.frm.close();
    // Yes fails again, so the close is refused; only No, which gives up the edits, lets the window
    // go.
    EXPECT_TRUE(v.frm.isVisible());
    boxes.answer(TMsgResult::mrNo);
    v.frm.close();
    EXPECT_FALSE(v.frm.isVisible());
}

TEST_F(ViewerWindow, UnreadablePictureShowsNothingAndEditsStoreNoStep) {
    FileList list = makeList({"a.png"});
    // A file with an image extension but plain text inside, so that decoding fails after the list
    // has accepted it.
    list.files << writeFile(makeTempDir() + "/broken.png", "no picture");
    Viewer v(list, 1);
    EXPECT_FALSE(v.frm.Image().HasImage());
    EXPECT_EQ(v.frm.imgMain->size(), QSize(0, 0));
    // With no picture loaded the filter has nothing to store as an undo step, yet the entry is
    // still marked as changed.
    v.frm.actBlur->trigger();
    EXPECT_EQ(v.frm.History().UndoCount(), 0);
    EXPECT_EQ(v.frm.ChangedIndex(), 1);
}

TEST_F(ViewerWindow, CopyToAppendsTheChosenTypeAndAsksBeforeOverwriting) {
    FileList list = makeList({"photo.jpeg"});
    const QString dir = QFileInfo(list.files[0]).absolutePath();
    Viewer v(list);
    QString preselected;
    auto copyAs = [&](const QString& name, const QString& type) {
        // name and type are copied into the handler, while preselected is captured by reference so
        // that it can be read after the dialog has closed.
        onModal<QFileDialog>([&, name, type](QFileDialog* d) {
            // Read before the next line selects another filter; afterwards it would only return
            // the test's own choice.
            preselected = d->selectedNameFilter();
            d->selectNameFilter(type);
            // What a user types into the name field.
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
            // accept is protected in QFileDialog but public in QDialog. The cast makes the call
            // possible, and being virtual it still runs the file dialog's version.
            static_cast<QDialog*>(d)->accept();
        });
        v.frm.actCopyTo->trigger();
    };
    copyAs("copy", "png (*.png)");
    EXPECT_EQ(preselected, "bmp (*.bmp)"); // .jpeg has no writable type: the first is shown
    TRGBImage copy;
    ASSERT_TRUE(copy.LoadFromFile(dir + "/copy.png"))
        << QDir(dir).entryList().join(' ').toStdString() << boxes.texts().join('|').toStdString()
        << preselected.toStdString();
    EXPECT_EQ(maxDifference(copy, v.frm.Image()), 0);
    EXPECT_EQ(v.frm.sdMain->nameFilters(),
              (QStringList{"bmp (*.bmp)", "jpg (*.jpg)", "png (*.png)", "psd (*.psd)",
                           "tga (*.tga)", "tiff (*.tiff)", "webp (*.webp)", "heic (*.heic)",
                           "avif (*.avif)", "jxl (*.jxl)"}));

    // The extension is always appended; an existing target is overwritten only on Yes.
    copyAs("copy.png", "png (*.png)");
    EXPECT_TRUE(QFileInfo::exists(dir + "/copy.png.png"))
        << QDir(dir).entryList().join(' ').toStdString() << boxes.texts().join('|').toStdString();
    // The comma operator makes the copy first and reads the file second; tiff0 holds the bytes
    // before any overwrite.
    const QByteArray tiff0 = (copyAs("t", "tiff (*.tiff)"), readFile(dir + "/t.tiff"));
    // Flips the picture so that a second copy differs from the first; otherwise an overwrite could
    // not be told from a refusal.
    v.frm.actFlipHorizontal->trigger();
    boxes.clear();
    boxes.answer(TMsgResult::mrNo);
    copyAs("t", "tiff (*.tiff)");
    EXPECT_EQ(
        boxes.texts(),
        QStringList{QStringLiteral("File \"%1\" already exists. Overwrite?").arg(dir + "/t.tiff")});
    EXPECT_EQ(readFile(dir + "/t.tiff"), tiff0);
    boxes.answer(TMsgResult::mrYes);
    copyAs("t", "tiff (*.tiff)");
    EXPECT_NE(readFile(dir + "/t.tiff"), tiff0);
    EXPECT_EQ(v.frm.ChangedIndex(), 0); // Copy To does not clear the changed mark

    // The jpg type preselected for a .jpg picture.
    FileList jpg = makeList({"p.jpg"});
    Viewer w(jpg);
    onModal<QFileDialog>([&](QFileDialog* d) {
        preselected = d->selectedNameFilter();
        d->reject();
    });
    w.frm.actCopyTo->trigger();
    EXPECT_EQ(preselected, "jpg (*.jpg)");
    // For the closing question of v, which still holds the flip; w was not edited.
    boxes.answer(TMsgResult::mrNo);
}

TEST_F(ViewerWindow, DeleteImageMovesOnAndClosesAfterTheLast) {
    FileList list = makeList({"1.png", "2.png", "3.png"});
    // Kept separately, because the list's own names move up as pictures are deleted.
    const QStringList files = list.files;
    Viewer v(list, 2);
    // No must leave both the list and the shown picture as they were.
    boxes.answer(TMsgResult::mrNo);
    v.key(Qt::Key_Delete);
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(v.frm.CurrentFile(), files[2]);

    v.frm.actGrayScale->trigger(); // edits of a deleted picture are not written back
    boxes.clear();
    boxes.answer(TMsgResult::mrYes);
    v.key(Qt::Key_Delete);
    // Only the question about deleting: the viewer does not also offer to save the grey version of
    // a file that is going away.
    EXPECT_EQ(boxes.texts(), QStringList{"Delete?"});
    EXPECT_FALSE(QFileInfo::exists(files[2]));
    // The last picture has no successor, so the viewer steps back to the one before it.
    EXPECT_EQ(v.frm.CurrentFile(), files[1]);
    EXPECT_EQ(v.frm.lblCount->text(), "2/2");

    boxes.answer(TMsgResult::mrYes);
    v.key(Qt::Key_Home);
    v.key(Qt::Key_Delete);
    // Deleting the first picture brings its successor to index 0, so the same position now shows
    // the old second file.
    EXPECT_EQ(v.frm.CurrentFile(), files[1]);
    EXPECT_EQ(v.frm.lblCount->text(), "1/1");
    boxes.answer(TMsgResult::mrYes);
    v.key(Qt::Key_Delete);
    // With the list empty there is nothing left to show, and the window closes itself.
    EXPECT_FALSE(v.frm.isVisible());
    EXPECT_EQ(list.ItemCount(), 0);
}

TEST_F(ViewerWindow, MagnifiedViewDrawsFromTheFullPictureWithoutAZoomedCopy) {
    // 500 % of a 4000 x 3000 picture would be 300 MP; the view paints only what is shown.
    FileList list = makeList({"big.jpg"}, QSize(4000, 3000));
    Viewer v(list);
    v.frm.SetZoom(500);
    EXPECT_EQ(v.frm.Zoom(), 500);
    EXPECT_EQ(v.frm.imgMain->size(), QSize((4000) * 5, 3000 * 5));
    // Waits up to ten seconds for the full decode, since until then the view may be drawn from a
    // reduced one.
    QTRY_VERIFY_WITH_TIMEOUT(v.frm.imgMain->Exact(), 10000);
    v.frm.sbMain->horizontalScrollBar()->setValue(5000);
    // Grabs the visible part only; grabbing the whole picture widget would need all 20,000 x
    // 15,000 pixels.
    const QImage shot = v.frm.sbMain->viewport()->grab().toImage();
    const TRGBImage& full = v.frm.Image();
    const QPoint at = v.frm.imgMain->mapFrom(v.frm.sbMain->viewport(), QPoint(10, 10));
    // Dividing by 5 leads from the magnified view back to the source: a view column of 5010 is
    // picture column 1002. A row has 4000 pixels of three bytes each.
    const std::uint8_t* p = full.Pixels() + (std::size_t(at.y() / 5) * 4000 + at.x() / 5) * 3;
    // Exact equality: at this magnification a source pixel is shown as a block of its own colour,
    // not blended with its neighbours.
    EXPECT_EQ(shot.pixel(10, 10), qRgb(p[0], p[1], p[2]));
}

TEST_F(ViewerWindow, ProfiledPicturesAreShownInScreenColours) {
    // One flat colour in Adobe RGB: on the screen it must be that colour converted to sRGB, on
    // the reduced copy, at actual size and magnified alike.
    const QString dir = makeTempDir(QStringLiteral("colour"));
    TRGBImage image;
    ASSERT_TRUE(image.CreateBlank(64, 48));
    // A single colour throughout, so that scaling cannot alter it and any difference comes from
    // the colour conversion.
    for (std::size_t i = 0; i < image.ByteCount(); i += 3) {
        image.Pixels()[i] = 40;
        image.Pixels()[i + 1] = 180;
        image.Pixels()[i + 2] = 60;
    }
    FileList list;
    list.files << dir + "/adobe.png";
    ASSERT_TRUE(image.SaveAsPNG(list.files[0]));
    ASSERT_TRUE(
        writeTaggedPhoto(dir + "/carrier.png", QSize(64, 48), {TOrientation::Normal, true}));
    // The picture is saved first and given its profile afterwards, taken from a tagged file of the
    // same size; the pixel values stay as set above.
    ASSERT_TRUE(CopyMetadata(dir + "/carrier.png", list.files[0]));
    const QColor expected = QColorSpace(QColorSpace::AdobeRgb)
                                .transformationToColorSpace(QColorSpace::SRgb)
                                .map(QColor(40, 180, 60));
    // If the conversion changed nothing, a viewer that ignored the profile would pass as well.
    ASSERT_NE(expected, QColor(40, 180, 60));
    Viewer v(list);
    // One zoom for each way of drawing: reduced, actual size and magnified.
    for (int zoom : {50, 100, 300}) {
        SCOPED_TRACE(zoom);
        v.frm.SetZoom(zoom);
        QTRY_VERIFY_WITH_TIMEOUT(v.frm.imgMain->Exact(), 10000);
        const QImage shot = v.frm.imgMain->grab().toImage();
        // Taken from the middle, away from the borders, with a tolerance of 2 for rounding in the
        // conversion.
        const QColor shown = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        EXPECT_NEAR(shown.red(), expected.red(), 2);
        EXPECT_NEAR(shown.green(), expected.green(), 2);
        EXPECT_NEAR(shown.blue(), expected.blue(), 2);
    }
}

TEST_F(ViewerWindow, HeldArrowKeysScrollTheView) {
    FileList list = makeList({"a.png"}, QSize(1000, 800));
    Viewer v(list);
    // At 200 % the picture is 2000 x 1600, which leaves plenty of way to scroll in both
    // directions.
    v.frm.SetZoom(200);
    QScrollBar* h = v.frm.sbMain->horizontalScrollBar();
    QScrollBar* vs = v.frm.sbMain->verticalScrollBar();
    h->setValue(0);
    vs->setValue(0);
    // Pressed without being released, so both keys are held together and both bars have to move at
    // the same time.
    QTest::keyPress(&v.frm, Qt::Key_Right);
    QTest::keyPress(&v.frm, Qt::Key_Down);
    QTRY_VERIFY(h->value() >= 64 && vs->value() >= 64);
    QTest::keyRelease(&v.frm, Qt::Key_Right);
    QTest::keyRelease(&v.frm, Qt::Key_Down);
    const int stopped = h->value();
    // Long enough for further steps to show up if the scrolling went on after the release.
    QTest::qWait(60);
    EXPECT_EQ(h->value(), stopped);
    // Scrolling started at 0 and goes in steps of 16, so it has to stop on a multiple: 64 is four
    // steps.
    EXPECT_EQ(stopped % 16, 0);
}

// A size saved on a larger screen is cut to this one, and the window stays on it.
TEST_F(ViewerWindow, LargeSavedSizeStaysOnTheScreen) {
    // Stored before the window is made, because the viewer takes up its saved size when it is
    // created.
    Options->Option(QStringLiteral("ImageViewerWindowWidth")).SetAsInteger(5000);
    Options->Option(QStringLiteral("ImageViewerWindowHeight")).SetAsInteger(4000);
    FileList list = makeList({"a.png"});
    // Built directly, since the Viewer helper would resize it to 800 x 600 and hide the effect of
    // the saved size.
    TfrmImageViewer frm;
    frm.SetPictureList(&list, 0);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    const QRect free = frm.screen()->availableGeometry();
    // The frame counts too: title bar and borders must fit into the area the desktop leaves free.
    EXPECT_TRUE(free.contains(frm.frameGeometry()))
        << frm.frameGeometry().width() << "x" << frm.frameGeometry().height() << " in "
        << free.width() << "x" << free.height();
    frm.close();
}

TEST_F(ViewerWindow, F11TogglesFullscreenAndEscLeavesItBeforeClosing) {
    FileList list = makeList({"a.png"});
    Viewer v(list);
    v.key(Qt::Key_F11);
    EXPECT_TRUE(v.frm.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(v.frm.pnlClient->isHidden());
    // The commands come back at the top edge and go again further down.
    auto moveTo = [&](int y) {
        QWidget* viewport = v.frm.sbMain->viewport();
        const QPoint global = v.frm.mapToGlobal(QPoint(100, y));
        QMouseEvent move(QEvent::MouseMove, viewport->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    moveTo(0);
    EXPECT_FALSE(v.frm.pnlClient->isHidden());
    // A point well below the command panel, so that it is hidden again.
    moveTo(v.frm.pnlClient->height() + 100);
    EXPECT_TRUE(v.frm.pnlClient->isHidden());
    v.key(Qt::Key_F11);
    EXPECT_FALSE(v.frm.windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(v.frm.pnlClient->isHidden());
    v.key(Qt::Key_F11);
    // The first Esc only leaves fullscreen; a second one, in the normal window, closes it.
    v.key(Qt::Key_Escape);
    EXPECT_FALSE(v.frm.windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(v.frm.pnlClient->isHidden());
    EXPECT_TRUE(v.frm.isVisible());
    v.key(Qt::Key_Escape);
    EXPECT_FALSE(v.frm.isVisible());
}

TEST_F(ViewerWindow, SlideshowStepsThroughTheListPausesAndEnds) {
    Options->Option(QStringLiteral("SlideshowInterval")).SetAsInteger(7);
    FileList list = makeList({"a.png", "b.png", "c.png"});
    Viewer v(list);
    v.key(Qt::Key_F5);
    ASSERT_TRUE(v.frm.SlideshowRunning());
    EXPECT_TRUE(v.frm.tmrSlideshow.isActive());
    // The option is in seconds and the timer in milliseconds: 7 becomes 7000.
    EXPECT_EQ(v.frm.tmrSlideshow.interval(), 7000);
    // Calls the step directly instead of waiting seven seconds for the timer.
    v.frm.SlideshowAdvance();
    EXPECT_EQ(v.frm.Index(), 1);
    EXPECT_EQ(v.frm.CurrentFile(), list.files[1]);
    v.key(Qt::Key_Space);
    EXPECT_TRUE(v.frm.SlideshowPaused());
    // Pausing stops the timer but not the slideshow, so a second Space can take it up again.
    EXPECT_FALSE(v.frm.tmrSlideshow.isActive());
    v.key(Qt::Key_Space);
    EXPECT_FALSE(v.frm.SlideshowPaused());
    v.frm.SlideshowAdvance();
    EXPECT_EQ(v.frm.Index(), 2);
    v.frm.SlideshowAdvance(); // after the last picture the slideshow ends
    EXPECT_FALSE(v.frm.SlideshowRunning());
    EXPECT_FALSE(v.frm.tmrSlideshow.isActive());
    // The end of the slideshow leaves the last picture on show instead of going back to the first.
    EXPECT_EQ(v.frm.Index(), 2);

    // Esc ends a running slideshow and leaves the window open.
    v.key(Qt::Key_Home);
    v.key(Qt::Key_F5);
    ASSERT_TRUE(v.frm.SlideshowRunning());
    v.key(Qt::Key_Escape);
    EXPECT_FALSE(v.frm.SlideshowRunning());
    EXPECT_FALSE(v.frm.tmrSlideshow.isActive());
    EXPECT_TRUE(v.frm.isVisible());
    EXPECT_EQ(v.frm.Index(), 0);
}

TEST_F(ViewerWindow, WindowSizeIsRememberedAndEscCloses) {
    FileList list = makeList({"a.png"});
    {
        Viewer v(list);
        v.frm.resize(700, 500);
        // The size is stored as soon as the window is resized, not only when it closes.
        EXPECT_EQ(Options->Option(QStringLiteral("ImageViewerWindowWidth")).AsInteger(), 700);
        EXPECT_EQ(Options->Option(QStringLiteral("ImageViewerWindowHeight")).AsInteger(), 500);
        v.key(Qt::Key_Escape);
        EXPECT_FALSE(v.frm.isVisible());
    }
    // 0 is the normal window state, neither maximised nor fullscreen.
    EXPECT_EQ(Options->Option(QStringLiteral("ImageViewerWindowState")).AsInteger(), 0);
    TfrmImageViewer again;
    // Checked without showing the window: the saved size is already applied by the constructor.
    EXPECT_EQ(again.size(), QSize(700, 500));
}
