// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's panes through the real window: the view state it applies and stores, the
// album and folder shown, the folder search, the thumbnail size, sorting and the splitters.
#include "album/album.h"
#include "album/album_archive.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "app/frm_album_viewer.h"
#include "app/frm_main.h"
#include "app/grip_splitter.h"
#include "app/grip_splitter_handle.h"
#include "app/main_actions.h"
#include "app/main_view_state.h"
#include "base/globals.h"
#include "base/progress.h"
#include "base/reg_file.h"
#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "controls/palette_colours.h"
#include "lists/album_list.h"
#include "lists/image_explorer.h"
#include "lists/picture_list_model.h"
#include "tests/support/dark_palette.h"
#include "tests/support/test_env.h"
#include "tests/windows/controls.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace quillo;
using quillo::test::control;

namespace {

// Key path shared by settings() and stored(), so a test writes and reads the same section that the
// window loads at start and fills at shutdown.
const QString kSection =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Tansywheel\\Quillo\\1.1\\Settings");

// Records what a long operation shows in the progress window.
struct ProgressLog : ProgressSink {
    // Takes the texts of both show() and setText() in order of arrival, so a list with one entry
    // means the operation set a single text in all.
    QStringList texts;
    QList<int> positions;
    // Goes up with show() and down with hide(): 0 after an operation means that each window shown
    // was hidden again.
    int shown = 0;
    // Constructing the log installs it as the sink and keeps the earlier one for the destructor to
    // put back. It stays the last data member, so the lists and the counter are initialised before
    // a call can arrive. Nested logs have to end in reverse order of creation.
    ProgressSink* previous = SetProgressSink(this);
    ~ProgressLog() override { SetProgressSink(previous); }
    void show(const QString& text, bool) override {
        texts << text;
        ++shown;
    }
    void setPosition(int percent) override { positions << percent; }
    void setText(const QString& text) override { texts << text; }
    void hide() override { --shown; }
    // Never asks for a stop, so the logged operation runs to its end and the positions can be
    // compared as a full list.
    bool stopped() const override { return false; }
};

// Drives a real main window against files on disk. A test writes settings and albums first, calls
// start(), acts on the window through its actions and controls, and calls stop() before it reads
// stored values, because the view state is written only at shutdown. The settings file and the
// albums root are shared by all tests here, so the constructor resets both for each test.
struct MainWindow : ::testing::Test {
    // Declared before frm and so destroyed after it: the collector is still there while the window
    // shuts down.
    test::MessageCollector boxes;
    std::unique_ptr<TfrmMain> frm;
    // StartupImportSelectsTheImportedAlbum appends an album title straight to this path, so it has
    // to end with a separator.
    QString root = TAlbums::DefaultRootPath();

    // The root is made again at once after the removal: picture() goes through "root/../pictures",
    // which resolves on POSIX systems only while root exists. The settings file is removed before
    // settings() runs, so nothing a previous test stored is merged into the new one.
    MainWindow() {
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        QFile::remove(SettingsFileName());
        settings({{"DisplayQuickStart", 0}});
    }
    // Ends the window before the other members go. After stop() the pointer is already null and
    // this does nothing.
    ~MainWindow() override { frm.reset(); }

    // Stored settings for the next start.
    void settings(const std::map<QString, quint32>& values) {
        // Merges into the file instead of replacing it: the old values are loaded, the given ones
        // set over them, and everything saved. That keeps the DisplayQuickStart=0 of the
        // constructor when a test adds its own values. On the first call there is no file yet, so
        // the result of load() is not checked.
        RegFile reg;
        reg.load(SettingsFileName());
        for (const auto& [name, value] : values)
            reg.setValue(kSection, RegValue::fromDWord(name, value));
        ASSERT_TRUE(reg.save(SettingsFileName()));
    }
    // Reads the file afresh on each call, so it sees what has been saved and not what the running
    // window holds in memory.
    quint32 stored(const char* name) {
        RegFile reg;
        reg.load(SettingsFileName());
        const RegValue* v = reg.value(kSection, QLatin1String(name));
        // A missing value gives a number that no test expects. With 0 as the fallback, a check
        // such as ViewToolbar == 0 would also pass if the value had never been written.
        return v ? v->toDWord() : 0xdeadbeef;
    }

    // Runs a command as the menu or its key would.
    void trigger(MainAction::Id id) { frm->Actions()->Action(id)->trigger(); }

