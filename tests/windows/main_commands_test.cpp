// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands through the real window: the command set and its menus, the
// enable rule as the window feeds it, the album and picture commands, external editing, the
// archive commands and drag and drop.
#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "album/frm_album_properties.h"
#include "album/picture_item.h"
#include "app/frm_album_image_properties.h"
#include "app/frm_album_viewer.h"
#include "app/frm_main.h"
#include "app/main_actions.h"
#include "base/background_jobs.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/web_addresses.h"
#include "lists/album_list.h"
#include "lists/image_explorer.h"
#include "lists/picture_list_model.h"
#include "lists/search_list.h"
#include "platform/external_editor.h"
#include "tests/support/test_env.h"
#include "tests/windows/main_fixture.h"
#include "tests/windows/modal.h"
#include "webalbum/frm_web_album_wizard.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace quillo;
using namespace quillo::MainAction;
using quillo::test::control;

namespace {

// Drives the main window through its commands and drag handlers and checks the result where it
// shows: the picture list, the album object and the album file. A test creates the albums it needs
// before start(), sets focus and selection, then runs a command. Answers to questions and handlers
// for modal dialogs are queued before the command, since it does not return until they are dealt
// with. Several tests make the album file unwritable to check that list, album and file still
// agree afterwards.
struct MainCommands : test::MainWindowFixture {
    // The album file of Title cannot be written while this is true: a folder takes its name
    // (the tests may run as root, for whom permissions block nothing).
    void blockAlbumFile(const QString& title, bool block) {
        // For "Trip" this is Trip/album.dat under the root, with Trip/album.dat.kept as the place
        // where the real file waits.
        const QString file = root + QLatin1Char('/') + title + QStringLiteral("/album.dat");
        const QString kept = file + QStringLiteral(".kept");
        if (block) {
            // The file is moved aside rather than deleted, so unblocking brings back the same
            // bytes. A failed ASSERT here leaves this helper but not the test that called it.
            ASSERT_TRUE(QFile::rename(file, kept));
            ASSERT_TRUE(QDir().mkdir(file));
        } else {
            // The folder has to go before the file can have its name back. rmdir succeeds only on
            // an empty folder, so it also fails if something was written inside.
            ASSERT_TRUE(QDir().rmdir(file));
            ASSERT_TRUE(QFile::rename(kept, file));
        }
    }
    // The captions as the list shows them, top to bottom, for comparison with captions() of the
    // album and storedCaptions() of the file.
    QStringList entries() {
        QStringList out;
        for (int i = 0; i < viewer()->ItemCount(); ++i)
            out << viewer()->Model()->Caption(i);
        return out;
    }
};

// One std::string per list lets a failed check print both menus in readable form.
std::string joined(const QStringList& List) {
    return List.join(QLatin1Char('|')).toStdString();
}

// Every item of a menu: its text, "-" for a separator, submenus as "text>" followed by theirs
// in brackets; invisible actions are left out.
QStringList items(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        // Visibility is tested for plain actions alone; separators and submenus are listed either
        // way. That is why the Filters submenu can end in "-" with nothing after it.
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << a->text() + QStringLiteral(">[") + items(a->menu()).join(QLatin1Char('|')) +
                       QLatin1Char(']');
        else if (a->isVisible())
            out << a->text();
    }
    return out;
}

} // namespace

