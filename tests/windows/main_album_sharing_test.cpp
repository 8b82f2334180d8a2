// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with albums that other programs change: a change from outside is read back
// and shown before the window's next write, and a damaged album is shown as such, refuses
// changes and is mended by "Repair Album".
#include "album/album.h"
#include "album/album_image.h"
#include "app/frm_main.h"
#include "base/exception.h"
#include "lists/album_list.h"
#include "tests/support/test_env.h"
#include "tests/windows/main_fixture.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::MainAction;

namespace {

struct MainAlbumSharing : test::MainWindowFixture {
    TAlbumList* albumList() { return test::control<TAlbumList>(frm.get(), "FAlbumList"); }
};

TEST_F(MainAlbumSharing, AnAddFromOutsideIsShownAndKeptByTheNextWrite) {
    album(QStringLiteral("Trip"), 2);
    start();
    TAlbum* shown = frm->CurrentAlbum();
    ASSERT_NE(shown, nullptr);
    {
        TAlbum other(root);
        other.Open(QStringLiteral("Trip"));
        other.AddImage(picture(root + QStringLiteral("../pictures/outside.png")),
                       QStringLiteral("outside"));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer()->ItemCount() == 3; }, 5000));
    EXPECT_EQ(captions(shown->Images()), QStringList({"0", "1", "outside"}));
    shown->SetDescription(QStringLiteral("written by the window"));
    EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), QStringList({"0", "1", "outside"}));
}

TEST_F(MainAlbumSharing, ADamagedAlbumIsShownRefusedAndRepaired) {
    album(QStringLiteral("Trip"), 3);
    const QString file = root + QStringLiteral("Trip/album.dat");
    const QByteArray cut = test::readFile(file).chopped(30);
    test::writeFile(file, cut);
    start();
    ASSERT_EQ(boxes.texts().size(), 1); // the start-up warning
    TAlbum* album = albumList()->AlbumAt(0);
    ASSERT_TRUE(album && album->Damaged());
    EXPECT_TRUE(albumList()->GetInfoTip(album).contains(album->DamageText()));
    albumList()->SelectAlbum(album);
    EXPECT_THROW(album->SetDescription(QStringLiteral("x")), Exception);
    EXPECT_EQ(test::readFile(file), cut);

    boxes.clear();
    run(actRepairAlbum);
    EXPECT_FALSE(album->Damaged());
    EXPECT_FALSE(enabled(actRepairAlbum));
    EXPECT_EQ(album->Images().Count(), 3);
    EXPECT_EQ(storedCaptions(QStringLiteral("Trip")).size(), 3);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("album.dat.damaged-")));
}

} // namespace
