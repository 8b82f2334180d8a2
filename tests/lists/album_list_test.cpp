// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album.h"
#include "album/albums.h"
#include "lists/album_delegate.h"
#include "lists/album_list.h"
#include "lists/album_list_model.h"
#include "tests/support/dark_palette.h"
#include "tests/support/test_env.h"

#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

// Members are destroyed in reverse order: the tester goes before the model it watches, and the
// list before its parent panel and the albums it shows. The list takes itself off the panel's
// children, so the panel does not delete it a second time. The root folder comes first because the
// album collection is built from it.
struct AlbumListFixture {
    QString root = test::makeTempDir(QStringLiteral("albums"));
    TAlbums albums{root};
    QWidget panel;
    TAlbumList list{&panel};
    QAbstractItemModelTester tester{list.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
    AlbumListFixture() {
        list.resize(200, 300);
        list.SetAlbums(&albums);
    }
    // Title and description are set before the album joins the collection, so the list already
    // finds both when it places the new row.
    TAlbum* add(const QString& title, const QString& description = QString()) {
        auto* album = new TAlbum(root);
        album->CreateNew(title);
        if (!description.isEmpty()) album->SetDescription(description);
        albums.Add(album);
        return album;
    }
    // Reads the captions in row order, so a comparison checks the sorting as well as the contents.
    QStringList captions() const {
        QStringList c;
        for (int i = 0; i < list.ItemCount(); ++i)
            c << list.Model()->Caption(i);
        return c;
    }
    void select(int row) {
        list.selectionModel()->setCurrentIndex(list.Model()->index(row),
                                               QItemSelectionModel::ClearAndSelect);
    }
};

} // namespace

TEST(AlbumList, SortedByTitleAndLookedUpThroughTheAlbum) {
    AlbumListFixture f;
    TAlbum* b = f.add(QStringLiteral("b"));
    TAlbum* a = f.add(QStringLiteral("A"));
    f.add(QStringLiteral("c"));
    EXPECT_EQ(f.captions(), (QStringList{"A", "b", "c"}));
    EXPECT_EQ(f.list.AlbumAt(0), a);
    EXPECT_EQ(f.list.IndexOfAlbum(b), 1);
    // Adding through the collection selects nothing, unlike AddAlbum on the list further down.
    EXPECT_EQ(f.list.SelectedAlbum(), nullptr);

    // A renamed album keeps its row until the next rebuild; the change is passed on.
    TAlbum* changed = nullptr;
    f.list.OnAlbumChange = [&](TAlbums*, TAlbum* album) { changed = album; };
    a->SetTitle(QStringLiteral("z"));
    EXPECT_EQ(f.captions(), (QStringList{"z", "b", "c"}));
    EXPECT_EQ(changed, a);
    // The rebuild sorts again, which moves the renamed album from row 0 to row 2.
    f.list.RefreshAlbums();
    EXPECT_EQ(f.captions(), (QStringList{"b", "c", "z"}));

    // AddAlbum on the list also selects the new album, wherever sorting puts it.
    f.list.AddAlbum([&] {
        auto* album = new TAlbum(f.root);
        album->CreateNew(QStringLiteral("m"));
        return album;
    }());
    EXPECT_EQ(f.list.SelectedAlbum()->Title(), QStringLiteral("m"));
}

TEST(AlbumList, SelectionIsRestoredByPosition) {
    AlbumListFixture f;
    for (const char* t : {"a1", "a2", "a3", "a4", "a5"})
        f.add(QString::fromLatin1(t));
    f.select(2);
    // The row is translated through the album into an index of the collection, since the two need
    // not be in the same order. Removing a5 from row 4 leaves the selected row 2 on a3.
    f.albums.Delete(f.albums.IndexOf(f.list.AlbumAt(4)));
    EXPECT_EQ(f.list.ItemIndex(), 2);
    EXPECT_EQ(f.list.SelectedAlbum()->Title(), QStringLiteral("a3"));

    f.select(3);
    // The rows are now a1 to a4 and the selected last one is deleted. Row 3 no longer exists, so
    // the selection falls back to the new last row, 2, which is a3.
    f.list.DeleteAlbum(3);
    EXPECT_EQ(f.list.ItemCount(), 3);
    EXPECT_EQ(f.list.ItemIndex(), 2);
    EXPECT_EQ(f.list.SelectedAlbum()->Title(), QStringLiteral("a3"));
    EXPECT_FALSE(QFileInfo::exists(f.root + QStringLiteral("/a4")));
}

