// SPDX-License-Identifier: GPL-3.0-or-later
// The picture list on a screen scaled to 200 % (this binary runs with QT_SCALE_FACTOR=2).
#include "album/picture_item.h"
#include "album/pictures.h"
#include "lists/picture_list.h"
#include "lists/picture_list_model.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;

// Saves a one-pixel checkerboard, lets a shown list load it, then grabs the entry's rectangle from
// the viewport and counts colours and neighbouring pairs. At ratio 2 the 128 box is 256 device
// pixels wide and high, so the 200 x 150 picture fits without scaling and each source pixel must
// come back as exactly one device pixel.
TEST(PictureListAt2x, ThumbnailsArePaintedPixelForPixel) {
    // One-pixel checks: any scaling on the way to the screen mixes or doubles them.
    QImage checks(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < checks.height(); ++y)
        for (int x = 0; x < checks.width(); ++x)
            checks.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const QString file = test::makeTempDir(QStringLiteral("checks")) + QStringLiteral("/c.png");
    ASSERT_TRUE(checks.save(file));

    TPictures pictures;
    TPictureList list;
    list.SetThumbWidth(128);
    list.SetThumbHeight(128);
    list.SetPictures(&pictures);
    list.resize(400, 300);
    auto* item = new TPictureItem(file);
    pictures.Add(item);
    list.SyncItems();
    list.show();
    ASSERT_EQ(list.ThumbPixelRatio(), 2);
    const QModelIndex index = list.Model()->index(0);
    // Waits for both conditions: the item's load must have ended, and the model's role must hand
    // out that same image, since the role is what is compared with the item here.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return item->Loaded() && index.data(TPictureListModel::ThumbnailRole).value<QImage>() ==
                                         item->Thumbnail();
        },
        20000));
    EXPECT_EQ(item->Thumbnail().size(), QSize(256, 256)); // the 200 x 150 picture unscaled
    EXPECT_EQ(item->Thumbnail().devicePixelRatio(), 2);

    const QImage shot = list.viewport()->grab(list.visualRect(index)).toImage();
    ASSERT_EQ(shot.devicePixelRatio(), 2);
    int blue = 0, red = 0, alternating = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb c = shot.pixel(x, y);
            const bool isBlue = c == qRgb(0, 0, 255), isRed = c == qRgb(255, 0, 0);
            blue += isBlue;
            red += isRed;
            // The last column has no right neighbour, so it is left out of the pair count.
            if ((isBlue || isRed) && x + 1 < shot.width())
                alternating += shot.pixel(x + 1, y) == (isBlue ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        }
    EXPECT_EQ(blue, 200 * 150 / 2);
    EXPECT_EQ(red, 200 * 150 / 2);
    // A row of 200 alternating pixels has 199 neighbouring pairs, over 150 rows. Doubled pixels
    // would put equal colours side by side and lower this count.
    EXPECT_EQ(alternating, 199 * 150);
}
