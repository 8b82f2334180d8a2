// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/search_image.h"

#include "album/album.h"
#include "album/album_image.h"

#include <QCoreApplication>

namespace quillo {

// Takes the file name and caption from the album picture at construction, so Image must not be
// null; the album's title is read only when the tip is built, while FAlbum is set.
TSearchImage::TSearchImage(TAlbumImage* Image, TAlbum* Album)
    : TPictureItem(Image->FileName()), FAlbum(Album), FImage(Image) {
    FCaption = Image->Caption();
}

QString TSearchImage::GetInfoText() {
    QString text = TPictureItem::GetInfoText();
    if (FAlbum) {
        if (!text.isEmpty()) text += QStringLiteral("\r\n");
        text += QCoreApplication::translate("Lists", "Album: %1").arg(FAlbum->Title());
    }
    return text;
}

} // namespace quillo
