// SPDX-License-Identifier: GPL-3.0-or-later
// "Photo Album Properties" driven through its controls.
#include "album/frm_album_properties.h"
#include "tests/windows/album_fixture.h"
#include "tests/windows/modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Checks the properties dialog from two sides. One test builds the dialog directly and types into
// it while the album stays untouched; the others queue a handler with onModal and then call
// ShowAlbumProperties, which runs that handler while the dialog is open and returns whether the
// changes were accepted. The albums are created on disk, so results are compared both in the live
// object and in a copy read back from its files. Icons are compared pixel by pixel at 16 by 16.
bool sameIcon(const QLabel* place, int type) {
    return place->pixmap().toImage() == AlbumTypeIcon(type).pixmap(16, 16).toImage();
}

} // namespace

TEST(AlbumProperties, LoadsAlbumAndFollowsTyping) {
    AlbumsOnDisk disk;
    auto trip = disk.album(QStringLiteral("Trip"), 3);
    trip->SetAlbumType(atHoliday);
    trip->SetDescription(QStringLiteral("Sea\r\nand sand"));
    TfrmAlbumProperties f;
    f.SetAlbum(trip.get());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Photo Album Properties"));
    EXPECT_EQ(f.lblAlbumName->text(), QStringLiteral("Trip (3 photos)"));
    EXPECT_EQ(f.lblCreated->text(),
              QStringLiteral("Created: ") + DateToStr(EncodeDate(2005, 6, 15)));
    EXPECT_EQ(f.cbAlbumType->count(), 5);
    EXPECT_EQ(f.cbAlbumType->currentText(),
              QStringLiteral("Holiday Album (keep the pictures of your vacation)"));
    EXPECT_TRUE(sameIcon(f.imgIcon, atHoliday));

    f.show();
    f.edtTitle->setFocus();
    // Puts the cursor at the end with nothing selected, so the keys add to "Trip" instead of
    // replacing it.
    f.edtTitle->end(false);
    QString typed = QStringLiteral("Trip");
    for (QChar c : QStringLiteral(" 05")) {
        QTest::keyClick(f.edtTitle, c.toLatin1());
        typed += c;
        EXPECT_EQ(f.lblAlbumName->text(), typed + QStringLiteral(" (3 photos)"));
    }
    QTest::keyClick(f.edtTitle, Qt::Key_Backspace);
    EXPECT_EQ(f.lblAlbumName->text(), QStringLiteral("Trip 0 (3 photos)"));
    // A title that looks like a QString placeholder must appear as typed; if the label were built
    // with chained arg calls, the count could end up inside the title.
    QTest::keyClicks(f.edtTitle, QStringLiteral("%1"));
    EXPECT_EQ(f.lblAlbumName->text(), QStringLiteral("Trip 0%1 (3 photos)"));
    // Two backspaces take "%1" away again and leave "Trip 0", which the last check of this test
    // expects.
    QTest::keyClick(f.edtTitle, Qt::Key_Backspace);
    QTest::keyClick(f.edtTitle, Qt::Key_Backspace);

    // Choosing a type shows its icon at once and leaves the album alone until OK.
    f.cbAlbumType->setCurrentIndex(4);
    // Index 4 is the last of the five types.
    EXPECT_TRUE(sameIcon(f.imgIcon, atPrivate));
    EXPECT_EQ(trip->AlbumType(), atHoliday);
    EXPECT_EQ(trip->Title(), QStringLiteral("Trip"));

    // Loading the same album again keeps what was typed.
    f.SetAlbum(trip.get());
    EXPECT_EQ(f.edtTitle->text(), QStringLiteral("Trip 0"));
}

