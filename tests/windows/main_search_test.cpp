// SPDX-License-Identifier: GPL-3.0-or-later
// The searches through the real main window: the album search over the album list, the picture
// search into the "Album Search" panel, locating a result, results of a deleted album, clearing.
#include "album/album.h"
#include "album/albums.h"
#include "app/frm_main.h"
#include "app/main_actions.h"
#include "controls/hot_label.h"
#include "lists/album_list.h"
#include "lists/frm_search_albums.h"
#include "lists/frm_search_images.h"
#include "lists/search_image.h"
#include "lists/search_list.h"
#include "tests/windows/main_fixture.h"
#include "tests/windows/modal.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::MainAction;
using quillo::test::control;

namespace {

struct MainSearch : test::MainWindowFixture {
    // Runs "Search Albums..." for Text in the album titles only.
    void searchAlbums(const QString& text) {
        test::onModal<TfrmSearchAlbums>([text](TfrmSearchAlbums* dlg) {
            dlg->edtText->setText(text);
            dlg->cbDescription->setChecked(false);
            dlg->cbKeywords->setChecked(false);
            dlg->btnOk->click();
        });
        run(actSearchAlbums);
    }
    // Runs a picture search for Text in all albums, through the link of the search panel.
    void searchPictures(const QString& text) {
        test::onModal<TfrmSearchImages>([text](TfrmSearchImages* dlg) {
            dlg->edtText->setText(text);
            dlg->btnSearch->click();
            dlg->btnCancel->click();
        });
        control<THotLabel>(frm, "hlStartNewSearch")
            ->OnClick(control<THotLabel>(frm, "hlStartNewSearch"));
    }
    QString currentTitle() {
        return frm->CurrentAlbum() ? frm->CurrentAlbum()->Title() : QString();
    }
    // Albums Trip (3 pictures) and Home (2), Trip shown, and the search for "1" in all albums:
    // one result in each.
    TSearchList* tripAndHomeFound() {
        album(QStringLiteral("Trip"), 3);
        album(QStringLiteral("Home"), 2);
        start();
        control<TAlbumList>(frm, "FAlbumList")
            ->SelectAlbum(frm->Albums()->FindByTitle(QStringLiteral("Trip")));
        idle();
        searchPictures(QStringLiteral("1"));
        TSearchList* results = control<TSearchList>(frm, "FSearchList");
        EXPECT_EQ(results->ResultCount(), 2);
        return results;
    }
    int resultOf(TSearchList* results, const QString& title) {
        for (int i = 0; i < results->ResultCount(); ++i)
            if (results->Result(i)->Album() && results->Result(i)->Album()->Title() == title)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(MainSearch, AlbumSearchStartsAfterTheCurrentAlbumAndWraps) {
    // Listed by name (Beach, Lake, Sea view); the collection holds them in folder order.
    album(QStringLiteral("Sea view"), 0);
    album(QStringLiteral("Beach"), 0);
    album(QStringLiteral("Lake"), 0);
    start();
    control<TAlbumList>(frm, "FAlbumList")
        ->SelectAlbum(frm->Albums()->FindByTitle(QStringLiteral("Lake")));
    idle();

    searchAlbums(QStringLiteral("EA")); // Beach and Sea view; from Lake the next is Sea view
    EXPECT_EQ(currentTitle(), QStringLiteral("Sea view"));
    searchAlbums(QStringLiteral("ea")); // wraps to Beach
    EXPECT_EQ(currentTitle(), QStringLiteral("Beach"));
    searchAlbums(QStringLiteral("beach")); // only the current album matches: tested last
    EXPECT_EQ(currentTitle(), QStringLiteral("Beach"));
    EXPECT_TRUE(boxes.texts().isEmpty());
    searchAlbums(QStringLiteral("mountain"));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("No album matching the criteria was found.")});
    EXPECT_EQ(currentTitle(), QStringLiteral("Beach"));
}

TEST_F(MainSearch, PictureResultsAreFoundLocatedDroppedAndCleared) {
    TSearchList* results = tripAndHomeFound();
    ASSERT_EQ(results->ResultCount(), 2);
    EXPECT_TRUE(results->isVisibleTo(frm.get()));
    EXPECT_TRUE(results->GetInfoTip(0).startsWith(QStringLiteral("Album: ")));

    // "Find Picture" on Home's result shows Home with that picture selected.
    const int home = results->Result(0)->Album()->Title() == QStringLiteral("Home") ? 0 : 1;
    results->setCurrentIndex(results->model()->index(home, 0));
    run(actFindPicture);
    EXPECT_EQ(currentTitle(), QStringLiteral("Home"));
    EXPECT_EQ(viewer()->ItemIndex(), 1);
    EXPECT_EQ(viewer()->SelectedIndexes(), QList<int>{1});

    // Deleting Home drops its result; "Clear Search Results" drops the rest.
    boxes.answer(TMsgResult::mrYes);
    boxes.answer(TMsgResult::mrYes);
    focus(control<TAlbumList>(frm, "FAlbumList"));
    QTest::keyClick(control<TAlbumList>(frm, "FAlbumList"), Qt::Key_Delete);
    idle();
    ASSERT_EQ(frm->Albums()->Count(), 1);
    ASSERT_EQ(results->ResultCount(), 1);
    EXPECT_EQ(results->ItemCount(), 1);
    EXPECT_EQ(results->Result(0)->Album()->Title(), QStringLiteral("Trip"));
    run(actClearSearchResults);
    EXPECT_EQ(results->ResultCount(), 0);
    EXPECT_EQ(results->ItemCount(), 0);

    // A search that finds nothing leaves the results list hidden.
    control<TAlbumList>(frm, "FAlbumList")
        ->SelectAlbum(frm->Albums()->FindByTitle(QStringLiteral("Trip")));
    idle();
    searchPictures(QStringLiteral("nothing like it"));
    EXPECT_FALSE(results->isVisibleTo(frm.get()));
}

// A double click on a result locates it also after the list's pop-up menu was opened without a
// selection (which disables "Find Picture" in that menu).
TEST_F(MainSearch, DoubleClickLocatesAfterAnEmptyPopup) {
    TSearchList* results = tripAndHomeFound();
    ASSERT_EQ(results->ResultCount(), 2);

    results->clearSelection();
    emit frm->Actions()->pmSearchList->aboutToShow();
    ASSERT_FALSE(action(actFindPicture)->isEnabled());

    const int home = resultOf(results, QStringLiteral("Home"));
    const QRect entry = results->visualRect(results->model()->index(home, 0));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, entry.center());
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_EQ(currentTitle(), QStringLiteral("Home"));
    EXPECT_EQ(viewer()->SelectedIndexes(), QList<int>{1});
}

