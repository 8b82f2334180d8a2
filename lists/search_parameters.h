// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a picture search looks for and what an album search looks for. Plain values, one per
// search run; no widgets.
// Thread: the thread that owns the albums (Matches may read a picture's file header for its size).
#include "base/datetime.h"

#include <QSize>
#include <QString>

namespace quillo {

class TAlbum;
class TAlbumImage;

struct TSearchParameters {
    // Text to look for; empty means no text condition.
    QString FText;
    // The picture fields the text is looked for in: caption, keywords, place, description.
    bool FInName = true;
    bool FInKeywords = true;
    bool FInPlace = true;
    bool FInDescription = true;
    // Date condition: the picture's Date lies within FDays whole days of FDate.
    bool FByDate = false;
    qint32 FDays = 7;
    TDateTime FDate = 0;
    // Size condition: 0 less than, 1 equal to, 2 greater than FWidth x FHeight, on both sides.
    bool FBySize = false;
    qint32 FSizeCriterion = 0;
    qint32 FWidth = 0;
    qint32 FHeight = 0;

    // The size condition is tested last and only when the others hold: it may decode the
    // picture (and waits for it).
    bool Matches(TAlbumImage& Picture) const;
};

// The text and fields of an album search.
struct TAlbumSearchParameters {
    QString Text;
    bool InTitle = true;
    bool InDescription = true;
    bool InKeywords = true;

    bool AlbumMatches(const TAlbum& Album) const;
};

// Days of the "added within" choices, in list order ("1 day of" ... "6 months of").
inline constexpr qint32 SearchDayChoices[12] = {1, 2, 3, 7, 14, 21, 30, 60, 90, 120, 150, 180};

// "640x480" (blanks around it allowed): width and height. No "x", or a negative number, raises
// quillo::Exception with an empty message; a part that is not a decimal integer raises
// "'%s' is not a valid integer value".
QSize ParseSearchSize(const QString& Text);

// Upper case of the letters a to z only; every other character stays as it is.
QString UpperAscii(const QString& Text);

} // namespace quillo
