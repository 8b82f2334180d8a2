// SPDX-License-Identifier: GPL-3.0-or-later
// Albums made by the main window: from the folder selected in the folder tree (pictures of the
// whole tree, the album's own folder skipped) and from the search results.
#include "album/album.h"
#include "album/album_creation.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "app/frm_main.h"
#include "app/frm_new_album_wizard.h"
#include "app/main_actions.h"
#include "lists/album_list.h"
#include "lists/picture_search.h"
#include "lists/search_list.h"
#include "lists/search_parameters.h"
#include "tests/windows/main_fixture.h"
#include "tests/windows/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::MainAction;
using quillo::test::control;

namespace {

// Adds to the fixture the two steps these tests share: choosing a folder in the window's tree, and
// reading the captions of the album that is current afterwards.
struct MainCreate : test::MainWindowFixture {
    // Call it after start(), because the tree and its model are looked up by name in frm.
    void selectFolder(const QString& path) {
        control<QTreeView>(frm, "stvBrowser")
            ->setCurrentIndex(control<QFileSystemModel>(frm, "FFolderModel")->index(path));
        idle();
    }
    // With no current album the list is empty, so a comparison fails instead of dereferencing
    // null.
    QStringList currentCaptions() {
        return frm->CurrentAlbum() ? captions(frm->CurrentAlbum()->Images()) : QStringList();
    }
};

} // namespace

TEST_F(MainCreate, AlbumFromTheSelectedFolderTree) {
    const QString dir = test::makeTempDir(QStringLiteral("tree")) + QStringLiteral("/Trip pics");
    // The four files cover one case each: a picture at the top, one in a subfolder with an
    // upper-case extension, one in a hidden folder and a file that is no picture. Only the first
    // two may reach the album.
    picture(dir + QStringLiteral("/a.png"));
    picture(dir + QStringLiteral("/sub/b.JPG"));
    picture(dir + QStringLiteral("/.hidden/c.png"));
    test::writeFile(dir + QStringLiteral("/notes.txt"), "not a picture");
    start();
    selectFolder(dir);
    EXPECT_EQ(action(actNewAlbumFromFolder)->text(), QStringLiteral("Create Album from Trip pics"));

    // Refusing the question must leave the collection empty; no album was made before start(),
    // hence the count of 0.
    boxes.answer(TMsgResult::mrNo);
    run(actNewAlbumFromFolder);
    EXPECT_EQ(frm->Albums()->Count(), 0);

    // The same folder is used twice. The first round takes its name as the title, the second finds
    // that title taken and gets "Trip pics 1", while the question quotes the folder name both
    // times.
    for (const char* expected : {"Trip pics", "Trip pics 1"}) {
        // Drops the texts of the previous question, so texts() can be compared with a list of one.
        boxes.clear();
        boxes.answer(TMsgResult::mrYes);
        run(actNewAlbumFromFolder);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(
                                     "This will create a new album with all the pictures from "
                                     "the folder \"Trip pics\". Continue?")});
        ASSERT_NE(frm->CurrentAlbum(), nullptr);
        EXPECT_EQ(frm->CurrentAlbum()->Title(), QLatin1String(expected));
        EXPECT_EQ(frm->CurrentAlbum()->Description(),
                  QStringLiteral("Created by Quillo from folder %1/.").arg(dir));
        QStringList found = currentCaptions();
        // Sorted so that the check does not depend on the order in which the folders are walked.
        found.sort();
        EXPECT_EQ(found, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // The album as stored is checked too, not just the one held in memory.
        EXPECT_EQ(storedCaptions(QLatin1String(expected)).size(), 2);
    }

    // A folder name that is no album title: "Untitled Album".
    const QString spaced = test::makeTempDir(QStringLiteral("tree")) + QStringLiteral("/ spaced");
    // The folder name starts with a space, which rules it out as a title; its picture must still
    // be imported.
    picture(spaced + QStringLiteral("/x.png"));
    selectFolder(spaced);
    boxes.answer(TMsgResult::mrYes);
    run(actNewAlbumFromFolder);
    EXPECT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("Untitled Album"));
    EXPECT_EQ(currentCaptions(), QStringList{QStringLiteral("x")});
}

TEST_F(MainCreate, AlbumFromAFolderHoldingTheAlbumsRoot) {
    album(QStringLiteral("Old"), 1);
    start();
    // The documents folder holds the albums root: the other album's picture is copied, the new
    // album's own folder is not entered.
    const QString documents = QDir(root).absoluteFilePath(QStringLiteral(".."));
    // cleanPath resolves the trailing "..", so a path like /x/docs/albums/.. becomes /x/docs.
    // Without it fileName() in the title check would give ".." and not the folder's name.
    selectFolder(QDir::cleanPath(documents));
    boxes.answer(TMsgResult::mrYes);
    run(actNewAlbumFromFolder);
    ASSERT_NE(frm->CurrentAlbum(), nullptr);
    EXPECT_EQ(frm->CurrentAlbum()->Title(), QFileInfo(QDir::cleanPath(documents)).fileName());
    // Old's picture and the original it was copied from (the fixture's pictures folder).
    const QStringList found = currentCaptions();
    // Entering the new album's own folder would find the copies just made and raise this count.
    EXPECT_EQ(found.size(), 2) << found.join(QLatin1Char(' ')).toStdString();
    // The pattern is anchored at both ends: "photo1" matches, "my photo1" does not. Exactly one of
    // the two captions has that form.
    EXPECT_EQ(found.filter(QRegularExpression(QStringLiteral("^photo\\d+$"))).size(), 1);
}

