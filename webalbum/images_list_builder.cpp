// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/images_list_builder.h"

#include "album/album.h"
#include "album/album_image.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace quillo {

// Walks the album's pictures by index and copies their texts into records, which keeps the list's
// order that of the album.
TImagesList ImagesListOfAlbum(const TAlbum& Album, TImagesListTexts Texts) {
    TImagesList list;
    if (Texts == TImagesListTexts::WithAlbumTexts) {
        list.Title = Album.Title();
        list.Description = Album.Description();
    }
    // Fetched once, so the dates of one list share a single format.
    const QLocale locale = QLocale::system();
    for (int i = 0; i < Album.Images().Count(); ++i) {
        const TAlbumImage* image = Album.Image(i);
        const QFileInfo file(image->FileName());
        // A missing file has no valid modification date and would give an empty text, so today
        // stands in.
        const QDate date = file.exists() ? file.lastModified().date() : QDate::currentDate();
        TImageTemplate record;
        record.FileName = record.URL = image->FileName();
        record.Caption = image->Caption();
        record.Date = locale.toString(date, QLocale::ShortFormat);
        record.Title = image->Description();
        record.Keywords = image->Keywords();
        record.Place = image->Place();
        list.Add(record);
    }
    return list;
}

} // namespace quillo