    // Can be called again after stop() for a second run on the same files. Without that stop() the
    // new window would be built before the old one is destroyed, and so before the old one has
    // stored its state. A failed ASSERT leaves only this helper; the calling test goes on.
    void start() {
        frm = std::make_unique<TfrmMain>();
        ASSERT_TRUE(frm->FormCreate({}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->isVisible(); }, 5000));
        QTest::qWait(50); // layout settles
    }
    // Shutdown: the view state goes to the settings file.
    void stop() { frm.reset(); }

    // Puts the picture beside the albums root, not in it, so removing the root or an album folder
    // leaves the source pictures alone. The same name overwrites the earlier file.
    QString picture(const QString& name, QSize size = QSize(40, 30)) {
        const QString path = QDir(root).absoluteFilePath(QStringLiteral("../pictures/") + name);
        // QImage::save makes no folders, while writeFile does (the search test writes into a "sub"
        // folder it never creates), so the empty file comes first and the image then replaces it.
        test::writeFile(path, QByteArray());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
        return path;
    }
    // An album on disk whose pictures have these captions (and sizes, and days).
    void album(const QString& title, const QStringList& captions, QList<QSize> sizes = {},
               QList<TDateTime> dates = {}) {
        // The captions set the number of pictures; sizes and dates may be shorter. With two
        // captions and one size, the second picture is 40 x 30. The album object ends with this
        // call, and the window finds the album on disk at its next start.
        TAlbum a(root);
        a.CreateNew(title);
        for (int i = 0; i < captions.size(); ++i) {
            // File names join title and index, as in "Trip0.png", so albums with different titles
            // do not share picture files here.
            TAlbumImage* image =
                a.AddImage(picture(title + QString::number(i) + QStringLiteral(".png"),
                                   i < sizes.size() ? sizes[i] : QSize(40, 30)),
                           captions[i]);
            // Without a date from the caller, the picture keeps the one it got from AddImage.
            if (i < dates.size()) image->SetDate(dates[i]);
        }
    }
    // Captions as the viewer's list model has them. Set against albumCaptions(), which reads the
    // album's own pictures, they show whether the viewer followed a change in the album.
    QStringList shownCaptions() {
        QStringList out;
        for (int i = 0; i < frm->AlbumViewerList()->ItemCount(); ++i)
            out << frm->AlbumViewerList()->Model()->Caption(i);
        return out;
    }
    // Needs a current album: CurrentAlbum() is null while none is selected, and it is dereferenced
    // here unchecked.
    QStringList albumCaptions() {
        QStringList out;
        TPictures& p = frm->CurrentAlbum()->Images();
        for (int i = 0; i < p.Count(); ++i)
            out << p.Items(i)->Caption();
        return out;
    }
    // Drags a splitter handle by Delta pixels along its splitter.
    void drag(QSplitterHandle* handle, int delta) {
        // Points are relative to the handle. A handle reports the orientation of its splitter, so
        // Horizontal means panes side by side and a drag along x; otherwise a positive delta drags
        // down. A delta far larger than the window is fine and pushes the handle to its limit.
        const QPoint from = handle->rect().center();
        const QPoint to = handle->orientation() == Qt::Horizontal ? from + QPoint(delta, 0)
                                                                  : from + QPoint(0, delta);
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        // Lets pending layout work run, so the caller can read the new pane sizes straight away.
        QCoreApplication::processEvents();
    }
    // Changes the tree's current index, as a click on the folder would. The folder has to exist
    // already, since the model gives an invalid index for an unknown path. The picture list fills
    // later, so callers wait for its item count.
    void selectFolder(const QString& path) {
        const QModelIndex i = control<QFileSystemModel>(frm, "FFolderModel")->index(path);
        ASSERT_TRUE(i.isValid()) << path.toStdString();
        control<QTreeView>(frm, "stvBrowser")->setCurrentIndex(i);
    }
};

} // namespace

