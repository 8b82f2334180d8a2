// SPDX-License-Identifier: GPL-3.0-or-later
// Screen and window capture on the private X display of scripts/test.sh (with its window
// manager): a window of known colour and size in front, read through the screen reader, the
// capture window and the command line.
#include "album/album.h"
#include "album/album_image.h"
#include "base/globals.h"
#include "base/helper.h"
#include "capture/frm_capture_screen.h"
#include "capture/screen_capture.h"
#include "capture/screen_reader.h"
#include "controls/hot_label.h"
#include "lists/picture_list.h"
#include "tests/support/test_env.h"
#include "tests/windows/album_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace quillo {
namespace {

// Runs before main(): with a display, this binary talks to it (xcb) instead of the offscreen
// platform the sandbox picks for window tests; without one its tests skip.
const bool UseDisplay = [] {
    // Qt chooses its platform plugin when the application object is constructed, so the variable
    // has to be set during static initialisation. An empty DISPLAY counts as none and leaves the
    // earlier choice alone.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}();

const QRgb Known = qRgb(23, 187, 61);
const QSize KnownSize(300, 200);
const QString KnownTitle = QStringLiteral("Capture target \u00e9");

// The bounding box of the pixels of one colour and how many there are.
std::pair<QRect, int> colourBox(const QImage& picture, QRgb colour) {
    // One 32-bit layout whatever the source format, so that a scan line can be read as QRgb values
    // below. A null picture has height 0 and gives an empty box and a count of 0.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRect box;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xffffff) == (colour & 0xffffff)) {
                // Uniting with a null rectangle yields the other one, so the first match sets the
                // box and later ones grow it. The box alone does not prove a solid area; the count
                // does, 60000 for a full 300 x 200 window.
                box |= QRect(x, y, 1, 1);
                ++count;
            }
    }
    return {box, count};
}

// An X property of Window read through Qt's own connection: the atoms' names for an ATOM
// property, nothing when it is not set.
xcb_connection_t* qtConnection() {
    // The interface exists only on the xcb platform, which SetUp checks before a test body runs.
    // The connection stays Qt's and must not be closed here.
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Asks the X server for the property and then for the name of each atom in it, keeping their
// order. A failed request gives the same empty list as a property that is not set.
QStringList atomNames(xcb_window_t Window, const char* Property) {
    xcb_connection_t* c = qtConnection();
    const auto atom = [c](const char* name) {
        // The 0 lets the server create an atom that does not exist yet, so NONE stands for a
        // failed request only. Replies are allocated by xcb and have to be freed by the caller.
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    QStringList names;
    // Asking for type ATOM makes a property of another type come back without a value, so its
    // bytes are never taken for atoms.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, Window, atom(Property), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!reply) return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 12 bytes are 3 atoms of 4 bytes each.
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        xcb_get_atom_name_reply_t* name =
            xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
        if (!name) continue;
        // The name in the reply is not zero-terminated, so its length must be passed along.
        names << QString::fromLatin1(xcb_get_atom_name_name(name),
                                     xcb_get_atom_name_name_length(name));
        std::free(name);
    }
    std::free(reply);
    return names;
}

QStringList temporaryLeftovers() {
    return QDir(GetTempFolder())
        .entryList({QStringLiteral("*.bmp"), QStringLiteral("$$$*")}, QDir::Files);
}

// Each test gets a fresh target window, already exposed and active when its body starts. The
// window has no children, so its client area is one solid colour that can be counted pixel by
// pixel.
class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests can use X calls without
        // checking the platform again.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X display of scripts/test.sh";
        InitPaths();
        target.setWindowTitle(KnownTitle);
        // With a fixed size the window manager has no room to resize the window, and the expected
        // pixel count stays exact.
        target.setFixedSize(KnownSize);
        QPalette palette = target.palette();
        palette.setColor(QPalette::Window, QColor(Known));
        target.setPalette(palette);
        target.setAutoFillBackground(true);
        target.move(200, 150);
        target.show();
        // The window must be on the screen before it is raised and activated, hence the wait
        // before bringToFront.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
        ASSERT_TRUE(bringToFront(&target));
    }

    // Makes Window the active one and waits until the window manager says so.
    static bool bringToFront(QWidget* window) {
        window->raise();
        window->activateWindow();
        // Activation is only a request that the window manager handles later, so the reader is
        // polled while events keep being processed. The result is false when the window is not in
        // front after five seconds.
        TScreenReader reader;
        return QTest::qWaitFor(
            [&] { return reader.ForegroundWindow().Client == quint32(window->winId()); }, 5000);
    }

    QWidget target;
};