TEST_F(MainCommands, MenusToolbarAndHints) {
    album(QStringLiteral("Trip"), 0); // "Add to Album" shows while an album is selected
    start();
    const QStringList expected[] = {
        {"&File", "&New Photo Album", "I&mport Photo Album...", "Exp&ort Photo Album...", "-",
         "S&ettings...", "-", "Pr&int...", "-", "E&xit"},
        {"&Edit", "C&ut", "&Copy", "&Paste", "-", "&Select All", "I&nvert Selection",
         "C&lear Selection", "-", "S&earch Albums..."},
        {"&Image", "Add to the album \"Trip\"", "&Delete...", "&Rename...", "-",
         "&View and Edit...", "Ed&it with External Editor...", "&Properties...",
         "&Filters>[&Lighten|&Darken|&More Contrast|L&ess Contrast|&Soften|S&harpen|-|&Blur|"
         "&Gray Scale|&Auto Levels|-]",
         "S&et as Wallpaper", "-", "&Capture Screen or Window...",
         "&Get from Scanner or Camera..."},
        {"&Album", "&Create as Web Page...", "&Send by E-mail...", "&Burn on CD...", "-",
         "Se&arch Pictures...", "&Edit Description...", "-", "&Delete Album", "&Repair Album"},
        {"&View", "&Browser", "S&earch Panel", "&Sort Pictures>[&By Date|B&y Name|By &Size]",
         "&Thumb Size>[&Small (32x32)|&Medium (64x64)|&Large (128x128)]", "-", "&Refresh", "-",
         "&Album Description...", "&Previous Album", "&Next Album", "-", "Stat&us Bar", "T&oolbar"},
        {"&Help", "&Help Contents", "-", "&Product Home Page", "&Company Home Page",
         "C&ontact Support...", "-", "&About..."},
    };
    const QList<QAction*> menus = frm->menuBar()->actions();
    ASSERT_EQ(menus.size(), int(std::size(expected)));
    for (int i = 0; i < menus.size(); ++i)
        EXPECT_EQ(joined(QStringList(menus[i]->text()) + items(menus[i]->menu())),
                  joined(expected[i]));

    TMainActions& am = *frm->Actions();
    EXPECT_EQ(
        joined(items(am.pmImageViewer)),
        joined({"C&ut", "&Copy", "&Paste", "-", "Add to the album \"Trip\"", "&Delete...",
                "&Rename...", "-", "&View and Edit...", "Ed&it with External Editor...",
                "&Properties...",
                "&Filters>[&Lighten|&Darken|&More Contrast|L&ess Contrast|&Soften|"
                "S&harpen|-|&Blur|&Gray Scale|&Auto Levels|-]",
                "S&et as Wallpaper", "-", "&Select All", "I&nvert Selection", "C&lear Selection"}));
    EXPECT_EQ(am.pmImageViewer->defaultAction(), action(actViewEditImage));
    EXPECT_EQ(
        joined(items(am.pmSearchList)),
        joined({"Find Picture", "-", "&Copy", "&Select All", "I&nvert Selection",
                "C&lear Selection", "-", "Create Album From Search...", "Clear Search Results"}));
    EXPECT_EQ(am.pmSearchList->defaultAction(), action(actFindPicture));
    EXPECT_EQ(joined(items(am.pmAlbumList)),
              joined({"&Create as Web Page...", "&Send by E-mail...", "&Burn on CD...", "-",
                      "Se&arch Pictures...", "&Edit Description...", "-", "&Delete Album"}));
    EXPECT_EQ(am.pmBrowser->actions(), QList<QAction*>({action(actNewAlbumFromFolder)}));

    // Toolbar: buttons 31 x 30 with the seven images, separators between the groups.
    QStringList toolbar;
    for (QAction* a : control<QToolBar>(frm, "tbMain")->actions()) {
        toolbar << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
        if (a->isSeparator()) continue;
        auto* button =
            qobject_cast<QToolButton*>(control<QToolBar>(frm, "tbMain")->widgetForAction(a));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->size(), QSize(31, 30));
        EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
    }
    EXPECT_EQ(toolbar,
              QStringList({"Delete...", "Rename...", "View and Edit...", "-", "New Photo Album",
                           "Delete Album", "-", "Create as Web Page...", "Send by E-mail..."}));
    const struct {
        Id id;
        const char* hint;
        const char* category;
        int image;
    } spots[] = {
        {actExit, "Exit", "catFile", -1},
        {actNewPhotoAlbum, "New Photo Album", "catFile", 3},
        {actDeleteAlbum, "Delete Album", "catAlbum", 4},
        {actSendByEmail, "Send by E-mail...", "catAlbum", 6},
        {actSmallThumbs, "Small (32x32)", "catViewThumbSize", -1},
        {actFindPicture, "Find Picture", "", -1},
        {actNewAlbumFromFolder, "Create Album from this Folder...", "", -1},
        {actClearSearchResults, "Clear Search Results", "catSearch", -1},
    };
    for (const auto& s : spots) {
        EXPECT_EQ(action(s.id)->toolTip(), QString::fromUtf8(s.hint)) << Name(s.id);
        EXPECT_EQ(am.Category(s.id), QString::fromUtf8(s.category)) << Name(s.id);
        EXPECT_EQ(am.ImageIndex(s.id), s.image) << Name(s.id);
    }
    // Tab order: the panes from the upper left to the lower right.
    const QList<QWidget*> panes = {
        control<TAlbumList>(frm, "FAlbumList"),        control<QTreeView>(frm, "stvBrowser"),
        control<QLineEdit>(frm, "edtSearchMask"),      control<QPushButton>(frm, "btnGo"),
        control<TSearchList>(frm, "FSearchList"),      viewer(),
        control<TImageExplorer>(frm, "FImageExplorer")};
    QList<QWidget*> tabbed;
    for (QWidget* w = control<TAlbumList>(frm, "FAlbumList"); tabbed.size() < panes.size();
         w = w->nextInFocusChain())
        if (panes.contains(w) && !tabbed.contains(w)) tabbed << w;
    EXPECT_EQ(tabbed, panes);
    EXPECT_EQ(action(actSearchAlbums)->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_FALSE(action(actResizeAndRotate)->isVisible());
}

