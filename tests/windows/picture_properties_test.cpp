// SPDX-License-Identifier: GPL-3.0-or-later
// "Album Image Properties" on a live picture list: loading, saving, and the arrows that save
// and wrap around.
#include "app/frm_album_image_properties.h"
#include "controls/skin_button.h"
#include "lists/picture_list.h"
#include "lists/picture_list_model.h"
#include "tests/windows/album_fixture.h"
#include "tests/windows/modal.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Opens the properties dialog on a real picture list over an album on disk, and checks what
// reaches the list, the album and its file. A test first calls fill(), which builds the album and
// selects the first picture, and then run(), which queues the steps and blocks in
// ShowPictureProperties until those steps close the dialog. Saved values are read from a newly
// opened copy of the album, so that a change made in memory alone does not pass.
struct PictureDialog : ::testing::Test {
    AlbumsOnDisk disk;
    std::unique_ptr<TAlbum> album;
    // Declared after the album whose pictures it shows, so it is destroyed before them.
    TPictureList list;

    void fill(int count) {
        album = disk.album(QStringLiteral("Trip"), count);
        list.SetPictures(&album->Images());
        // Brings the rows in line with the new pictures; select() needs them to get a valid index.
        list.SyncItems();
        select(0);
    }
    void select(int index) { list.setCurrentIndex(list.Model()->index(index)); }
    // Runs the dialog; Act works in it while it is open.
    void run(const std::function<void(TfrmAlbumImageProperties*)>& act) {
        // Queued first, since the next call does not return while the dialog is open.
        onModal<TfrmAlbumImageProperties>(act);
        ShowPictureProperties(album.get(), &list);
    }
    QString storedCaption(int index) {
        return disk.reopen(album->Title())->Images().Items(index)->Caption();
    }
};

} // namespace