TEST_F(MainWindow, ViewStateAppliedAtStartAndStoredAtShutdown) {
    // The heights differ from the 170 and 240 that the next test finds stored without having set
    // them, so these checks pass only if the values came from the file.
    settings({{"ViewStatusBar", 0},
              {"ViewToolbar", 1},
              {"ViewAlbumsHeight", 150},
              {"ViewAlbumViewerHeight", 180},
              {"ViewLeftPanelWidth", 230},
              {"MainWindowWidth", 700},
              {"MainWindowHeight", 520},
              {"ShowAlbumDescription", 1}});
    start();
    EXPECT_EQ(frm->size(), QSize(700, 520));
    EXPECT_TRUE(control<QStatusBar>(frm, "sbMain")->isHidden());
    EXPECT_FALSE(control<QWidget>(frm, "pnlToolbarHolder")->isHidden());
    EXPECT_EQ(control<QWidget>(frm, "pnlLeft")->width(), 230);
    EXPECT_EQ(control<QWidget>(frm, "pnlLeftTop")->height(), 150);
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->height(), 180);
    EXPECT_TRUE(control<TExGroupBox>(frm, "egbAlbumSearch")->isHidden());
    EXPECT_FALSE(control<QWidget>(frm, "PanelBrowser")->isHidden());
    EXPECT_TRUE(frm->AlbumViewer()->ShowDescription());
    // The viewer's panel sits inside the main window's group box, not in a window of its own.
    EXPECT_EQ(frm->AlbumViewer()->pnlAlbumViewer->parentWidget(),
              control<TExGroupBox>(frm, "egbViewer"));

    // The user changes the layout; a normal-size resize is remembered at once.
    trigger(MainAction::actViewStatusBar);
    trigger(MainAction::actViewToolbar);
    // The left pane goes from 230 to 260 and the right one gives up the same 30 pixels. The sum
    // has to stay equal: QSplitter spreads any difference over the panes, and the left one would
    // then miss 260.
    control<TGripSplitter>(frm, "splitMain")
        ->setSizes({260, control<TGripSplitter>(frm, "splitMain")->sizes().at(1) - 30});
    frm->AlbumViewer()->SetShowDescription(false);
    // The window grows by 20 pixels after the splitter was moved, and the left pane is still
    // expected at 260, so the right side takes the extra width.
    frm->resize(720, 540);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored("MainWindowWidth"), 700u) << "the file is written only at shutdown";
    stop();
    // Toggled values are the reverse of those set at the start: status bar 0 to 1, toolbar 1 to 0.
    // ViewBrowser was never set here, so its 1 shows that untouched state is written as well.
    const std::map<const char*, quint32> expected = {
        {"ViewStatusBar", 1},     {"ViewToolbar", 0},         {"ViewLeftPanelWidth", 260},
        {"MainWindowWidth", 720}, {"MainWindowHeight", 540},  {"MainWindowState", 0},
        {"ViewBrowser", 1},       {"ShowAlbumDescription", 0}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(stored(name), value) << name;
}

TEST_F(MainWindow, MaximisedKeepsTheNormalSizeAndHiddenBrowserStaysHidden) {
    // State 2 starts the window maximised, while 700 x 500 is the size it has when restored.
    settings({{"MainWindowWidth", 700},
              {"MainWindowHeight", 500},
              {"MainWindowState", 2},
              {"ViewBrowser", 0}});
    start();
    EXPECT_TRUE(frm->isMaximized());
    EXPECT_TRUE(control<QWidget>(frm, "PanelBrowser")->isHidden());
    EXPECT_TRUE(control<TExGroupBox>(frm, "egbFileViewer")->isHidden());
    EXPECT_FALSE(control<TExGroupBox>(frm, "egbViewer")->isHidden());
    stop();
    EXPECT_EQ(stored("MainWindowState"), 2u);
    // The maximised window is larger or smaller than this depending on the screen; the stored size
    // must remain the normal one, or the window could not return to it.
    EXPECT_EQ(stored("MainWindowWidth"), 700u);
    EXPECT_EQ(stored("MainWindowHeight"), 500u);
    EXPECT_EQ(stored("ViewBrowser"), 0u);
    // With the browser hidden, the albums pane has the left column to itself. Storing that height
    // would spoil the split once the browser is shown again, so the earlier value is kept.
    EXPECT_EQ(stored("ViewAlbumsHeight"), 170u) << "not the height of the albums alone";
    EXPECT_EQ(stored("ViewAlbumViewerHeight"), 240u);

    // Shown again, the browser comes back with the folder pictures.
    start();
    // The action toggles, and the stored ViewBrowser of 0 has the second run start with the
    // browser hidden, so one trigger shows it.
    trigger(MainAction::actViewBrowser);
    EXPECT_FALSE(control<QWidget>(frm, "PanelBrowser")->isHidden());
    EXPECT_FALSE(control<TExGroupBox>(frm, "egbFileViewer")->isHidden());
    // Showing panes only posts a layout request; the heights below are valid once it has been
    // handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(control<TExGroupBox>(frm, "egbFileViewer")->height(), 122);
    EXPECT_EQ(control<QWidget>(frm, "PanelBrowser")->height(), 255);
    control<THotLabel>(frm, "hlCloseFolderView")->Click();
    EXPECT_TRUE(control<QWidget>(frm, "PanelBrowser")->isHidden());
}

