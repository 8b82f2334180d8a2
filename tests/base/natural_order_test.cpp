// SPDX-License-Identifier: GPL-3.0-or-later
// Natural file-name order: numbers by value, whatever the user's locale.
#include "base/natural_order.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

// Checks the file-name comparison and the two list sorts built around it. DefaultLocale switches
// the default locale of the whole process and its destructor sets the system's again, so each
// round of the locale loop starts clean of the previous one. The comparison is tried in both
// directions for each pair, because a sort needs a strict order and not just the right answer one
// way round.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& L) { QLocale::setDefault(L); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::system()); }
};

} // namespace

TEST(NaturalOrder, NumbersCompareByValueInEveryLocale) {
    const struct {
        const char* first;
        const char* second;
    } before[] = {
        {"IMG_2.jpg", "IMG_10.jpg"},
        {"IMG_9.JPG", "IMG_10.JPG"},
        {"DSC001.jpg", "DSC0002.jpg"}, // leading zeros: the value counts
        {"photo 9.jpg", "photo 10.jpg"},
        {"x1y9.png", "x1y10.png"},
        {"2004-1-5.jpg", "2004-1-12.jpg"},
        {"a.jpg", "b.jpg"},
        {"b.jpg", "C.jpg"}, // letter case does not put capitals first
        {"IMG_2.jpg", "IMG_2.jpg.bak"},
    };
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::English), QLocale(QLocale::German)}) {
        const DefaultLocale scope(locale);
        // Created after the locale is switched, so it works under the one being tested.
        const TNaturalOrder order;
        for (const auto& c : before) {
            SCOPED_TRACE(locale.name().toStdString() + ": " + c.first + " < " + c.second);
            EXPECT_TRUE(order(QString::fromUtf8(c.first), QString::fromUtf8(c.second)));
            EXPECT_FALSE(order(QString::fromUtf8(c.second), QString::fromUtf8(c.first)));
        }
        // Names the collation finds alike still have one fixed order.
        const QString a = QStringLiteral("x01.jpg"), b = QStringLiteral("x1.jpg");
        // Both names hold the value 1, yet exactly one direction may be true; otherwise their
        // order in a sorted list would depend on the input.
        EXPECT_NE(order(a, b), order(b, a));
        EXPECT_FALSE(order(a, a));
    }
}

TEST(NaturalOrder, CameraFolderSortsAsShot) {
    QStringList names{"IMG_100.jpg", "IMG_10.jpg", "IMG_1.jpg", "IMG_2.jpg",
                      "IMG_11.jpg",  "IMG_20.jpg", "IMG_3.jpg"};
    SortNatural(names);
    EXPECT_EQ(names, (QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_10.jpg", "IMG_11.jpg",
                                  "IMG_20.jpg", "IMG_100.jpg"}));
    // The folders run against the expected result: sorted by full path, /a/p9.png would come
    // first. Only the file name may count. The files need not exist, as just their names are used.
    QFileInfoList entries{QFileInfo("/d/p10.png"), QFileInfo("/a/p9.png"), QFileInfo("/c/p1.png")};
    SortNatural(entries);
    EXPECT_EQ(entries[0].fileName(), "p1.png");
    EXPECT_EQ(entries[1].fileName(), "p9.png");
    EXPECT_EQ(entries[2].fileName(), "p10.png");
}