TEST_F(MainCreate, AlbumFromSearchResultsAndUniqueNames) {
    album(QStringLiteral("Trip"), 3);
    // Left empty, so it occupies the default title without adding a match to the search.
    album(QStringLiteral("Search Results"), 0);
    start();
    TSearchParameters p;
    p.FText = QStringLiteral("1");
    // Fills the window's own result list directly. The single match is asserted first, so a later
    // failure points at the album creation and not at the search.
    ASSERT_EQ(RunPictureSearch(p, TSearchScope::ssAllAlbums, *frm->Albums(), nullptr,
                               *control<TSearchList>(frm, "FSearchList")),
              1);
    run(actViewSearchPanel);
    control<TSearchList>(frm, "FSearchList")->show();
    boxes.answer(TMsgResult::mrYes);
    run(actCreateAlbumFromSearch);
    ASSERT_NE(frm->CurrentAlbum(), nullptr);
    EXPECT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("Search Results 1"));
    EXPECT_EQ(frm->CurrentAlbum()->Description(),
              QStringLiteral("Created by Quillo from search results."));
    EXPECT_EQ(storedCaptions(QStringLiteral("Search Results 1")), QStringList{QStringLiteral("1")});

    // Names already taken, in any letter case, are skipped in order.
    for (const char* title : {"Untitled Album", "untitled album 1"}) {
        TAlbum* a = new TAlbum(frm->Albums()->RootPath());
        a->CreateNew(QLatin1String(title));
        frm->Albums()->Add(a);
    }
    // "Untitled Album" is taken as it stands and "Untitled Album 1" by its lower-case twin, so 2
    // is the first free number. A free name, as below, comes back without a number.
    EXPECT_EQ(UniqueAlbumName(*frm->Albums(), QStringLiteral("Untitled Album")),
              QStringLiteral("Untitled Album 2"));
    EXPECT_EQ(UniqueAlbumName(*frm->Albums(), QStringLiteral("Beach")), QStringLiteral("Beach"));
}

TEST_F(MainCreate, NewPhotoAlbumThroughTheWizard) {
    // Occupies the default title, so the wizard has to propose the next one.
    album(QStringLiteral("Untitled Album"), 0);
    const QString dir = test::makeTempDir(QStringLiteral("wizard")) + QStringLiteral("/Beach");
    picture(dir + QStringLiteral("/sand.png"));
    start();

    // Cancelled: nothing on disk, nothing in the collection.
    QString proposed;
    // Registered before the action runs, because the wizard is modal and run() returns only once
    // it is closed. The handler must therefore end by closing it; the proposed title is copied out
    // for the checks that follow.
    test::onModal<TfrmNewAlbumWizard>([&](TfrmNewAlbumWizard* w) {
        w->btnNext->click();
        proposed = w->edtTitle->text();
        w->btnCancel->click();
    });
    run(actNewPhotoAlbum);
    EXPECT_EQ(proposed, QStringLiteral("Untitled Album 1"));
    EXPECT_EQ(frm->Albums()->Count(), 1);
    // root already ends in a separator, so the title is appended directly.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Untitled Album 1")));

    test::onModal<TfrmNewAlbumWizard>([&](TfrmNewAlbumWizard* w) {
        w->btnNext->click();
        w->edtTitle->setText(QStringLiteral("Holiday"));
        // Index 2 must correspond to atHoliday, which is checked on the finished album.
        w->cbAlbumType->setCurrentIndex(2);
        w->btnNext->click();
        w->cbAddPictures->setChecked(true);
        // The cast relies on the view using the file system model itself, not a proxy. The index
        // must come from the view's own model, or the selection would not take effect.
        auto* model = static_cast<QFileSystemModel*>(control<QTreeView>(w, "stvBrowser")->model());
        control<QTreeView>(w, "stvBrowser")->setCurrentIndex(model->index(dir));
        w->btnNext->click();
        w->btnNext->click(); // Finish
    });
    run(actNewPhotoAlbum);
    ASSERT_NE(frm->CurrentAlbum(), nullptr);
    EXPECT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("Holiday"));
    EXPECT_EQ(frm->CurrentAlbum()->AlbumType(), atHoliday);
    EXPECT_EQ(storedCaptions(QStringLiteral("Holiday")), QStringList{QStringLiteral("sand")});
}