TEST(AlbumList, TipsAndRefusedRename) {
    AlbumListFixture f;
    TAlbum* plain = f.add(QStringLiteral("Plain"));
    TAlbum* described = f.add(QStringLiteral("Trip"), QStringLiteral("Sea and sun"));
    f.add(QStringLiteral("Taken"));
    // Without a description the tip is the title alone, with no blank line after it.
    EXPECT_EQ(f.list.GetInfoTip(plain), QStringLiteral("Plain"));
    EXPECT_EQ(f.list.Model()->index(f.list.IndexOfAlbum(described)).data(Qt::ToolTipRole),
              QStringLiteral("Trip\r\n\r\nSea and sun"));

    test::MessageCollector boxes;
    // The index can be used for both edits because a rename does not move the row before a
    // rebuild.
    const QModelIndex row = f.list.Model()->index(f.list.IndexOfAlbum(plain));
    // Another album already has this title, so the edit is refused with one warning, and both the
    // row and the album keep the old title.
    f.list.Model()->setData(row, QStringLiteral("Taken"), Qt::EditRole);
    EXPECT_EQ(row.data().toString(), QStringLiteral("Plain"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkWarning);
    EXPECT_EQ(plain->Title(), QStringLiteral("Plain"));

    f.list.Model()->setData(row, QStringLiteral("Renamed"), Qt::EditRole);
    EXPECT_EQ(plain->Title(), QStringLiteral("Renamed"));
    EXPECT_EQ(f.list.Model()->Caption(f.list.IndexOfAlbum(plain)), QStringLiteral("Renamed"));
}

TEST(AlbumList, RowDrawingAndColumn) {
    AlbumListFixture f;
    f.add(QStringLiteral("A name far too long to fit into the narrow column of this list"));
    f.list.resize(120, 100);
    const int bar = f.list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &f.list);
    // Room for the vertical scroll bar is left free even with a single row. With a viewport of 118
    // and a bar of 14, the column is 118 - 14 - 1 = 103 wide.
    EXPECT_EQ(f.list.columnWidth(0), f.list.viewport()->width() - bar - 1);

    const QPalette pal = f.list.palette();
    // The last flag is the focus: without it the highlight colour gives way to a fixed light grey.
    // With the first flag off the row has the plain base colour, whatever the other two say.
    EXPECT_EQ(TAlbumDelegate::Background(pal, true, true, false), QColor(0xEE, 0xE8, 0xE8));
    EXPECT_EQ(TAlbumDelegate::Background(pal, true, true, true), pal.color(QPalette::Highlight));
    EXPECT_EQ(TAlbumDelegate::Background(pal, false, true, true), pal.color(QPalette::Base));
    // Under a dark palette the unfocused selection is its own colour that the text reads on.
    const QPalette dark = test::darkPalette();
    const QColor unfocused = TAlbumDelegate::Background(dark, true, true, false);
    EXPECT_NE(unfocused, dark.color(QPalette::Base));
    EXPECT_GE(ContrastRatio(dark.color(QPalette::Text), unfocused), kMinTextContrast);

    // The icon is drawn at the row's left; the title is cut before the column ends.
    f.list.show();
    // The image is read with the viewport's own coordinates, which visualRect also uses; this
    // holds while one image pixel equals one widget pixel.
    const QImage img = f.list.viewport()->grab().toImage();
    const QRect rowRect = f.list.visualRect(f.list.Model()->index(0));
    const QColor base = pal.color(QPalette::Base);
    bool iconPixel = false;
    // Searches a 16 by 16 area starting 2 pixels from the left; one pixel that differs from the
    // base colour is enough.
    for (int x = 2; x < 18; ++x)
        for (int y = rowRect.top(); y < rowRect.top() + 16; ++y)
            iconPixel |= QColor(img.pixel(x, y)) != base;
    EXPECT_TRUE(iconPixel);
    // Checks a vertical line just right of the column over the full row height, where a title that
    // was not cut would leave its pixels.
    for (int y = rowRect.top(); y <= rowRect.bottom(); ++y)
        EXPECT_EQ(QColor(img.pixel(f.list.columnWidth(0) + 2, y)), base);
}