// The desktop's keys reach their commands from a focused list; Delete is the lists' own key
// (pictures in a picture list, the album in the album list), shown by the menu item.
TEST_F(MainCommands, StandardKeysRunTheirCommands) {
    album(QStringLiteral("Trip"), 2);
    start();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    focus(viewer());
    select(viewer(), {0});
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    const struct {
        const char* action;
        QKeySequence key;
    } cases[] = {
        {"actNewPhotoAlbum", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"actImportPhotoAlbum", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"actRenameImage", QKeySequence(Qt::Key_F2)},
        {"actSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"actCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"actCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"actPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"actSearchAlbums", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"actHelpContents", QKeySequence(Qt::Key_F1)},
        {"actRefresh", QKeySequence(Qt::Key_F5)},
        {"actExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    idle();
    for (const auto& c : cases) {
        auto* a = frm->findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(a, nullptr) << c.action;
        ASSERT_TRUE(a->isEnabled()) << c.action;
        // Only the key is under test: the command itself (a dialog, the end) is not run.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QSignalSpy triggered(a, &QAction::triggered);
        QTest::keySequence(viewer(), c.key);
        EXPECT_EQ(triggered.count(), 1) << c.action;
    }
    QAction* del = frm->findChild<QAction*>(QStringLiteral("actDeleteImage"));
    EXPECT_EQ(del->shortcut(), QKeySequence(QKeySequence::Delete));
    QSignalSpy deleted(del, &QAction::triggered);
    QTest::keyClick(control<QTreeView>(frm, "stvBrowser"), Qt::Key_Delete);
    EXPECT_EQ(deleted.count(), 0) << "Delete in the folder tree deletes nothing";
}

// With no album to show, the folder tree has the focus at start.
TEST_F(MainCommands, FolderTreeIsFocusedWithoutAlbums) {
    start();
    EXPECT_EQ(frm->focusWidget(), control<QTreeView>(frm, "stvBrowser"));
}

// The rule as the window feeds it: focus, selections, the clipboard and the album list.
TEST_F(MainCommands, EnableRuleFollowsTheWindow) {
    album(QStringLiteral("A"), 2);
    album(QStringLiteral("B"), 0);
    album(QStringLiteral("C"), 1);
    start();
    folder(5);

    // Three pictures of the folder selected.
    focus(control<TImageExplorer>(frm, "FImageExplorer"));
    select(control<TImageExplorer>(frm, "FImageExplorer"), {0, 2, 4});
    EXPECT_TRUE(enabled(actDeleteImage));
    EXPECT_FALSE(enabled(actRenameImage));
    EXPECT_FALSE(enabled(actCopy));
    EXPECT_TRUE(enabled(actAddToAlbum)) << "album A is shown";
    EXPECT_TRUE(action(actAddToAlbum)->isVisible());
    EXPECT_EQ(action(actAddToAlbum)->text(), QStringLiteral("Add to the album \"A\""));

    // The album viewer list without a selection: no filters, Paste with a bitmap.
    focus(viewer());
    viewer()->clearSelection();
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_FALSE(enabled(actPaste));
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(bitmap);
    EXPECT_TRUE(enabled(actPaste));
    EXPECT_FALSE(enabled(actLighten));
    EXPECT_FALSE(enabled(actProperties));
    select(viewer(), {1});
    EXPECT_TRUE(enabled(actGrayScale));
    EXPECT_TRUE(enabled(actAutoLevels));
    EXPECT_TRUE(enabled(actProperties));

    // The focus goes to the menu bar while the keyboard works the menus: the list still counts.
    frm->menuBar()->setFocus();
    EXPECT_TRUE(enabled(actCut));
    EXPECT_TRUE(enabled(actProperties)) << "only for the album viewer list";

    // Album navigation: none selected, Next selects the first; at the last it is disabled.
    control<TAlbumList>(frm, "FAlbumList")->clearSelection();
    EXPECT_TRUE(enabled(actViewNextAlbum));
    EXPECT_FALSE(action(actAddToAlbum)->isVisible());
    EXPECT_FALSE(enabled(actViewPreviousAlbum));
    EXPECT_FALSE(enabled(actExportPhotoAlbum));
    run(actViewNextAlbum);
    EXPECT_EQ(control<TAlbumList>(frm, "FAlbumList")->SelectedAlbum()->Title(),
              QStringLiteral("A"));
    run(actViewNextAlbum);
    run(actViewNextAlbum);
    EXPECT_EQ(control<TAlbumList>(frm, "FAlbumList")->SelectedAlbum()->Title(),
              QStringLiteral("C"));
    EXPECT_FALSE(enabled(actViewNextAlbum));
    EXPECT_TRUE(enabled(actViewPreviousAlbum));
    run(actViewPreviousAlbum);
    EXPECT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("B"));
    EXPECT_FALSE(enabled(actCreateAsWebPage)) << "album B has no pictures";
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainCommands, DeleteAlbumAsksOnceOrTwice) {
    // No Trash (the data folder that would hold the home Trash is a file): the album is deleted for
    // good.
    const test::ScopedEnvironment noTrash(
        "XDG_DATA_HOME",
        test::writeFile(test::makeTempDir(QStringLiteral("no-data")) + QStringLiteral("/data"),
                        "a file, not a folder")
            .toUtf8());
    const struct {
        int pictures;
        QList<TMsgResult> answers;
        int questions;
        bool deleted;
    } cases[] = {
        {0, {TMsgResult::mrYes}, 1, true},
        {0, {TMsgResult::mrNo}, 1, false},
        {5, {TMsgResult::mrYes, TMsgResult::mrYes}, 2, true},
        {5, {TMsgResult::mrYes, TMsgResult::mrNo}, 2, false},
        {5, {TMsgResult::mrNo}, 1, false},
    };
    for (const auto& c : cases) {
        QDir(root).removeRecursively();
        album(QStringLiteral("Trip"), c.pictures);
        start();
        boxes.clear();
        for (TMsgResult a : c.answers)
            boxes.answer(a);
        focus(control<TAlbumList>(frm, "FAlbumList"));
        QTest::keyClick(control<TAlbumList>(frm, "FAlbumList"), Qt::Key_Delete);
        const QStringList texts = boxes.texts();
        ASSERT_EQ(texts.size(), c.questions) << texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(texts[0], QStringLiteral("This will remove the album \"Trip\". Proceed?"));
        EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkWarningQuestion);
        if (c.questions == 2) {
            EXPECT_EQ(texts[1], QStringLiteral("Album \"Trip\" has 5 picture(s). If you delete the "
                                               "album, the pictures will be deleted, as well. "
                                               "Proceed?"));
        }
        EXPECT_EQ(QDir(root + QStringLiteral("Trip")).exists(), !c.deleted);
        EXPECT_EQ(frm->Albums()->Count(), c.deleted ? 0 : 1);
        EXPECT_EQ(frm->CurrentAlbum() == nullptr, c.deleted);
        frm.reset();
    }
}

