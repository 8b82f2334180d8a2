// SPDX-License-Identifier: GPL-3.0-or-later
// The picture collection: ownership, order operations and the sort.
#include "album/pictures.h"
#include "base/exception.h"
#include "tests/support/test_env.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace quillo;

namespace {
// Reads the items by index, so the list shows the collection's current order; joined without a
// separator, four one-letter captions become a string such as "bcda".
QStringList captions(const TPictures& p) {
    QStringList list;
    for (int i = 0; i < p.Count(); ++i)
        list << p.Items(i)->Caption();
    return list;
}

// Each item is made with new and handed over through Add; the test itself never deletes one. The
// paths need not exist: the caption of "/x/a" is simply "a".
void fill(TPictures& p, const QStringList& names) {
    for (const QString& n : names)
        p.Add(new TPictureItem(QStringLiteral("/x/") + n));
}
} // namespace

TEST(Pictures, OrderOperationsAndChangeEvents) {
    TPictures pictures;
    int changes = 0;
    pictures.SetOnChange([&](TPictures*) { ++changes; });
    fill(pictures,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(pictures.Items(0)->FileName(), QStringLiteral("/x/a"));
    pictures.Move(0, 3);
    // Move takes the item out and puts it back at the target index: "abcd" with 0 moved to 3 gives
    // "bcda".
    EXPECT_EQ(captions(pictures).join(QString()), QStringLiteral("bcda"));
    pictures.Exchange(0, 1);
    EXPECT_EQ(captions(pictures).join(QString()), QStringLiteral("cbda"));
    EXPECT_EQ(changes, 5); // Exchange raises nothing
    TPictureItem* d = pictures.Items(2);
    EXPECT_EQ(pictures.IndexOf(d), 2);
    pictures.Delete(2);
    // After the Delete, d is only a value to look up and must not be dereferenced here.
    EXPECT_EQ(pictures.IndexOf(d), -1);
    EXPECT_EQ(captions(pictures).join(QString()), QStringLiteral("cba"));
    // Three items remain, so 3 is the first index past the end; Move likewise refuses a target
    // that does not exist.
    EXPECT_THROW(pictures.Items(3), Exception);
    EXPECT_THROW(pictures.Move(0, 5), Exception);
    pictures.Clear();
    EXPECT_EQ(pictures.Count(), 0);
    // Five so far, one for Delete and one for Clear, which reports once however many items it
    // drops. The two calls that threw added nothing.
    EXPECT_EQ(changes, 7);
}

TEST(Pictures, SortOrdersAnyInput) {
    // The fixed seed gives the same lists on every run, so a failing round can be repeated.
    QRandomGenerator rng(7);
    for (int round = 0; round < 200; ++round) {
        TPictures pictures;
        // The upper bound is excluded, so sizes run from 0 to 39 and may include empty and
        // one-item lists.
        const int n = static_cast<int>(rng.bounded(0, 40));
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << QString::number(rng.bounded(0, 10)); // many equal keys
        fill(pictures, names);
        int changes = 0;
        // Set after the fill, so the Adds are not counted and only events from Sort remain.
        pictures.SetOnChange([&](TPictures*) { ++changes; });
        // The comparison gets two indexes, not items, and must look the items up in the collection
        // as it stands at that moment.
        pictures.Sort([](TPictures* p, int a, int b) {
            return QString::compare(p->Items(a)->Caption(), p->Items(b)->Caption());
        });
        // Keys are single digits, so text order equals number order. Equal captions look the same,
        // so this does not check whether ties keep their order.
        names.sort();
        ASSERT_EQ(captions(pictures), names);
        EXPECT_EQ(changes, n > 1 ? 1 : 0);
    }
}

TEST(PictureItem, CaptionFileNameAndRename) {
    const QString dir = quillo::test::makeTempDir();
    const QString path = quillo::test::writeFile(dir + QStringLiteral("/one.jpg"), "x");
    TPictureItem item(path);
    EXPECT_EQ(item.Caption(), QStringLiteral("one.jpg"));
    int changes = 0;
    item.SetOnChange([&](TPictureItem*) { ++changes; });
    item.SetCaption(QStringLiteral("one.jpg"));
    // Only this call counts: setting the caption it already had, one line up, raises no event.
    item.SetCaption(QStringLiteral("First"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(item.RenameTo(dir + QStringLiteral("/two.jpg")));
    EXPECT_EQ(item.FileName(), dir + QStringLiteral("/two.jpg"));
    // A caption set by hand survives a rename; it does not go back to following the file name.
    EXPECT_EQ(item.Caption(), QStringLiteral("First"));
    quillo::test::writeFile(dir + QStringLiteral("/three.jpg"), "y");
    EXPECT_FALSE(item.RenameTo(dir + QStringLiteral("/three.jpg"))); // never replaces a file
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/two.jpg")));
    EXPECT_EQ(item.ImageWidth(), 0); // not a picture
}