TEST_F(CaptureTest, ReaderFindsTheWindowInFrontAndReadsItsPixels) {
    TScreenReader reader;
    ASSERT_TRUE(reader.IsConnected());
    const QRect desktop = reader.DesktopRect();
    EXPECT_EQ(desktop, QGuiApplication::primaryScreen()->virtualGeometry());

    const TScreenWindow front = reader.ForegroundWindow();
    ASSERT_TRUE(front.IsValid());
    EXPECT_EQ(front.Title, KnownTitle);
    // The frame holds the window and its decorations.
    const QRect client(target.mapToGlobal(QPoint(0, 0)), KnownSize);
    EXPECT_TRUE(front.Frame.contains(client)) << front.Frame.width() << "x" << front.Frame.height();

    QImage framePicture;
    // An exposed window need not have its pixels on the screen yet, so the grab is repeated until
    // all 60000 are there. The lambda stores each grab, which leaves the successful one for the
    // checks below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            framePicture = reader.Grab(front.Frame);
            return colourBox(framePicture, Known).second == KnownSize.width() * KnownSize.height();
        },
        5000));
    EXPECT_EQ(framePicture.size(), front.Frame.size());
    // Subtracting the frame's corner turns desktop coordinates into picture coordinates: a client
    // area at (201, 170) in a frame at (200, 150) is expected at (1, 20).
    EXPECT_EQ(colourBox(framePicture, Known).first,
              QRect(client.topLeft() - front.Frame.topLeft(), KnownSize));

    const QImage whole = reader.Grab(desktop);
    EXPECT_EQ(whole.size(), desktop.size());
    // No offset is subtracted here, which holds for a desktop that starts at (0, 0). The match
    // also shows that the colour occurs nowhere else on the screen.
    EXPECT_EQ(colourBox(whole, Known).first, client);

    // The window itself never counts as the target when it is excluded.
    EXPECT_FALSE(reader.ForegroundWindow(front.Client).IsValid());
    // The exclusion has to work with either of the two window numbers, Client or Id.
    EXPECT_FALSE(reader.ForegroundWindow(front.Id).IsValid());
    // A rectangle beyond the desktop is clipped; one wholly outside gives nothing.
    EXPECT_EQ(reader.Grab(QRect(desktop.right() - 9, 0, 50, 20)).size(), QSize(10, 20));
    EXPECT_TRUE(reader.Grab(QRect(desktop.right() + 5, 0, 50, 20)).isNull());
}