TEST_F(MainCommands, DeletedAlbumGoesToTheTrashAndOpensWhenRestored) {
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/";
    album(QStringLiteral("Trip"), 5);
    start();
    boxes.answer(TMsgResult::mrYes);
    boxes.answer(TMsgResult::mrYes);
    focus(control<TAlbumList>(frm, "FAlbumList"));
    QTest::keyClick(control<TAlbumList>(frm, "FAlbumList"), Qt::Key_Delete);
    EXPECT_EQ(
        boxes.texts(),
        (QStringList{QStringLiteral("This will move the album \"Trip\" to the Trash. Proceed?"),
                     QStringLiteral("Album \"Trip\" has 5 picture(s). If you delete the "
                                    "album, the pictures will be moved to the Trash, as "
                                    "well. Proceed?")}));
    EXPECT_EQ(frm->Albums()->Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Trip")));
    ASSERT_TRUE(QFileInfo(trash + "files/Trip").isDir());
    frm.reset();

    // Taken back from the Trash into the albums root, as a file manager restores it.
    ASSERT_TRUE(QDir().rename(trash + "files/Trip", root + QStringLiteral("Trip")));
    QFile::remove(trash + "info/Trip.trashinfo");
    start();
    ASSERT_EQ(frm->Albums()->Count(), 1);
    TAlbum* restored = frm->Albums()->FindByTitle(QStringLiteral("Trip"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Images().Count(), 5);
    for (int i = 0; i < restored->Images().Count(); ++i)
        EXPECT_TRUE(QFileInfo::exists(restored->Images().Items(i)->FileName()));
}

TEST_F(MainCommands, DraggingInsideTheAlbumReorders) {
    const struct {
        QList<int> selected;
        int target;
        QStringList order;
        QList<int> selectedAfter;
    } cases[] = {
        {{1, 2}, 4, {"0", "3", "4", "1", "2"}, {3, 4}},
        {{3, 4}, 0, {"3", "4", "0", "1", "2"}, {0, 1}},
        // From both sides of the target: the two keep their order.
        {{0, 4}, 2, {"1", "2", "0", "4", "3"}, {2, 3}},
        {{0, 2, 4}, 3, {"1", "3", "0", "2", "4"}, {2, 3, 4}},
        {{1, 2}, 2, {"0", "1", "2", "3", "4"}, {1, 2}}, // onto a selected picture: nothing
    };
    album(QStringLiteral("Trip"), 5);
    start();
    for (const auto& c : cases) {
        // Back to 0..4 for each case.
        TPictures& p = frm->CurrentAlbum()->Images();
        for (int i = 0; i < 5; ++i)
            for (int j = i; j < 5; ++j)
                if (p.Items(j)->Caption() == QString::number(i)) drops().MovePictureEntry(j, i);
        ASSERT_EQ(captions(p), QStringList({"0", "1", "2", "3", "4"}));

        select(viewer(), c.selected);
        const QPoint drop = viewer()->visualRect(viewer()->model()->index(c.target, 0)).center();
        ASSERT_TRUE(drops().AlbumViewerDragOver(viewer()));
        drops().AlbumViewerDragDrop(viewer(), drop);
        EXPECT_EQ(captions(p), c.order);
        EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), c.order) << "the album file";
        QStringList entries;
        for (int i = 0; i < viewer()->ItemCount(); ++i)
            entries << viewer()->Model()->Caption(i);
        EXPECT_EQ(entries, c.order) << "entry i shows picture i";
        EXPECT_EQ(viewer()->SelectedIndexes(), c.selectedAfter);
    }
}

// A reorder whose album file cannot be written: the error reaches the command, the pictures and
// their entries stay in the order the file holds.
TEST_F(MainCommands, ReorderThatCannotBeWrittenKeepsTheOrderOnDisk) {
    album(QStringLiteral("Trip"), 4);
    start();
    const QStringList order{"0", "1", "2", "3"};
    blockAlbumFile(QStringLiteral("Trip"), true);
    select(viewer(), {0, 1});
    const QPoint drop = viewer()->visualRect(viewer()->model()->index(3, 0)).center();
    EXPECT_THROW(drops().AlbumViewerDragDrop(viewer(), drop), Exception);
    EXPECT_EQ(captions(frm->CurrentAlbum()->Images()), order);
    EXPECT_EQ(entries(), order);
    blockAlbumFile(QStringLiteral("Trip"), false);
    EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), order);

    // Writable again, the same drag reorders.
    select(viewer(), {0, 1});
    drops().AlbumViewerDragDrop(viewer(), drop);
    EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), QStringList({"2", "3", "0", "1"}));
}

// Deleting from an album whose file cannot be written: entry i still shows picture i, so the
// next delete removes the picture the user picks.
TEST_F(MainCommands, FailedAlbumWriteKeepsListAndAlbumInStep) {
    album(QStringLiteral("Trip"), 6);
    start();
    // Both rounds use the same album: the first starts with 6 pictures and ends with 4, the second
    // goes from 4 to 2.
    for (const QList<int>& rows : {QList<int>{1}, QList<int>{1, 2}}) {
        SCOPED_TRACE(rows.size());
        const int before = viewer()->ItemCount();
        blockAlbumFile(QStringLiteral("Trip"), true);
        focus(viewer());
        select(viewer(), rows);
        // The one Yes covers the delete question, whether one or two pictures are selected.
        boxes.answer(TMsgResult::mrYes);
        run(actDeleteImage);
        EXPECT_EQ(entries(), captions(frm->CurrentAlbum()->Images()));
        // The picture leaves the list although the file could not be written: 6 becomes 5 in the
        // first round. In the second, two are selected but only one goes, so 4 becomes 3.
        EXPECT_EQ(viewer()->ItemCount(), before - 1) << "stops at the first failure";
        EXPECT_FALSE(boxes.texts().isEmpty()) << "the failure is shown";
        boxes.clear();
        blockAlbumFile(QStringLiteral("Trip"), false);

        // Remembered by caption, because after the delete another picture sits at index 1.
        const QString picked = entries().at(1);
        select(viewer(), {1});
        boxes.answer(TMsgResult::mrYes);
        run(actDeleteImage);
        EXPECT_FALSE(entries().contains(picked));
        EXPECT_FALSE(storedCaptions(QStringLiteral("Trip")).contains(picked));
        // The write that succeeds stores the whole current list, so the picture removed during the
        // failed write is gone from the file as well.
        EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), entries());
    }
}