TEST_F(MainWindow, AlbumDisplayAndStatusTexts) {
    start();
    // The root is empty at this point, which gives the texts for no album at all.
    EXPECT_EQ(control<QLabel>(frm, "sbPanel0")->text(), QString());
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->Caption(),
              QStringLiteral("No album is selected"));
    EXPECT_TRUE(frm->AlbumViewer()->pnlAlbumViewer->isHidden());
    EXPECT_EQ(frm->CurrentAlbum(), nullptr);
    // The window is closed before the albums are written, so the next start reads them from disk.
    stop();

    album(QStringLiteral("Trip"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    album(QStringLiteral("Empty"), {});
    start();
    // The first album of the list ("Empty" sorts first) is selected at the first show.
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->Caption(),
              QStringLiteral("Selected Album: Empty"));
    EXPECT_EQ(control<QLabel>(frm, "sbPanel0")->text(),
              QStringLiteral("Selected album \"Empty\" with 0 pictures"));
    // Depends on the pictures, not just on a selection: disabled for the empty album, enabled
    // below for the one with three.
    EXPECT_FALSE(control<THotLabel>(frm, "hlStartNewSearch")->isEnabled());

    // Row 1 is "Trip", although it was created first, because the list is sorted. The pointer is
    // kept to check that the window's current album is this very object, and to rename it later.
    TAlbum* trip = control<TAlbumList>(frm, "FAlbumList")->AlbumAt(1);
    // A real click on the middle of the row, sent to the viewport because visualRect() gives
    // viewport coordinates.
    QTest::mouseClick(control<TAlbumList>(frm, "FAlbumList")->viewport(), Qt::LeftButton, {},
                      control<TAlbumList>(frm, "FAlbumList")
                          ->visualRect(control<TAlbumList>(frm, "FAlbumList")->model()->index(1, 0))
                          .center());
    EXPECT_EQ(frm->CurrentAlbum(), trip);
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->Caption(),
              QStringLiteral("Selected Album: Trip"));
    EXPECT_EQ(control<QLabel>(frm, "sbPanel0")->text(),
              QStringLiteral("Selected album \"Trip\" with 3 pictures"));
    EXPECT_FALSE(frm->AlbumViewer()->pnlAlbumViewer->isHidden());
    EXPECT_TRUE(control<THotLabel>(frm, "hlStartNewSearch")->isEnabled());
    EXPECT_EQ(shownCaptions(), QStringList({"a", "b", "c"}));

    // A renamed album keeps the texts in step.
    trip->SetTitle(QStringLiteral("Journey"));
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->Caption(),
              QStringLiteral("Selected Album: Journey"));
    EXPECT_EQ(control<QLabel>(frm, "sbPanel0")->text(),
              QStringLiteral("Selected album \"Journey\" with 3 pictures"));

    // clear() emits the selection signals, which the window needs to notice the change; reset() on
    // the model would drop the selection silently.
    control<TAlbumList>(frm, "FAlbumList")->selectionModel()->clear();
    EXPECT_EQ(control<QLabel>(frm, "sbPanel0")->text(), QString());
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->Caption(),
              QStringLiteral("No album is selected"));
    EXPECT_EQ(frm->CurrentAlbum(), nullptr);
}