TEST_F(PictureDialog, LoadsTheSelectedPictureAndSavesOnOk) {
    fill(2);
    TAlbumImage* second = album->Image(1);
    second->SetPlace(QStringLiteral("Lisbon"));
    // Dates count in days, so the added 0.5 is noon. The picker shows just 15 June 2005.
    second->SetDate(EncodeDate(2005, 6, 15) + 0.5);
    second->SetDescription(QStringLiteral("First line\r\nsecond line"));
    // Done before the dialog opens, because it loads the picture selected at that moment. Index 1
    // is the picture captioned "Photo 2".
    select(1);
    run([&](TfrmAlbumImageProperties* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Album Image Properties"));
        EXPECT_EQ(f->edtTitle->text(), QStringLiteral("Photo 2"));
        EXPECT_EQ(f->lblPhotoCaption->text(), QStringLiteral("Photo 2"));
        EXPECT_EQ(f->lblAlbumName->text(), QStringLiteral("Trip"));
        EXPECT_EQ(f->lblAdded->text(), QStringLiteral("Added: ") + DateToStr(second->Added()));
        EXPECT_EQ(f->edtPlace->text(), QStringLiteral("Lisbon"));
        EXPECT_EQ(f->dtpDate->date(), QDate(2005, 6, 15));
        EXPECT_EQ(f->imgIcon->pixmap().size(), QSize(64, 64));
        EXPECT_EQ(f->imgIcon->size(), QSize(66, 66));

        // Typed as keys, so the caption label has to follow while the title is being edited.
        QTest::keyClicks(f->edtTitle, QStringLiteral("!"));
        EXPECT_EQ(f->lblPhotoCaption->text(), QStringLiteral("Photo 2!"));
        f->edtKeywords->setText(QStringLiteral("sea sand"));
        f->dtpDate->setDate(QDate(2006, 1, 2));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(TfrmAlbumImageProperties::Instance(), nullptr);
    auto stored = disk.reopen(QStringLiteral("Trip"));
    auto* p = static_cast<TAlbumImage*>(stored->Images().Items(1));
    EXPECT_EQ(p->Caption(), QStringLiteral("Photo 2!"));
    EXPECT_EQ(p->Keywords(), QStringLiteral("sea sand"));
    EXPECT_EQ(p->Place(), QStringLiteral("Lisbon"));
    // A plain text edit would return \n here; the kept \r\n shows that a description nobody edited
    // is not written back from the field.
    EXPECT_EQ(p->Description(), QStringLiteral("First line\r\nsecond line")); // untouched
    // The picker changes the day and keeps the time of day.
    EXPECT_DOUBLE_EQ(p->Date(), EncodeDate(2006, 1, 2) + 0.5);
    EXPECT_EQ(list.Model()->Caption(1), QStringLiteral("Photo 2!"));
}

TEST_F(PictureDialog, ArrowsSaveAndWrapAround) {
    fill(3);
    run([&](TfrmAlbumImageProperties* f) {
        // The first picture's left arrow goes to the last one, saving the first on the way.
        f->edtTitle->setText(QStringLiteral("Beach"));
        QTest::mouseClick(f->sbLeft, Qt::LeftButton);
        EXPECT_EQ(list.ItemIndex(), 2);
        EXPECT_EQ(list.SelectedIndexes(), QList<int>{2});
        EXPECT_EQ(f->edtTitle->text(), QStringLiteral("Photo 3"));
        EXPECT_EQ(list.Model()->Caption(0), QStringLiteral("Beach"));
        // Read from disk while the dialog is still open: the arrow itself saves, without waiting
        // for OK.
        EXPECT_EQ(storedCaption(0), QStringLiteral("Beach"));

        // The last picture's right arrow goes to the first one.
        f->edtTitle->setText(QStringLiteral("Sunset"));
        QTest::mouseClick(f->sbRight, Qt::LeftButton);
        EXPECT_EQ(list.ItemIndex(), 0);
        EXPECT_EQ(f->edtTitle->text(), QStringLiteral("Beach"));
        EXPECT_EQ(list.Model()->Caption(2), QStringLiteral("Sunset"));

        // An ordinary step from 0 to 1, without wrapping.
        QTest::mouseClick(f->sbRight, Qt::LeftButton);
        EXPECT_EQ(list.ItemIndex(), 1);
        EXPECT_EQ(f->edtTitle->text(), QStringLiteral("Photo 2"));

        // Cancel drops what was typed since the last move only.
        f->edtTitle->setText(QStringLiteral("Not kept"));
        QTest::mouseClick(f->btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(list.ItemIndex(), 1) << "the selection stays where the arrows left it";
    EXPECT_EQ(storedCaption(1), QStringLiteral("Photo 2"));
    EXPECT_EQ(storedCaption(2), QStringLiteral("Sunset"));
}

TEST_F(PictureDialog, SinglePictureArrowsSaveAndReload) {
    fill(1);
    run([&](TfrmAlbumImageProperties* f) {
        // With one picture both arrows wrap from 0 back to 0, yet each must save first. Left
        // stores "Porto", then right stores "Faro" over it.
        for (TSkinButton* arrow : {f->sbLeft, f->sbRight}) {
            f->edtPlace->setText(arrow == f->sbLeft ? QStringLiteral("Porto")
                                                    : QStringLiteral("Faro"));
            QTest::mouseClick(arrow, Qt::LeftButton);
            EXPECT_EQ(list.ItemIndex(), 0);
            EXPECT_EQ(f->edtPlace->text(), album->Image(0)->Place());
        }
        // Cancelling takes nothing back: "Faro" was already saved by the right arrow, so it is
        // what the file holds below.
        f->reject();
    });
    EXPECT_EQ(disk.reopen(QStringLiteral("Trip"))->Image(0)->Place(), QStringLiteral("Faro"));
}

TEST_F(PictureDialog, WriteErrorIsShownAndOkStillCloses) {
    fill(2);
    MessageCollector boxes;
    run([&](TfrmAlbumImageProperties* f) {
        QDir(album->AlbumPath()).removeRecursively(); // the album file can no longer be written
        f->edtTitle->setText(QStringLiteral("Gone"));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    // Stops the test here if the count is wrong, as the lines below read the first box.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkWarning);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Cannot create file")))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(TfrmAlbumImageProperties::Instance(), nullptr);
}

TEST_F(PictureDialog, NothingWithoutListOrAlbumOrWhileOpen) {
    fill(1);
    // With the album or the list missing the call must return without a dialog; no action is
    // queued that could close one.
    ShowPictureProperties(nullptr, &list);
    ShowPictureProperties(album.get(), nullptr);
    bool nestedReturned = false;
    run([&](TfrmAlbumImageProperties* f) {
        // Must return at once while the outer dialog is open. A second modal dialog would keep the
        // flag below from being set.
        ShowPictureProperties(album.get(), &list);
        nestedReturned = true;
        f->reject();
    });
    EXPECT_TRUE(nestedReturned);
}