TEST_F(MainCommands, DroppingPicturesIntoAlbums) {
    album(QStringLiteral("A"), 1);
    album(QStringLiteral("B"), 0);
    start();
    folder(3);
    select(control<TImageExplorer>(frm, "FImageExplorer"), {0, 2});

    // Onto album B in the album list: accepted only over an album entry.
    const QModelIndex b = control<TAlbumList>(frm, "FAlbumList")->model()->index(1, 0);
    const QPoint overB = control<TAlbumList>(frm, "FAlbumList")->visualRect(b).center();
    EXPECT_TRUE(drops().AlbumListDragOver(control<TImageExplorer>(frm, "FImageExplorer"), overB));
    EXPECT_FALSE(
        drops().AlbumListDragOver(control<TImageExplorer>(frm, "FImageExplorer"), QPoint(5, 1000)));
    EXPECT_FALSE(drops().AlbumListDragOver(control<TAlbumList>(frm, "FAlbumList"), overB))
        << "not a picture list";
    drops().AlbumListDragDrop(control<TImageExplorer>(frm, "FImageExplorer"), overB);
    auto shownName = [&](int entry) {
        return QFileInfo(control<TImageExplorer>(frm, "FImageExplorer")->Picture(entry)->FileName())
            .completeBaseName();
    };
    EXPECT_EQ(storedCaptions(QStringLiteral("B")), QStringList({shownName(0), shownName(2)}));

    // Onto the album viewer: into the album shown (A).
    ASSERT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("A"));
    EXPECT_TRUE(drops().AlbumViewerDragOver(control<TImageExplorer>(frm, "FImageExplorer")));
    EXPECT_FALSE(drops().AlbumViewerDragOver(control<TAlbumList>(frm, "FAlbumList")));
    select(control<TImageExplorer>(frm, "FImageExplorer"), {1});
    drops().AlbumViewerDragDrop(control<TImageExplorer>(frm, "FImageExplorer"), QPoint(1, 1));
    EXPECT_EQ(storedCaptions(QStringLiteral("A")), QStringList({"0", shownName(1)}));
    EXPECT_EQ(viewer()->ItemCount(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

namespace {

// A drag of Urls from another program (no source inside this one) over Target's viewport at Pos:
// whether the move was accepted, and the drop when it was.
bool dragFromOutside(QAbstractItemView* Target, const QList<QUrl>& Urls, QPoint Pos) {
    QMimeData data;
    data.setUrls(Urls);
    // An item view takes its drag events through the viewport, so they are sent there and not to
    // the view itself.
    QWidget* port = Target->viewport();
    QDragEnterEvent enter(Pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(port, &enter);
    QDragMoveEvent move(Pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(port, &move);
    // As in a real drag, there is no drop when the last move was refused. The acceptance of the
    // enter event is not looked at, because the answer depends on the position.
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(Pos), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(port, &drop);
    // Both actions are offered and copy must be chosen: after a move, the other program could
    // remove its own files.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    QCoreApplication::processEvents(); // the drop runs once the drag has ended
    return true;
}

} // namespace

TEST_F(MainCommands, FilesFromAFileManagerDropIntoAlbumsAndThumbnailsDragOutAsFiles) {
    album(QStringLiteral("A"), 1);
    album(QStringLiteral("B"), 0);
    start();
    const QString dir = test::makeTempDir(QStringLiteral("desktop"));
    picture(dir + "/beach.jpg");
    picture(dir + "/Day 2/IMG_10.png");
    picture(dir + "/Day 2/IMG_9.png");
    test::writeFile(dir + "/notes.txt", "not a picture");
    const auto url = [&](const char* name) { return QUrl::fromLocalFile(dir + "/" + name); };

    auto* albums = control<TAlbumList>(frm, "FAlbumList");
    const QPoint overB = albums->visualRect(albums->model()->index(1, 0)).center();
    // Nothing for an album: refused while dragging, as is a place without an album.
    EXPECT_FALSE(
        dragFromOutside(albums, {url("notes.txt"), QUrl("https://example.org/a.jpg")}, overB));
    EXPECT_FALSE(dragFromOutside(albums, {url("beach.jpg")}, QPoint(5, 1000)));
    EXPECT_EQ(storedCaptions(QStringLiteral("B")), QStringList());

    // Pictures and a folder onto album B; the other file is named in one warning.
    ASSERT_TRUE(dragFromOutside(albums, {url("beach.jpg"), url("notes.txt"), url("Day 2")}, overB));
    EXPECT_EQ(storedCaptions(QStringLiteral("B")), (QStringList{"beach", "IMG_9", "IMG_10"}));
    EXPECT_EQ(boxes.texts(), QStringList{"Cannot copy \"" + dir + "/notes.txt\" into the album."});

    // Onto the album viewer: into the album shown.
    ASSERT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("A"));
    ASSERT_TRUE(dragFromOutside(viewer(), {url("beach.jpg")}, QPoint(5, 5)));
    EXPECT_EQ(storedCaptions(QStringLiteral("A")), (QStringList{"0", "beach"}));
    EXPECT_EQ(viewer()->ItemCount(), 2);

    // Thumbnails dragged out carry their files' addresses for other programs.
    std::unique_ptr<QMimeData> out(viewer()->model()->mimeData({viewer()->model()->index(1, 0)}));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->urls(), QList<QUrl>{QUrl::fromLocalFile(viewer()->Picture(1)->FileName())});
}

TEST_F(MainCommands, ClipboardCommands) {
    album(QStringLiteral("Trip"), 2);
    start();
    focus(viewer());

    // Paste: a clipboard bitmap becomes an "untitled" JPEG picture, selected at the end.
    QImage bitmap(16, 12, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(bitmap);
    run(actPaste);
    TAlbum* album = frm->CurrentAlbum();
    ASSERT_EQ(album->Images().Count(), 3);
    auto* pasted = static_cast<TAlbumImage*>(album->Images().Items(2));
    EXPECT_EQ(pasted->Caption(), QStringLiteral("untitled"));
    EXPECT_TRUE(pasted->GetImageFileName().endsWith(QLatin1String(".jpg")));
    EXPECT_EQ(QImage(pasted->FileName()).size(), QSize(16, 12));
    EXPECT_EQ(viewer()->SelectedIndexes(), QList<int>({2}));
    EXPECT_TRUE(QDir(GetTempFolder()).entryList({QStringLiteral("$$$*")}).isEmpty())
        << "temporary files are removed";

    // Copy puts the selected picture on the clipboard, as pixels and as the file that file
    // managers paste.
    select(viewer(), {0});
    QGuiApplication::clipboard()->clear();
    run(actCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(40, 30));
    const QUrl file = QUrl::fromLocalFile(album->Images().Items(0)->FileName());
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->urls(), QList<QUrl>({file}));
    EXPECT_EQ(copied->data(QStringLiteral("x-special/gnome-copied-files")),
              "copy\n" + file.toEncoded());

    // Cut: copied, then removed from the album without a question; no file names on the
    // clipboard, as the file is gone.
    select(viewer(), {1});
    const QString cutFile = album->Images().Items(1)->FileName();
    run(actCut);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(40, 30));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasUrls());
    EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), QStringList({"0", "untitled"}));
    EXPECT_FALSE(QFile::exists(cutFile));

    // A picture that cannot be read is neither copied nor deleted.
    select(viewer(), {0});
    const QString broken = album->Images().Items(0)->FileName();
    test::writeFile(broken, "not a picture");
    boxes.clear();
    run(actCut);
    EXPECT_TRUE(QFile::exists(broken));
    EXPECT_EQ(album->Images().Count(), 2);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkError);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QLatin1String("Cannot read the picture")));

    // Selection commands act on the focused list.
    run(actSelectAll);
    EXPECT_EQ(viewer()->SelectedIndexes(), QList<int>({0, 1}));
    select(viewer(), {1});
    run(actInvertSelection);
    EXPECT_EQ(viewer()->SelectedIndexes(), QList<int>({0}));
    run(actClearSelection);
    EXPECT_TRUE(viewer()->SelectedIndexes().isEmpty());
}