TEST_F(MainWindow, StartupImportSelectsTheImportedAlbum) {
    // "Beach" sorts before "Trip" and would be the one selected at a plain start, so finding
    // "Trip" selected can only come from the import.
    album(QStringLiteral("Trip"), {QStringLiteral("a"), QStringLiteral("b")});
    album(QStringLiteral("Beach"), {QStringLiteral("x")}); // first in the list
    const QString archive = test::makeTempDir(QStringLiteral("alb")) + QStringLiteral("/trip.alb");
    {
        // The block ends this album object before its folder is removed below.
        TAlbum trip(root);
        trip.Open(QStringLiteral("Trip"));
        ExportAlbum(trip, archive);
    }
    // With the folder gone, the archive is the only source left for "Trip".
    ASSERT_TRUE(QDir(root + QStringLiteral("Trip")).removeRecursively());

    // Does not use start(), which passes no arguments: the archive has to reach FormCreate as
    // "/I:" plus its path.
    frm = std::make_unique<TfrmMain>();
    ASSERT_TRUE(frm->FormCreate({QStringLiteral("/I:") + archive}));
    // The album is tested for null first, since there may be no current album until the import is
    // done.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return frm->CurrentAlbum() && frm->CurrentAlbum()->Title() == "Trip"; }, 5000));
    EXPECT_EQ(control<TAlbumList>(frm, "FAlbumList")->SelectedAlbum(), frm->CurrentAlbum());
    EXPECT_EQ(shownCaptions(), QStringList({"a", "b"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
}

TEST_F(MainWindow, FolderViewFollowsTheTree) {
    start();
    // The tree starts at the home folder, whose pictures are shown.
    const QString home = QDir::homePath() + QLatin1Char('/');
    // filePath() returns no trailing slash, while the window's folder texts carry one, so it is
    // added before comparing.
    EXPECT_EQ(control<QFileSystemModel>(frm, "FFolderModel")
                      ->filePath(control<QTreeView>(frm, "stvBrowser")->currentIndex()) +
                  QLatin1Char('/'),
              home);
    EXPECT_EQ(control<QLabel>(frm, "lblFileViewerCaption")->text(),
              QStringLiteral("Images in folder: ") + home);
    EXPECT_TRUE(control<QPushButton>(frm, "btnGo")->isEnabled());
    EXPECT_TRUE(control<THotLabel>(frm, "hlCreateNewAlbum")->isEnabled());
    EXPECT_EQ(control<TImageExplorer>(frm, "FImageExplorer")->Folder(), home);
    // Choosing a folder in the tree lists that folder alone; the Go button is what makes the
    // search recursive.
    EXPECT_FALSE(control<TImageExplorer>(frm, "FImageExplorer")->Recursive());
    // ... and scrolled into view once the tree has listed the folders above it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return control<QTreeView>(frm, "stvBrowser")
                ->viewport()
                ->rect()
                .contains(control<QTreeView>(frm, "stvBrowser")
                              ->visualRect(control<QTreeView>(frm, "stvBrowser")->currentIndex()));
        },
        5000));

    const QString dir = test::makeTempDir(QStringLiteral("shown"));
    // The files hold just "x" and are no real images, so the expected count of 2 rests on their
    // names: notes.txt is left out.
    for (const char* name : {"a.jpg", "b.png", "notes.txt"})
        test::writeFile(dir + QLatin1Char('/') + QLatin1String(name), "x");
    selectFolder(dir);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return control<TImageExplorer>(frm, "FImageExplorer")->ItemCount() == 2; }, 5000));
    EXPECT_EQ(control<QLabel>(frm, "sbPanel1")->text(), QStringLiteral("2 images"));
    EXPECT_EQ(control<QLabel>(frm, "lblFileViewerCaption")->text(),
              QStringLiteral("Images in folder: ") + dir + QLatin1Char('/'));
}

TEST_F(MainWindow, SearchMaskRule) {
    start();
    const QString dir = test::makeTempDir(QStringLiteral("mask"));
    selectFolder(dir);
    // A text that starts with a dot gets a star in front, other texts get one at the end, and an
    // empty text or a lone star stays as it is. The dot counts only at the start: "IMG.2" becomes
    // "IMG.2*", and "*.png" becomes "*.png*".
    const struct {
        const char* text;
        const char* mask;
    } cases[] = {{".jpg", "*.jpg"}, {"beach", "beach*"}, {"IMG.2", "IMG.2*"},
                 {"", ""},          {"*", "*"},          {"*.png", "*.png*"}};
    for (const auto& c : cases) {
        control<QLineEdit>(frm, "edtSearchMask")->setText(QLatin1String(c.text));
        QTest::keyClick(control<QLineEdit>(frm, "edtSearchMask"),
                        Qt::Key_Return); // Enter clicks "Go..."
        // Checked before the wait: mask and recursion are set by the key press itself, not by the
        // end of the scan.
        EXPECT_EQ(control<TImageExplorer>(frm, "FImageExplorer")->Mask(), QLatin1String(c.mask))
            << c.text;
        EXPECT_TRUE(control<TImageExplorer>(frm, "FImageExplorer")->Recursive());
        // The scan has to be over before the next case, because the same button stops a running
        // scan instead of starting one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frm->Scanning(); }, 5000)) << c.text;
        EXPECT_EQ(control<QPushButton>(frm, "btnGo")->text(), QStringLiteral("Go..."));
    }
}