TEST_F(CaptureTest, DialogNamesTheTargetCapturesIntoTheAlbumAndCounts) {
    test::AlbumsOnDisk disk;
    std::unique_ptr<TAlbum> album = disk.album(QStringLiteral("Screens"), 1);
    TPictureList list;
    list.SetPictures(&album->Images());
    list.SyncItems();
    album->SetOnImagesChange([&](TAlbum*) { list.SyncItems(); });
    // The callback refers to the list, which is destroyed before the album. The guard is declared
    // last and so detaches it first, also when an ASSERT leaves the test early.
    const auto detach = qScopeGuard([&] { album->SetOnImagesChange({}); });

    TfrmCaptureScreen* window = TfrmCaptureScreen::ShowCaptureWindow(&list, album.get(), nullptr);
    // As designed, until the timer has seen a target.
    EXPECT_EQ(window->hlCaptureWindow->text(),
              QStringLiteral("Click here to capture only a foreground window"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Capture Screen/Window"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->lblCapturedNumber->text(), QStringLiteral("No images captured so far..."));
    EXPECT_EQ(window->hlCaptureScreen->text(),
              QStringLiteral("Click here to capture whole screen"));

    // Showing the capture window may have taken the front, so the target is activated again before
    // its title is expected in the label.
    ASSERT_TRUE(bringToFront(&target));
    const QString named = QStringLiteral("Click here to capture \"%1\".").arg(KnownTitle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->hlCaptureWindow->text() == named; }, 3000))
        << window->hlCaptureWindow->text().toStdString();
    // Read before the click, while the target is known to be in front; the saved picture is
    // compared with this frame later.
    const TScreenWindow front = TScreenReader().ForegroundWindow();

    // The click hides the window and returns; the capture follows once the screen has
    // repainted, and then the window comes back.
    window->hlCaptureWindow->Click();
    // No events are processed between the click and these checks, so they see the state before the
    // capture: window hidden, album still at its one picture.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(album->Images().Count(), 1);
    window->hlCaptureScreen->Click(); // ignored while hidden
    // The window's return marks the end of the capture, so the album, the label and the list can
    // be examined at once afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 10000));
    ASSERT_EQ(album->Images().Count(), 2);
    const TAlbumImage* shot = album->Image(1);
    EXPECT_EQ(shot->Caption(), QStringLiteral("screen capture"));
    const QImage picture(album->AlbumPath() + shot->GetImageFileName());
    EXPECT_EQ(picture.size(), front.Frame.size());
    // The exact count shows that the capture window did not cover the target and that saving kept
    // the colour.
    EXPECT_EQ(colourBox(picture, Known).second, KnownSize.width() * KnownSize.height());
    EXPECT_EQ(window->lblCapturedNumber->text(), QStringLiteral("Captured 1 image(s)."));
    EXPECT_EQ(list.currentIndex().row(), 1);
    EXPECT_EQ(temporaryLeftovers(), QStringList());

    window->hlCaptureScreen->Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 10000));
    ASSERT_EQ(album->Images().Count(), 3);
    EXPECT_EQ(QImage(album->AlbumPath() + album->Image(2)->GetImageFileName()).size(),
              QGuiApplication::primaryScreen()->virtualGeometry().size());
    // Two and not three: the click made while the window was hidden has not been kept for later.
    EXPECT_EQ(window->lblCapturedNumber->text(), QStringLiteral("Captured 2 image(s)."));
    EXPECT_EQ(list.currentIndex().row(), 2);
    EXPECT_EQ(temporaryLeftovers(), QStringList());

    // A target seen before and then lost: the same words with a final period.
    ASSERT_TRUE(bringToFront(window));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window->hlCaptureWindow->text() ==
                   QStringLiteral("Click here to capture only a foreground window.");
        },
        3000))
        << window->hlCaptureWindow->text().toStdString();
    window->close();
    EXPECT_FALSE(window->isVisible());
}

