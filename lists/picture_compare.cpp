// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/picture_compare.h"

#include "album/album_image.h"

#include <cmath>

namespace quillo {

namespace {

// Only the less-than operator is used, so a date that is not a number compares equal to anything.
template <class T> int threeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The fraction is cut off, so 45000.25 and 45000.75 both give 45000 and compare equal.
double dayOf(TPictureItem* Item) {
    const auto* image = dynamic_cast<TAlbumImage*>(Item);
    return image ? std::trunc(image->Date()) : 0.0;
}

QChar asciiLower(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
}

// The result is a difference, not just -1 or 1, so only its sign counts. Other characters compare
// by UTF-16 code. When one text begins the other, the shorter goes first: "ab" before "ABC".
int compareAsciiCaseless(const QString& a, const QString& b) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(asciiLower(a.at(i)).unicode()) - int(asciiLower(b.at(i)).unicode());
        if (d != 0) return d;
    }
    return threeWay(a.size(), b.size());
}

// Widened before multiplying: 50000 x 50000 is 2500000000, too much for a 32-bit int.
qint64 areaOf(TPictureItem* Item) {
    return qint64(Item->ImageWidth()) * Item->ImageHeight();
}

} // namespace

TPictures::TCompare PictureComparison(TPictureOrder Order) {
    switch (Order) {
    case poByDate:
        return [](TPictures* P, int i, int j) {
            return threeWay(dayOf(P->Items(i)), dayOf(P->Items(j)));
        };
    case poByName:
        return [](TPictures* P, int i, int j) {
            return compareAsciiCaseless(P->Items(i)->Caption(), P->Items(j)->Caption());
        };
    case poBySize:
        return [](TPictures* P, int i, int j) {
            return threeWay(areaOf(P->Items(i)), areaOf(P->Items(j)));
        };
    default:
        return {};
    }
}

} // namespace quillo