TEST_F(MainWindow, GoSearchesTheSubtreeAndStopEndsIt) {
    start();
    const QString dir = test::makeTempDir(QStringLiteral("go"));
    // Thirty matches in the subfolder and beach.png make 31 for the mask "beach"; sea.png never
    // matches. The plain folder view shows 2, beach.png and sea.png, as it does not go into "sub".
    for (int i = 0; i < 30; ++i)
        test::writeFile(dir + QStringLiteral("/sub/beach%1.jpg").arg(i), "x");
    test::writeFile(dir + QStringLiteral("/beach.png"), "x");
    test::writeFile(dir + QStringLiteral("/sea.png"), "x");
    selectFolder(dir);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return control<TImageExplorer>(frm, "FImageExplorer")->ItemCount() == 2; }, 5000));

    // Stop pressed at once, before the scan has begun, still stops it.
    control<QLineEdit>(frm, "edtSearchMask")->setText(QStringLiteral("beach"));
    control<QPushButton>(frm, "btnGo")->click();
    // No events run between the two clicks, so the second one arrives before the scan could
    // deliver anything.
    control<QPushButton>(frm, "btnGo")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frm->Scanning(); }, 5000));
    EXPECT_LT(control<TImageExplorer>(frm, "FImageExplorer")->ItemCount(), 31);

    control<QPushButton>(frm, "btnGo")->click();
    EXPECT_TRUE(frm->Scanning());
    EXPECT_EQ(control<QPushButton>(frm, "btnGo")->text(), QStringLiteral("Stop"));
    // Starting a search moves the keyboard focus to the folder tree.
    EXPECT_EQ(control<QTreeView>(frm, "stvBrowser"), QApplication::focusWidget());
    // Waits for a few results so that the stop falls in the middle of the scan. The check for
    // fewer than 31 below relies on results arriving in portions.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return control<TImageExplorer>(frm, "FImageExplorer")->ItemCount() > 3; }, 5000));
    control<QPushButton>(frm, "btnGo")->click(); // Stop
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frm->Scanning(); }, 5000));
    EXPECT_EQ(control<QPushButton>(frm, "btnGo")->text(), QStringLiteral("Go..."));
    EXPECT_TRUE(control<QPushButton>(frm, "btnGo")->isEnabled());
    EXPECT_LT(control<TImageExplorer>(frm, "FImageExplorer")->ItemCount(), 31);

    control<QPushButton>(frm, "btnGo")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frm->Scanning(); }, 10000));
    // Exactly 31 after two stopped searches: each search begins with an empty list and does not
    // add to the results left before.
    EXPECT_EQ(control<TImageExplorer>(frm, "FImageExplorer")->ItemCount(), 31);
    EXPECT_EQ(control<QLabel>(frm, "sbPanel1")->text(), QStringLiteral("31 images"));
}

