// SPDX-License-Identifier: GPL-3.0-or-later
// "Print..." of the main window: enabled for a shown album with pictures, it opens the print
// preview on the album viewer's pictures (the selected ones when there are) and the album's
// title.
#include "capture/frm_print_preview.h"
#include "tests/windows/main_fixture.h"
#include "tests/windows/modal.h"

#include "album/picture_item.h"
#include "lists/album_list.h"
#include <QLabel>

using namespace quillo;
using namespace quillo::test;

namespace {
using MainPrint = MainWindowFixture;
} // namespace

TEST_F(MainPrint, PrintOpensThePreviewOnTheShownAlbum) {
    album(QStringLiteral("Empty"), 0);
    album(QStringLiteral("Trip"), 4);
    start();
    // Clearing the selection gives a state without a shown album; from there the next-album action
    // goes to Empty first and then to Trip.
    control<TAlbumList>(frm, "FAlbumList")->clearSelection();
    EXPECT_FALSE(enabled(actPrint)) << "no album shown";
    run(actViewNextAlbum);
    ASSERT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("Empty"));
    EXPECT_FALSE(enabled(actPrint)) << "an album without pictures";
    run(actViewNextAlbum);
    ASSERT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("Trip"));
    // The viewer may fill after the album is shown, and the selection below needs all four items,
    // since it uses positions 1 and 3.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer()->ItemCount() == 4; }, 5000));

    // Without a selection all four pictures are printed, with two selected only those. The page
    // texts follow from one picture per page.
    const struct {
        QList<int> selected;
        QString pageText;
    } cases[] = {{{}, QStringLiteral("1 of 4")}, {{1, 3}, QStringLiteral("1 of 2")}};
    for (const auto& c : cases) {
        select(viewer(), c.selected);
        QStringList files;
        QString title;
        // The handler must be set up before the action runs, because the preview is modal. It
        // copies what the checks need and then rejects the dialog so that run() can return.
        onModal<TfrmPrintPreview>([&](TfrmPrintPreview* preview) {
            files = preview->Layout().Files();
            title = preview->JobTitle();
            EXPECT_EQ(preview->findChild<QLabel*>("lblPageOfPages")->text(), c.pageText);
            preview->reject();
        });
        run(actPrint);
        EXPECT_EQ(files.size(), c.selected.isEmpty() ? 4 : c.selected.size());
        if (!c.selected.isEmpty()) {
            // Position 1 is the first one selected, so its file has to lead the list.
            EXPECT_EQ(files.first(), viewer()->Picture(1)->FileName());
        }
        EXPECT_EQ(title, QStringLiteral("Tansywheel Quillo - Trip"));
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}
