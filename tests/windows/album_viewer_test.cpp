// SPDX-License-Identifier: GPL-3.0-or-later
// The album viewer panel: its header, folding the description, following the shown album and
// renaming pictures in place.
#include "app/frm_album_viewer.h"
#include "controls/skin_button.h"
#include "lists/picture_list.h"
#include "lists/picture_list_model.h"
#include "tests/support/dark_palette.h"
#include "tests/windows/album_fixture.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using namespace quillo;
using namespace quillo::test;

namespace {

struct Viewer : ::testing::Test {
    AlbumsOnDisk disk;
    // Albums outlive the viewer that shows them, as in the program.
    std::vector<std::unique_ptr<TAlbum>> albums;
    TfrmAlbumViewer viewer;
    Viewer() {
        viewer.resize(420, 320);
        viewer.show();
    }
    TAlbum* album(const QString& title, int count) {
        albums.push_back(disk.album(title, count));
        return albums.back().get();
    }
    int headerHeight() {
        QCoreApplication::processEvents();
        return viewer.pnlHeader->height();
    }
};

} // namespace

TEST_F(Viewer, HeaderShowsTheAlbum) {
    EXPECT_TRUE(viewer.pnlHeader->isHidden());
    EXPECT_TRUE(viewer.pnlDivider->isHidden());
    TAlbum* trip = album(QStringLiteral("Trip"), 3);
    viewer.SetAlbum(trip);
    EXPECT_EQ(viewer.lblAlbumName->text(),
              QStringLiteral("Trip (3 photos, %1)").arg(DateToStr(EncodeDate(2005, 6, 15))));
    EXPECT_FALSE(viewer.pnlHeader->isHidden());
    EXPECT_FALSE(viewer.pnlDivider->isHidden());
    EXPECT_EQ(viewer.PictureList()->ItemCount(), 3);
    EXPECT_EQ(viewer.PictureList()->Model()->Caption(2), QStringLiteral("Photo 3"));

    // The same album again leaves the entries alone.
    QSignalSpy removed(viewer.PictureList()->Model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(viewer.PictureList()->Model(), &QAbstractItemModel::modelReset);
    viewer.SetAlbum(trip);
    EXPECT_EQ(removed.count() + reset.count(), 0);

    // A picture added to the shown album gets its entry at the end and is counted.
    trip->AddImage(disk.picture(QStringLiteral("new.png")), QStringLiteral("New one"));
    EXPECT_EQ(viewer.PictureList()->ItemCount(), 4);
    EXPECT_EQ(viewer.PictureList()->Model()->Caption(3), QStringLiteral("New one"));
    EXPECT_TRUE(viewer.lblAlbumName->text().startsWith(QStringLiteral("Trip (4 photos, ")));

    // Another album, then none. A title is shown as typed, also with '%' in it.
    TAlbum* home = album(QStringLiteral("Home %2"), 1);
    viewer.SetAlbum(home);
    EXPECT_EQ(viewer.PictureList()->ItemCount(), 1);
    EXPECT_EQ(viewer.lblAlbumName->text(),
              QStringLiteral("Home %2 (1 photos, %1)").arg(DateToStr(EncodeDate(2005, 6, 15))));
    trip->AddImage(disk.picture(QStringLiteral("more.png")), QStringLiteral("More"));
    EXPECT_EQ(viewer.PictureList()->ItemCount(), 1) << "the album left is not followed any more";
    viewer.SetAlbum(nullptr);
    EXPECT_EQ(viewer.PictureList()->ItemCount(), 0);
    EXPECT_TRUE(viewer.pnlHeader->isHidden());
    EXPECT_TRUE(viewer.pnlDivider->isHidden());
}

TEST_F(Viewer, FoldingTheDescription) {
    EXPECT_FALSE(viewer.ShowDescription());
    EXPECT_FALSE(viewer.sbDown->isHidden());
    EXPECT_TRUE(viewer.sbUp->isHidden());

    TAlbum* trip = album(QStringLiteral("Trip"), 1);
    trip->SetDescription(QStringLiteral("One line"));
    viewer.SetAlbum(trip);
    EXPECT_EQ(headerHeight(), TfrmAlbumViewer::CaptionHeight);

    QTest::mousePress(viewer.sbDown, Qt::LeftButton); // unfolds on the press
    EXPECT_TRUE(viewer.ShowDescription());
    EXPECT_TRUE(viewer.sbDown->isHidden());
    EXPECT_FALSE(viewer.sbUp->isHidden());
    const int oneLine = headerHeight();
    const int lineHeight = oneLine - TfrmAlbumViewer::CaptionHeight - 8;
    EXPECT_GT(lineHeight, 8);
    EXPECT_EQ(viewer.lblDescription->text(), QStringLiteral("One line"));
    // The description is written in grey: its darkest pixel is grey, not black.
    const QImage drawn = viewer.lblDescription->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
    EXPECT_GE(darkest, 100);
    EXPECT_LE(darkest, 160);

    // A description that wraps into three lines gets a header three lines high.
    QString words;
    const int width = viewer.lblDescription->width();
    const QFontMetrics fm(viewer.font());
    while (fm.horizontalAdvance(words) < width * 5 / 2)
        words += QStringLiteral("sand ");
    trip->SetDescription(words.trimmed());
    viewer.Refresh();
    EXPECT_EQ(headerHeight(), TfrmAlbumViewer::CaptionHeight + 3 * lineHeight + 8);
    EXPECT_LE(viewer.lblDescription->heightForWidth(viewer.lblDescription->width()),
              viewer.lblDescription->height())
        << "the whole description shows";

    // A narrower viewer wraps into more lines and the header grows with it.
    viewer.resize(260, 320);
    EXPECT_GT(headerHeight(), TfrmAlbumViewer::CaptionHeight + 3 * lineHeight + 8);

    QTest::mousePress(viewer.sbUp, Qt::LeftButton);
    EXPECT_FALSE(viewer.ShowDescription());
    EXPECT_EQ(headerHeight(), TfrmAlbumViewer::CaptionHeight);
    EXPECT_TRUE(viewer.lblDescription->isHidden()) << "nothing paints over the caption line";

    viewer.SetShowDescription(true);
    viewer.SetAlbum(nullptr);
    EXPECT_EQ(viewer.pnlHeader->maximumHeight(), TfrmAlbumViewer::UnfoldedEmptyHeight);
}

TEST_F(Viewer, CaptionEditWritesTheAlbumOrReverts) {
    TAlbum* trip = album(QStringLiteral("Trip"), 3);
    viewer.SetAlbum(trip);
    TPictureList* list = viewer.PictureList();
    const QModelIndex second = list->Model()->index(1);
    list->setCurrentIndex(second);

    list->Model()->setData(second, QStringLiteral("Sunset"), Qt::EditRole);
    EXPECT_EQ(list->Model()->Caption(1), QStringLiteral("Sunset"));
    EXPECT_EQ(disk.reopen(QStringLiteral("Trip"))->Image(1)->Caption(), QStringLiteral("Sunset"));

    // With several entries selected, the edit goes to the entry edited, not the first selected.
    list->selectionModel()->select(list->Model()->index(0), QItemSelectionModel::Select);
    list->selectionModel()->setCurrentIndex(list->Model()->index(2), QItemSelectionModel::Select);
    ASSERT_EQ(list->ItemIndex(), 0);
    list->Model()->setData(list->Model()->index(2), QStringLiteral("Dunes"), Qt::EditRole);
    EXPECT_EQ(trip->Image(0)->Caption(), QStringLiteral("Photo 1"));
    EXPECT_EQ(disk.reopen(QStringLiteral("Trip"))->Image(2)->Caption(), QStringLiteral("Dunes"));

    QDir(trip->AlbumPath()).removeRecursively(); // the album file can no longer be written
    list->Model()->setData(second, QStringLiteral("Lost"), Qt::EditRole);
    EXPECT_EQ(list->Model()->Caption(1), QStringLiteral("Sunset"));
    EXPECT_EQ(trip->Image(1)->Caption(), QStringLiteral("Sunset"));
}

// The panel is moved into the main window and takes that window's font; the header still holds
// the whole description.
TEST_F(Viewer, MovedPanelFitsItsDescriptionInTheNewFont) {
    TAlbum* trip = album(QStringLiteral("Trip"), 1);
    trip->SetDescription(QStringLiteral("Long walks along the shore and the old lighthouse at the "
                                        "end of the bay, with the whole family and the dog."));
    viewer.SetAlbum(trip);
    viewer.SetShowDescription(true);
    QWidget host;
    QFont big = host.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    host.setFont(big);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(viewer.pnlAlbumViewer);
    host.resize(300, 400);
    host.show();
    QCoreApplication::processEvents();
    QLabel* description = viewer.lblDescription;
    ASSERT_EQ(description->font().pointSizeF(), big.pointSizeF());
    EXPECT_LE(description->heightForWidth(description->width()), description->height());
    viewer.pnlAlbumViewer->setParent(&viewer); // back to its owner before the host goes
}

// The header keeps its own colours under a light palette; under a dark one every text reads on
// the panel and the rules still show against it.
TEST(AlbumViewerColours, HeaderFollowsALightAndADarkPalette) {
    AlbumsOnDisk disk;
    const std::unique_ptr<TAlbum> trip = disk.album(QStringLiteral("Trip"), 2);
    trip->SetDescription(QStringLiteral("Sand and sea"));
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        std::optional<DarkApplicationPalette> darkness;
        if (dark) darkness.emplace();
        TfrmAlbumViewer viewer;
        viewer.SetShowDescription(true);
        viewer.SetAlbum(trip.get());
        const auto colour = [](QWidget* w, QPalette::ColorRole role) {
            return w->palette().color(role);
        };
        const QColor panel = colour(viewer.pnlAlbumViewer, QPalette::Base);
        if (!dark) {
            EXPECT_EQ(colour(viewer.lblDescription, QPalette::Text), QColor(128, 128, 128));
            EXPECT_EQ(colour(viewer.lnHeaderRule, QPalette::Window), QColor(192, 192, 192));
            EXPECT_EQ(colour(viewer.pnlDivider, QPalette::Window), QColor(88, 116, 164));
        } else {
            EXPECT_EQ(panel, darkPalette().color(QPalette::Base));
            EXPECT_TRUE(unreadableTexts(&viewer).isEmpty())
                << unreadableTexts(&viewer).join(QLatin1Char(' ')).toStdString();
            for (QWidget* rule : {viewer.lnHeaderRule, viewer.pnlDivider})
                EXPECT_GE(ContrastRatio(colour(rule, QPalette::Window), panel),
                          1.3); // a visible line
        }
        viewer.SetAlbum(nullptr);
    }
}