TEST_F(MainWindow, ThumbnailSizeRefillsTheAlbumViewer) {
    album(QStringLiteral("Trip"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    settings({{"ThumbSize", 7}}); // leaves the list's own size
    start();
    // Belongs to this run's window and is invalid after stop(), so the second run asks the new
    // window for its list.
    TPictureList* list = frm->AlbumViewerList();
    EXPECT_EQ(list->ThumbWidth(), 128);
    // Going to large first makes sure that the change to medium is a real change of size.
    trigger(MainAction::actLargeThumbs);
    trigger(MainAction::actMediumThumbs);
    EXPECT_EQ(TMainViewState::ThumbSize(), TThumbSize::Medium);
    EXPECT_EQ(list->ThumbWidth(), 64);
    EXPECT_EQ(list->ThumbHeight(), 64);
    ASSERT_EQ(list->ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Requests the thumbnail first, so the width is checked on one made for the new size,
        // whether or not the list had loaded it yet.
        list->Picture(i)->GetThumbnail();
        EXPECT_EQ(list->Picture(i)->ThumbWidth(), 64) << i;
    }
    stop();
    // Medium is stored as 1, replacing the unusable 7.
    EXPECT_EQ(stored("ThumbSize"), 1u);
    start();
    EXPECT_EQ(frm->AlbumViewerList()->ThumbWidth(), 64);
}

TEST_F(MainWindow, SortingPictures) {
    const TDateTime day = EncodeDate(2005, 6, 15);
    // Each key gives its own order. By name without regard to case: a, b, B2, C, where a
    // case-sensitive sort would put B2 and C first. The pixel counts 900, 100, 2000 and 400 rise
    // in the order C, B2, b, a. The whole part of a date is the day and the fraction the time, so
    // C is a day early, B2 a day late, and b (.9) and a (.2) fall on the same day.
    album(QStringLiteral("Trip"),
          {QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("B2")},
          {QSize(30, 30), QSize(10, 10), QSize(50, 40), QSize(20, 20)},
          {day + 0.9, day - 1 + 0.1, day + 0.2, day + 1});
    start();
    ASSERT_NE(frm->CurrentAlbum(), nullptr);
    // Created after start(), so it records the sorting alone. As a local it ends before the window
    // and hands the earlier sink back in time.
    ProgressLog progress;

    trigger(MainAction::actByName);
    EXPECT_EQ(albumCaptions(), QStringList({"a", "b", "B2", "C"}));
    EXPECT_EQ(shownCaptions(), albumCaptions());
    EXPECT_EQ(progress.texts, QStringList({"Sorting albums..."}));
    // Compared after the first sort only, since later sorts append to the same lists.
    EXPECT_EQ(progress.positions, QList<int>({10, 20, 90, 95, 99}));
    EXPECT_EQ(progress.shown, 0);

    trigger(MainAction::actBySize);
    EXPECT_EQ(albumCaptions(), QStringList({"C", "B2", "b", "a"}));
    EXPECT_EQ(shownCaptions(), albumCaptions());

    // By day only: "b" (late) and "a" (early) share a day, in either order.
    trigger(MainAction::actByDate);
    // The order of a and b is open, so the actual result is kept and compared with the file below.
    const QStringList byDate = albumCaptions();
    EXPECT_EQ(byDate.first(), QStringLiteral("C"));
    EXPECT_EQ(byDate.last(), QStringLiteral("B2"));
    EXPECT_EQ(QStringList(byDate.mid(1, 2)).size(), 2);
    EXPECT_TRUE(byDate.mid(1, 2).contains(QStringLiteral("a")) &&
                byDate.mid(1, 2).contains(QStringLiteral("b")));

    // The album file holds the order.
    TAlbum reread(root);
    reread.Open(QStringLiteral("Trip"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reread.Images().Items(i)->Caption(), byDate[i]) << i;
}

TEST_F(MainWindow, SplitterLimits) {
    start();
    QCoreApplication::processEvents();
    // The search pane comes with its design height, taken from the album viewer.
    const int viewer = control<TExGroupBox>(frm, "egbViewer")->height();
    // The action toggles the pane: this call shows it, the next one hides it again.
    trigger(MainAction::actViewSearchPanel);
    QCoreApplication::processEvents();
    EXPECT_EQ(control<TExGroupBox>(frm, "egbAlbumSearch")->height(), 110);
    EXPECT_LT(control<TExGroupBox>(frm, "egbViewer")->height(), viewer);
    trigger(MainAction::actViewSearchPanel);
    EXPECT_TRUE(control<TExGroupBox>(frm, "egbAlbumSearch")->isHidden());
    QCoreApplication::processEvents();

    // Dragging the handle between these two panes only moves height from one to the other, so
    // their sum has to stay the same.
    const int both = control<TExGroupBox>(frm, "egbViewer")->height() +
                     control<TExGroupBox>(frm, "egbFileViewer")->height();
    // Far more than the window has room for, so the drag ends at the limit: the pane below keeps
    // 64 pixels.
    drag(control<QSplitterHandle>(frm, "splitAlbumViewer"), 2000);
    EXPECT_EQ(control<TExGroupBox>(frm, "egbFileViewer")->height(), 64);
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->height() +
                  control<TExGroupBox>(frm, "egbFileViewer")->height(),
              both);
    // The handle now stands at the bottom, and the upward drag is large enough to reach the other
    // limit from there.
    drag(control<QSplitterHandle>(frm, "splitAlbumViewer"), -4000);
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->height(), 64);

    trigger(MainAction::actViewSearchPanel);
    QCoreApplication::processEvents();
    EXPECT_FALSE(control<QSplitterHandle>(frm, "splitAlbumSearch")->isHidden());
    // The viewer is already small when the search pane opens, and pushing the search splitter down
    // must not take it below 64.
    drag(control<QSplitterHandle>(frm, "splitAlbumSearch"), 4000);
    EXPECT_EQ(control<TExGroupBox>(frm, "egbViewer")->height(), 64);
    control<THotLabel>(frm, "hlCloseSearch")->Click();
    EXPECT_TRUE(control<TExGroupBox>(frm, "egbAlbumSearch")->isHidden());

    // The left column keeps the same limit in both directions: 64 pixels for the albums at the
    // top, then 64 for the browser.
    drag(control<QSplitterHandle>(frm, "splitBrowser"), -2000);
    EXPECT_EQ(control<QWidget>(frm, "pnlLeftTop")->height(), 64);
    drag(control<QSplitterHandle>(frm, "splitBrowser"), 4000);
    EXPECT_EQ(control<QWidget>(frm, "PanelBrowser")->height(), 64);
}

TEST_F(MainWindow, GripDotsPointAtTheBrowserSplitter) {
    start();
    QCoreApplication::processEvents();
    TGripSplitterHandle* grip = control<TGripSplitterHandle>(frm, "SplitterVertical");
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->width(), 5);
    // The two handles have different parents, so both positions are taken to window coordinates
    // and subtracted. If the browser splitter's middle is at 300 and the grip's top at 60 in the
    // window, y is 240 within the grip.
    const int y =
        control<QSplitterHandle>(frm, "splitBrowser")
            ->mapTo(frm.get(),
                    QPoint(0, control<QSplitterHandle>(frm, "splitBrowser")->height() / 2))
            .y() -
        grip->mapTo(frm.get(), QPoint(0, 0)).y();
    // Image pixels match widget coordinates only at a device pixel ratio of 1, which the offsets
    // below assume.
    const QImage shot = grip->grab().toImage();
    // Offsets from the centre of a dot. The grip is 5 pixels wide, so its middle column is x = 2,
    // and the dots sit at y - 5, y and y + 5. The comparison masks out the alpha byte.
    const struct {
        int dx, dy;
        QRgb colour;
    } pixels[] = {{-1, -1, qRgb(0xAA, 0xAA, 0xA2)},
                  {0, 0, qRgb(0x81, 0x82, 0x82)},
                  {1, 0, qRgb(0xD2, 0xD7, 0xD0)},
                  {1, 1, qRgb(0xEF, 0xF9, 0xF1)},
                  {-1, 1, qRgb(0xDF, 0xE5, 0xDB)}};
    for (int dot : {-5, 0, 5})
        for (const auto& p : pixels)
            EXPECT_EQ(shot.pixel(2 + p.dx, y + dot + p.dy) & 0xFFFFFF, p.colour & 0xFFFFFF)
                << dot << " " << p.dx << "," << p.dy;

    control<THotLabel>(frm, "hlCloseFolderView")->Click();
    QCoreApplication::processEvents();
    const QImage plain = control<TGripSplitterHandle>(frm, "SplitterVertical")->grab().toImage();
    // With the folder view closed there is no browser splitter to point at, and the place of the
    // middle dot shows the plain handle colour.
    EXPECT_EQ(plain.pixel(2, y) & 0xFFFFFF, qRgb(204, 204, 204) & 0xFFFFFF);
}