TEST(AlbumProperties, OkAppliesEverythingAndCancelNothing) {
    AlbumsOnDisk disk;
    auto trip = disk.album(QStringLiteral("Trip"), 2);
    trip->SetDescription(QStringLiteral("Line one\r\nLine two"));
    // The raw bytes are kept because comparing them shows that Cancel did not rewrite the file,
    // even with equal values.
    const QByteArray before = readFile(trip->AlbumPath() + QStringLiteral("album.dat"));

    // The handler is queued first, since ShowAlbumProperties does not return until the dialog is
    // closed.
    onModal<TfrmAlbumProperties>([](TfrmAlbumProperties* f) {
        f->edtTitle->setText(QStringLiteral("Elsewhere"));
        f->mmKeywords->setPlainText(QStringLiteral("sea"));
        QTest::mouseClick(f->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowAlbumProperties(trip.get()));
    EXPECT_EQ(trip->Title(), QStringLiteral("Trip"));
    EXPECT_EQ(readFile(trip->AlbumPath() + QStringLiteral("album.dat")), before);

    // An untouched multi-line description is not a change; the new values all are.
    onModal<TfrmAlbumProperties>([](TfrmAlbumProperties* f) {
        f->edtTitle->setText(QStringLiteral("  Summer 2005 "));
        f->mmKeywords->setPlainText(QStringLiteral("sea sand"));
        f->cbAlbumType->setCurrentIndex(3);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowAlbumProperties(trip.get()));
    // The spaces around the typed title are gone.
    EXPECT_EQ(trip->Title(), QStringLiteral("Summer 2005"));
    // Opening the album by its new title shows that the rename reached the disk as well.
    auto stored = disk.reopen(QStringLiteral("Summer 2005"));
    // A text editor holds plain line feeds, so an untouched description written back from it would
    // have lost its carriage returns.
    EXPECT_EQ(stored->Description(), QStringLiteral("Line one\r\nLine two"));
    EXPECT_EQ(stored->Keywords(), QStringLiteral("sea sand"));
    EXPECT_EQ(stored->AlbumType(), atWork);
    EXPECT_EQ(stored->Images().Count(), 2);
}

TEST(AlbumProperties, RefusedValueKeepsDialogOpenAndStopsTheRest) {
    AlbumsOnDisk disk;
    auto trip = disk.album(QStringLiteral("Trip"), 1);
    // Exists only to occupy the title that the first attempt asks for.
    auto home = disk.album(QStringLiteral("Home"), 0);
    MessageCollector boxes;

    // A title already taken: nothing applied, the dialog stays open for a correction.
    bool stillOpen = false;
    onModal<TfrmAlbumProperties>([&](TfrmAlbumProperties* f) {
        f->edtTitle->setText(QStringLiteral("Home"));
        f->mmDescription->setPlainText(QStringLiteral("new description"));
        f->cbAlbumType->setCurrentIndex(0);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        // Recorded inside the handler, because after ShowAlbumProperties returns the dialog is
        // closed in either case. The refused OK leaves it open, so the handler has to reject it
        // itself.
        stillOpen = f->isVisible();
        f->reject();
    });
    EXPECT_FALSE(ShowAlbumProperties(trip.get()));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(
        boxes.boxes()[0].first,
        QStringLiteral("Cannot change the title of album \"Trip\" to \"Home\". Probably album "
                       "with this name already exists."));
    EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkWarning);
    EXPECT_EQ(trip->Title(), QStringLiteral("Trip"));
    // The description and type were changed along with the title, so their old values show that
    // the refused title stopped everything after it.
    EXPECT_TRUE(trip->Description().isEmpty());
    EXPECT_EQ(trip->AlbumType(), atFamily);

    // Refused keywords: title and description are already applied, the type is not; a
    // corrected value then goes through with the same dialog.
    boxes.clear();
    onModal<TfrmAlbumProperties>([&](TfrmAlbumProperties* f) {
        f->edtTitle->setText(QStringLiteral("Trip 2"));
        f->mmDescription->setPlainText(QStringLiteral("beach"));
        // The line break is what gets refused; the same words with a space between them pass
        // below.
        f->mmKeywords->setPlainText(QStringLiteral("sea\nsand"));
        f->cbAlbumType->setCurrentIndex(2);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        // The state after the refusal shows the order of work: title, then description, then
        // keywords, then type.
        EXPECT_EQ(trip->Title(), QStringLiteral("Trip 2"));
        EXPECT_EQ(trip->Description(), QStringLiteral("beach"));
        EXPECT_EQ(trip->AlbumType(), atFamily);
        f->mmKeywords->setPlainText(QStringLiteral("sea sand"));
        // The second OK starts with the title and description already applied and now gets as far
        // as the type.
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowAlbumProperties(trip.get()));
    // One message in all, so the corrected attempt raised none.
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Invalid keywords. Keywords should not contain control "
                                         "characters or spaces.")});
    EXPECT_EQ(trip->AlbumType(), atHoliday);
    EXPECT_EQ(disk.reopen(QStringLiteral("Trip 2"))->Keywords(), QStringLiteral("sea sand"));
    EXPECT_EQ(home->Title(), QStringLiteral("Home"));
}

TEST(AlbumProperties, OneDialogAtATime) {
    AlbumsOnDisk disk;
    auto trip = disk.album(QStringLiteral("Trip"), 0);
    bool nestedReturned = false;
    onModal<TfrmAlbumProperties>([&](TfrmAlbumProperties* f) {
        // Called while the first dialog is open, it has to come back with false at once; a second
        // dialog would wait here for someone to close it.
        nestedReturned = !ShowAlbumProperties(trip.get());
        f->reject();
    });
    EXPECT_FALSE(ShowAlbumProperties(trip.get()));
    EXPECT_TRUE(nestedReturned);
    // Without an album no dialog is opened, and the answer is the same as for Cancel.
    EXPECT_FALSE(ShowAlbumProperties(nullptr));
    EXPECT_EQ(TfrmAlbumProperties::Instance(), nullptr);
}