TEST_F(MainCommands, RenameViewPropertiesAndWallpaper) {
    album(QStringLiteral("Trip"), 2);
    start();
    focus(viewer());
    select(viewer(), {1});

    run(actRenameImage);
    // The rename happens in the list itself, so the editor is looked up among the list's children.
    auto* editor = viewer()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    // Escape closes the editor without a new caption, and the focus then goes back to the list for
    // the commands that follow.
    QTest::keyClick(editor, Qt::Key_Escape);
    focus(viewer());

    // View and Edit opens the viewer on the album's entry; double click does the same.
    QList<int> viewed;
    // Replaces the function that opens the viewer, so no viewer window appears. It records the
    // index, or -1 if some other list asks.
    const TPictureList::ViewerOpener previous = TPictureList::SetViewerOpener(
        [&](TPictureList* list, int index) { viewed << (list == viewer() ? index : -1); });
    run(actViewEditImage);
    const QRect entry = viewer()->visualRect(viewer()->model()->index(1, 0));
    // The double click is sent as Qt delivers one, with a press and release before it. A single
    // click must not open the viewer, so two recorded calls in all are right: the command and the
    // double click.
    QTest::mousePress(viewer()->viewport(), Qt::LeftButton, {}, entry.center());
    QTest::mouseRelease(viewer()->viewport(), Qt::LeftButton, {}, entry.center());
    QTest::mouseDClick(viewer()->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_EQ(viewed, QList<int>({1, 1}));
    // The recording function refers to the local viewed, so it must not stay installed after this
    // test.
    TPictureList::SetViewerOpener(previous);

    // Properties of the picture, and of the album.
    focus(viewer());
    // Selects picture 0 instead of 1, so the title seen in the dialog shows that the new selection
    // is used.
    select(viewer(), {0});
    QString shown;
    // Registered before run(), which waits for the dialog; reject() closes it without applying
    // anything.
    test::onModal<TfrmAlbumImageProperties>([&](TfrmAlbumImageProperties* d) {
        shown = d->edtTitle->text();
        d->reject();
    });
    run(actProperties);
    EXPECT_EQ(shown, QStringLiteral("0"));
    test::onModal<TfrmAlbumProperties>([&](TfrmAlbumProperties* d) {
        shown = d->edtTitle->text();
        d->reject();
    });
    run(actEditDescription);
    EXPECT_EQ(shown, QStringLiteral("Trip"));

    // Wallpaper: the picture as a bitmap in the temporary folder.
    run(actSetAsWallpaper);
    // The bitmap has the 40 x 30 size of the album's picture, so it was not scaled to the screen.
    EXPECT_EQ(QImage(GetTempFolder() + QStringLiteral("wallpaper.bmp")).size(), QSize(40, 30));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

// Refresh (F5) reads again what is shown after its files changed on disk: the folder's listing
// (one picture removed, one added) and the album's pictures (one rewritten); the selection stays
// on the pictures that are still there, in both lists.
TEST_F(MainCommands, RefreshReadsTheFolderAndTheAlbumAgain) {
    album(QStringLiteral("Trip"), 2);
    start();
    const QString dir = folder(3);
    auto* explorer = control<TImageExplorer>(frm, "FImageExplorer");
    auto names = [&](const QList<int>& rows) {
        QStringList out;
        for (int row : rows)
            out << QFileInfo(explorer->Picture(row)->FileName()).fileName();
        out.sort();
        return out;
    };
    auto rowOf = [&](const QString& name) {
        for (int i = 0; i < explorer->ItemCount(); ++i)
            if (names({i}) == QStringList{name}) return i;
        return -1;
    };
    select(explorer, {rowOf(QStringLiteral("f1.png")), rowOf(QStringLiteral("f2.png"))});
    explorer->selectionModel()->setCurrentIndex(
        explorer->model()->index(rowOf(QStringLiteral("f2.png")), 0),
        QItemSelectionModel::NoUpdate);
    QFile::remove(dir + QStringLiteral("/f1.png"));
    picture(dir + QStringLiteral("/f9.png"));

    // The album's first picture is decoded, then its file is rewritten in another colour (a
    // later time, so that no cached thumbnail of the old file answers).
    TPictureItem* first = viewer()->Picture(0);
    ASSERT_NE(first, nullptr);
    auto centre = [first] {
        const QImage thumb = first->GetThumbnail();
        return thumb.pixel(thumb.width() / 2, thumb.height() / 2) & 0xFFFFFF;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->GetThumbnail(), first->Loaded(); }, 5000));
    ASSERT_NE(centre(), qRgb(0, 0, 255) & 0xFFFFFF);
    picture(first->FileName(), Qt::blue);
    QFile file(first->FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                 QFileDevice::FileModificationTime));
    file.close();
    select(viewer(), {1});

    run(actRefresh);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return explorer->ItemCount() == 3 && rowOf(QStringLiteral("f9.png")) >= 0 &&
                   rowOf(QStringLiteral("f1.png")) < 0;
        },
        5000))
        << "the folder is listed anew";
    EXPECT_EQ(names(explorer->SelectedIndexes()), QStringList{QStringLiteral("f2.png")});
    EXPECT_EQ(explorer->currentIndex().row(), rowOf(QStringLiteral("f2.png")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return first->Loaded() && centre() == (qRgb(0, 0, 255) & 0xFFFFFF); }, 5000))
        << "the album's picture is decoded again";
    EXPECT_EQ(viewer()->Picture(0), first) << "the album's entries stay";
    EXPECT_EQ(viewer()->SelectedIndexes(), QList<int>{1});
}