// A close box only: no minimise or maximise in the window flags, a size that cannot change, and
// the window type that makes window managers which ignore the Motif hints for those boxes
// (Openbox) leave them away; the window manager of scripts/test.sh then allows neither.
TEST_F(CaptureTest, WindowHasACloseBoxOnly) {
    TfrmCaptureScreen* window = TfrmCaptureScreen::ShowCaptureWindow(nullptr, nullptr, nullptr);
    // The guard closes the window on every way out, including the early return for window managers
    // without allowed actions.
    const auto close = qScopeGuard([window] { window->close(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what makes the window's size fixed.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const auto id = xcb_window_t(window->winId());
    const QStringList types = atomNames(id, "_NET_WM_WINDOW_TYPE");
    // The list must not be empty before first() is used on it. The first entry counts because
    // window types are listed in order of preference.
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.first(), QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR"));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(qtConnection())).data->root;
    // The window manager announces what it supports on the root window. Without allowed actions
    // there, the remaining checks have nothing to read.
    if (!atomNames(root, "_NET_SUPPORTED").contains(QStringLiteral("_NET_WM_ALLOWED_ACTIONS")))
        return;
    // The window manager sets this property in its own time, so it may still be missing when the
    // window is already exposed.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !atomNames(id, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }, 5000));
    const QStringList allowed = atomNames(id, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(allowed.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")))
        << allowed.join(' ').toStdString();
    for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(allowed.contains(QLatin1String(action))) << action;
}

TEST_F(CaptureTest, HideQuestionMinimisesTheProgramUntilClose) {
    test::AlbumsOnDisk disk;
    std::unique_ptr<TAlbum> album = disk.album(QStringLiteral("Hidden"), 0);
    // Both rounds use the same target as the main window, so the first must end with it restored
    // for the second to start properly.
    for (const TMsgResult answer : {TMsgResult::mrYes, TMsgResult::mrNo}) {
        // A new collector for each round, so that the comparison below expects exactly one
        // question and not those of earlier rounds.
        test::MessageCollector boxes;
        boxes.answer(answer);
        TfrmCaptureScreen* window =
            TfrmCaptureScreen::ShowCaptureWindow(nullptr, album.get(), &target);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(
                                     "Would you like to hide the main window while capturing?")});
        const bool hide = answer == TMsgResult::mrYes;
        // Minimising goes through the window manager and takes time, hence the wait. After mrNo
        // the condition already holds at the start.
        EXPECT_TRUE(QTest::qWaitFor([&] { return target.isMinimized() == hide; }, 3000));
        window->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !target.isMinimized(); }, 3000));
        EXPECT_TRUE(target.isVisible());
    }
}

TEST_F(CaptureTest, CommandLineCapturesScreenAndWindow) {
    const auto run = [](const QStringList& args,
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        return test::runBuiltProgram(QStringLiteral("quillo-cli"), args, env);
    };
    // The captures below are added to this album, so there is no point in going on without it.
    ASSERT_EQ(run({QStringLiteral("new"), QStringLiteral("Desk")}).code, 0);
    const QSize desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
    const test::ProgramRun whole = run({QStringLiteral("capture"), QStringLiteral("Desk")});
    EXPECT_EQ(whole.code, 0) << whole.err.toStdString();
    EXPECT_EQ(whole.out.trimmed(),
              QStringLiteral("%1x%2").arg(desktop.width()).arg(desktop.height()));

    // The program reads the screen in a process of its own, so the sizes agree only while the
    // target stays in front between this line and its capture.
    const QRect frame = TScreenReader().ForegroundWindow().Frame;
    const test::ProgramRun window =
        run({QStringLiteral("capture"), QStringLiteral("Desk"), QStringLiteral("--window")});
    EXPECT_EQ(window.code, 0) << window.err.toStdString();
    EXPECT_EQ(window.out.trimmed(), QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height()));
    const test::ProgramRun show = run({QStringLiteral("show"), QStringLiteral("Desk")});
    // One caption for the whole screen and one for the window, counted before the failing calls
    // below.
    EXPECT_EQ(show.out.count(QStringLiteral("screen capture")), 2) << show.out.toStdString();

    // Only the child's environment is changed; this process keeps its own display connection.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove(QStringLiteral("DISPLAY"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    noDisplay.remove(QStringLiteral("XDG_SESSION_TYPE"));
    // A capture that cannot be done exits with 1, a wrong command line with 2. The error is only a
    // part of the expected output, so more text may surround it.
    struct {
        QStringList args;
        QProcessEnvironment env;
        int code;
        const char* error;
    } failures[] = {
        {{"capture", "Nowhere"},
         QProcessEnvironment::systemEnvironment(),
         1,
         "Album \"Nowhere\" not found."},
        {{"capture", "Desk"}, noDisplay, 1, "The screen cannot be read"},
        {{"capture", "Desk", "--everything"},
         QProcessEnvironment::systemEnvironment(),
         2,
         "usage: quillo-cli capture"},
    };
    for (const auto& f : failures) {
        const test::ProgramRun r = run(f.args, f.env);
        EXPECT_EQ(r.code, f.code) << f.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(f.error))) << r.err.toStdString();
    }
}

} // namespace
} // namespace quillo