// Under a dark application palette every text of the window reads on its background: the menu
// bar, the group boxes' captions, the folder hint and its link, the status bar.
TEST_F(MainWindow, DarkPaletteKeepsEveryTextReadable) {
    const QPalette saved = QApplication::palette();
    // The palette belongs to the whole application and would reach later tests. The guard restores
    // it even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
    // Set before start(), so the window is built under the dark palette and not switched to it
    // later.
    QApplication::setPalette(test::darkPalette());
    start();
    // The background is passed in, because a label is drawn over its parent and its own palette
    // need not hold the colour behind the text.
    const auto readable = [](QWidget* w, const QColor& background) {
        return ContrastRatio(w->palette().color(w->foregroundRole()), background) >=
               kMinTextContrast;
    };
    EXPECT_TRUE(readable(frm->menuBar(), frm->menuBar()->palette().color(QPalette::Window)));
    // The caption lies on a gradient, so its colour has to reach the contrast at both the top and
    // the bottom colour.
    for (TExGroupBox* box : frm->findChildren<TExGroupBox*>()) {
        const TExGroupBox::TShownColours c = box->ShownColours();
        EXPECT_GE(ContrastRatio(c.HeaderFont, c.GradientTop), kMinTextContrast)
            << box->objectName().toStdString();
        EXPECT_GE(ContrastRatio(c.HeaderFont, c.GradientBtm), kMinTextContrast)
            << box->objectName().toStdString();
    }
    QWidget* hint = control<QWidget>(frm, "pnlFolderHint");
    const QList<QLabel*> hintTexts = hint->findChildren<QLabel*>();
    // A fixed count, so the loop cannot pass by finding no labels to check.
    ASSERT_EQ(hintTexts.size(), 2);
    for (QLabel* text : hintTexts)
        EXPECT_TRUE(readable(text, hint->palette().color(QPalette::Window)))
            << text->text().toStdString();
    for (QLabel* panel : control<QStatusBar>(frm, "sbMain")->findChildren<QLabel*>())
        EXPECT_TRUE(readable(panel, frm->palette().color(QPalette::Window)))
            << panel->objectName().toStdString();
}