TEST_F(MainCommands, ExternalEditorRunsAndIsWaitedFor) {
    start();
    const QString dir = test::makeTempDir(QStringLiteral("my pictures"));
    const QString file = picture(dir + QStringLiteral("/a b.jpg"));
    const QString args = dir + QStringLiteral("/args.txt");
    // Each argument on its own line; the marker shows the wait lasted until the end.
    useEditor(editor("for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + args.toUtf8() +
                     "'; done\nsleep 0.3\necho done >> '" + args.toUtf8() + "'"));
    // The call returns while the editor runs; the window takes input again, and the end is
    // told, once it has ended.
    bool ended = false;
    EXPECT_TRUE(quillo::LaunchEditor(file, frm.get(), [&] { ended = true; }));
    EXPECT_FALSE(frm->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
    EXPECT_EQ(QString::fromUtf8(test::readFile(args)), file + QStringLiteral("\ndone\n"));
    EXPECT_TRUE(frm->isEnabled());

    useEditor(dir + QStringLiteral("/no such editor"));
    EXPECT_FALSE(quillo::LaunchEditor(file, frm.get()));
}

TEST_F(MainCommands, ExternalEditOfAnAlbumPicture) {
    album(QStringLiteral("Trip"), 3);
    start();
    focus(viewer());
    TPictures& p = frm->CurrentAlbum()->Images();

    // An editor that changes the picture: it stays, and reloads.
    useEditor(editor("cp '" +
                     picture(test::makeTempDir() + QStringLiteral("/red.png"), Qt::red).toUtf8() +
                     "' \"$1\""));
    select(viewer(), {0});
    run(actEditImage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->isEnabled(); }, 20000)); // the editor ended
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(QImage(p.Items(0)->FileName()).pixelColor(0, 0), QColor(Qt::red));

    // An editor that deletes the file: the picture leaves the album without a question.
    useEditor(editor("rm -f -- \"$1\""));
    select(viewer(), {1});
    run(actEditImage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->isEnabled(); }, 20000));
    EXPECT_EQ(captions(p), QStringList({"0", "2"}));
    EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), QStringList({"0", "2"}));
    EXPECT_EQ(viewer()->ItemCount(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(MainCommands, ExportAndImportThroughTheCommands) {
    album(QStringLiteral("Trip"), 2);
    start();
    const QString dir = test::makeTempDir(QStringLiteral("archives"));

    // The archive is written and read by a job beside the window: the command returns at
    // once, and the outcome comes from the event loop once the job has ended.
    const auto settle = [] {
        BackgroundJobs::pool(JobKind::Waiting).waitForDone();
        QCoreApplication::sendPostedEvents();
    };
    // Export: the album's name is proposed; ".alb" is added to a name without extension.
    frm->ExportName = dir + QStringLiteral("/trip copy");
    run(actExportPhotoAlbum);
    EXPECT_EQ(frm->Proposed, QStringLiteral("Trip"));
    const QString archive = dir + QStringLiteral("/trip copy.alb");
    settle();
    ASSERT_TRUE(QFile::exists(archive));
    const QByteArray written = test::readFile(archive);

    // Exporting onto it again asks; No leaves the file as it is.
    test::writeFile(archive, "old");
    boxes.answer(TMsgResult::mrNo);
    run(actExportPhotoAlbum);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
              QStringLiteral("File \"%1\" already exists. Continue and overwrite the file?")
                  .arg(archive));
    EXPECT_EQ(test::readFile(archive), QByteArray("old"));
    boxes.answer(TMsgResult::mrYes);
    run(actExportPhotoAlbum);
    settle();
    EXPECT_EQ(test::readFile(archive).size(), written.size());

    // Import while the album exists: the error goes to an error box.
    boxes.clear();
    frm->ImportName = archive;
    run(actImportPhotoAlbum);
    settle();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkError);
    EXPECT_TRUE(boxes.texts()[0].contains(QLatin1String("already exists. Cannot import.")));

    // Without the album: it comes back, shown and selected.
    boxes.answer(TMsgResult::mrYes);
    boxes.answer(TMsgResult::mrYes);
    run(actDeleteAlbum);
    ASSERT_EQ(frm->Albums()->Count(), 0);
    boxes.clear();
    run(actImportPhotoAlbum);
    EXPECT_EQ(frm->Albums()->Count(), 0) << "joins the collection when the job has ended";
    settle();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(control<TAlbumList>(frm, "FAlbumList")->SelectedAlbum());
    EXPECT_EQ(control<TAlbumList>(frm, "FAlbumList")->SelectedAlbum()->Title(),
              QStringLiteral("Trip"));
    EXPECT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("Trip"));
    EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), QStringList({"0", "1"}));

    // A cancelled dialog does nothing.
    frm->ExportName.clear();
    frm->ImportName.clear();
    boxes.clear();
    run(actExportPhotoAlbum);
    run(actImportPhotoAlbum);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(MainCommands, HelpAndWebAddresses) {
    start();
    QStringList opened;
    // Addresses are collected in opened instead of going to a browser.
    const OpenWebAddressHook previous =
        SetOpenWebAddressHook([&](const QString& url) { opened << url; });

    // A new folder without help pages, so the help file is missing at first. The slash at the end
    // is needed because paths are made by appending to AppFolder.
    AppFolder = test::makeTempDir(QStringLiteral("program")) + QLatin1Char('/');
    run(actHelpContents);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkError);
    EXPECT_EQ(boxes.texts()[0],
              QStringLiteral("Cannot find the help file \"%1help/index.html\".").arg(AppFolder));

    // With the file in place, the same command now opens it.
    test::writeFile(AppFolder + QStringLiteral("help/index.html"), "<html></html>");
    run(actHelpContents);
    run(actHelpProductHomePage);
    run(actHelpCompanyHomePage);
    run(actHelpTechSupport);
    // Four addresses in the order of the commands; the failed first attempt added none. The help
    // page is a local file address, the other three are the program's constants.
    EXPECT_EQ(opened, QStringList({QUrl::fromLocalFile(AppFolder + "help/index.html").toString(),
                                   HomePageUrl, CompanyUrl, SupportUrl}));
    // The hook writes to the local list opened, so it is taken out before that list is gone.
    SetOpenWebAddressHook(previous);
}

