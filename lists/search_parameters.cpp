// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/search_parameters.h"

#include "album/album.h"
#include "album/album_image.h"
#include "base/exception.h"

#include <QCoreApplication>

#include <cmath>

namespace quillo {

// Decides whether a picture or an album meets the search conditions, and parses the size typed for
// a search. Text is compared by upper-casing both sides with UpperAscii, so "Sea" finds "SEASIDE",
// but "é" does not find "É".
QString UpperAscii(const QString& Text) {
    QString out = Text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') c = QChar(static_cast<char16_t>(u - 32));
    }
    return out;
}

namespace {
bool contains(const QString& Field, const QString& UpperText) {
    return UpperAscii(Field).contains(UpperText);
}

qint32 sizePart(const QString& Text) {
    bool ok = false;
    const qint32 value = Text.toInt(&ok, 10);
    // Also reached when the number does not fit in 32 bits.
    if (!ok)
        throw Exception(
            QCoreApplication::translate("Lists", "'%1' is not a valid integer value").arg(Text));
    if (value < 0) throw Exception(QString());
    return value;
}
} // namespace

bool TSearchParameters::Matches(TAlbumImage& Picture) const {
    const QString text = UpperAscii(FText);
    bool result = true;
    if (!text.isEmpty()) {
        result = (FInName && contains(Picture.Caption(), text)) ||
                 (FInKeywords && contains(Picture.Keywords(), text)) ||
                 (FInPlace && contains(Picture.Place(), text)) ||
                 (FInDescription && contains(Picture.Description(), text));
    }
    // The fraction of a day is cut off, before or after FDate alike: with FDays 7 a distance of
    // 7.9 days matches and 8.0 does not.
    if (FByDate) result = result && std::trunc(std::fabs(Picture.Date() - FDate)) <= FDays;
    if (FBySize && result) {
        const int w = Picture.ImageWidth();
        const int h = Picture.ImageHeight();
        switch (FSizeCriterion) {
        case 0:
            // Both sides must be smaller: against 640 x 480, a 600 x 480 picture fails.
            result = w < FWidth && h < FHeight;
            break;
        case 1:
            result = w == FWidth && h == FHeight;
            break;
        default:
            result = w > FWidth && h > FHeight;
            break;
        }
    }
    return result;
}

bool TAlbumSearchParameters::AlbumMatches(const TAlbum& Album) const {
    const QString text = UpperAscii(Text);
    // An empty text is contained in any field, so it matches every album as long as one field is
    // switched on.
    return (InTitle && contains(Album.Title(), text)) ||
           (InDescription && contains(Album.Description(), text)) ||
           (InKeywords && contains(Album.Keywords(), text));
}

QSize ParseSearchSize(const QString& Text) {
    const QString t = Text.trimmed();
    // Splits at the first small "x"; "640X480" has none and is refused, and in "1x2x3" the height
    // part "2x3" is not a number.
    const qsizetype x = t.indexOf(QLatin1Char('x'));
    if (x < 0) throw Exception(QString());
    const qint32 width = sizePart(t.left(x)); // the width is checked first
    return QSize(width, sizePart(t.mid(x + 1)));
}

} // namespace quillo