// Whatever frees an album picture of a result (the album viewer's "Cut", a delete straight on
// the album), the result goes with it, and a search within the latest results reads only
// pictures that exist.
TEST_F(MainSearch, ResultsFollowFreedAlbumPictures) {
    for (const bool byCut : {true, false}) {
        SCOPED_TRACE(byCut ? "cut" : "album");
        TSearchList* results = tripAndHomeFound();
        ASSERT_EQ(results->ResultCount(), 2);
        TAlbum* home = frm->Albums()->FindByTitle(QStringLiteral("Home"));
        if (byCut) {
            control<TAlbumList>(frm, "FAlbumList")->SelectAlbum(home);
            idle();
            focus(viewer());
            viewer()->selectionModel()->setCurrentIndex(viewer()->model()->index(1, 0),
                                                        QItemSelectionModel::ClearAndSelect);
            run(actCut);
        } else {
            home->Images().Delete(1);
        }
        idle();
        ASSERT_EQ(home->Images().Count(), 1);
        EXPECT_EQ(results->ResultCount(), 1);
        EXPECT_EQ(results->ItemCount(), 1);
        EXPECT_EQ(resultOf(results, QStringLiteral("Trip")), 0);

        test::onModal<TfrmSearchImages>([](TfrmSearchImages* dlg) {
            dlg->edtText->setText(QStringLiteral("1"));
            dlg->rbLatestSearchResults->setChecked(true);
            dlg->btnSearch->click();
            dlg->btnCancel->click();
        });
        control<THotLabel>(frm, "hlStartNewSearch")
            ->OnClick(control<THotLabel>(frm, "hlStartNewSearch"));
        EXPECT_EQ(results->ResultCount(), 1);
        frm.reset();
        QDir(root).removeRecursively();
    }
}