// "Send by E-mail..." packs the album into a private folder of its own, by a job beside the UI
// thread (the command returns before the wizard opens on the archive), and removes it when the
// wizard closes without handing it on.
TEST_F(MainCommands, SendByEmailPacksAPrivateArchiveGoneWhenTheWizardCloses) {
    album(QStringLiteral("Trip"), 1);
    start();
    const QDir temp(QDir::tempPath());
    QStringList folders;
    QFile::Permissions folderMode, fileMode;
    bool closed = false;
    test::onModal<TfrmWebAlbumWizard>([&](TfrmWebAlbumWizard* w) {
        folders = temp.entryList({QStringLiteral("quillo-mail-*")}, QDir::Dirs);
        if (folders.size() == 1) {
            const QString folder = temp.filePath(folders[0]);
            folderMode = QFileInfo(folder).permissions();
            fileMode = QFileInfo(folder + QStringLiteral("/Trip.alb")).permissions();
        }
        w->reject();
        closed = true;
    });
    run(actSendByEmail);
    EXPECT_FALSE(closed) << "the wizard opens once the job has packed the archive";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return closed &&
                   temp.entryList({QStringLiteral("quillo-mail-*")}, QDir::Dirs).isEmpty();
        },
        10000));
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folderMode & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(fileMode & 0x0777, QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(temp.entryList({QStringLiteral("quillo-mail-*")}, QDir::Dirs).isEmpty());
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("Trip.alb"))));
}

// An album that cannot be packed says why in a box, opens no wizard and leaves no folder.
TEST_F(MainCommands, SendByEmailOfAnAlbumThatCannotBePackedSaysWhy) {
    album(QStringLiteral("Trip"), 1);
    start();
    ASSERT_TRUE(QDir(QDir(root).filePath(QStringLiteral("Trip"))).removeRecursively());
    bool wizard = false;
    test::onModal<TfrmWebAlbumWizard>([&](TfrmWebAlbumWizard* w) {
        wizard = true;
        w->reject();
    });
    run(actSendByEmail);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts().isEmpty(); }, 10000));
    EXPECT_TRUE(boxes.texts().constFirst().contains(QLatin1String("doesn't exist")))
        << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(wizard);
    EXPECT_TRUE(
        QDir(QDir::tempPath()).entryList({QStringLiteral("quillo-mail-*")}, QDir::Dirs).isEmpty());
}
