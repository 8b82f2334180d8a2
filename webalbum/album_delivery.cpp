// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/album_delivery.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <utility>

namespace quillo {

namespace {
// Reading and replacing share this one object. Being a function-local static, it is built on first
// use, so it can be called even while other static objects are being initialised.
TAlbumDelivery& slot() {
    static TAlbumDelivery delivery;
    return delivery;
}
} // namespace

const TAlbumDelivery& AlbumDelivery() {
    return slot();
}

QString LargeArchiveNote(const QString& Archive) {
    const qint64 size = QFileInfo(Archive).size();
    // A missing file has size 0 and ends here too. Exactly 20,000,000 bytes gives no note;
    // 25,000,000 gives one reading "25.0 MB".
    if (size <= kLargeMailArchive) return QString();
    return QCoreApplication::translate(
               "AlbumDelivery",
               "The album archive is %1, and many mail servers refuse messages over "
               "20 MB.")
        .arg(QLocale::c().formattedDataSize(size, 1, QLocale::DataSizeSIFormat));
}

TAlbumDelivery SetAlbumDelivery(TAlbumDelivery Delivery) {
    return std::exchange(slot(), std::move(Delivery));
}

} // namespace quillo
