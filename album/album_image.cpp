// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_image.h"

#include "album/album.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <map>

namespace quillo {

namespace {
// Built on first use, so registering does not depend on the order in which static objects are set
// up. The keys are the ids handed out.
std::map<int, TAlbumImage::TFreedListener>& freedListeners() {
    static std::map<int, TAlbumImage::TFreedListener> listeners;
    return listeners;
}
} // namespace

TAlbumImage::TAlbumImage(TAlbum* Album) : TAlbumImage(Album, Now()) {}

// The base starts with an empty path, which SetImageFileName fills in; Added and Date share one
// instant.
TAlbumImage::TAlbumImage(TAlbum* Album, TDateTime Now)
    : TPictureItem(QString()), FAlbum(Album), FAdded(Now), FDate(Now) {}

// Runs before any member is destroyed, so listeners still see a whole TAlbumImage. The loop walks
// the live map, so a listener must not remove itself from inside the call.
TAlbumImage::~TAlbumImage() {
    for (const auto& [id, listener] : freedListeners())
        listener(this);
}

int TAlbumImage::AddFreedListener(TFreedListener Listener) {
    auto& listeners = freedListeners();
    // One more than the largest id registered: with 1 and 3 present the next is 4.
    const int id = listeners.empty() ? 1 : listeners.rbegin()->first + 1;
    listeners.emplace(id, std::move(Listener));
    return id;
}

void TAlbumImage::RemoveFreedListener(int Id) {
    freedListeners().erase(Id);
}

// Without an album only the bare name is stored; otherwise the path is joined here from the
// album's current folder.
void TAlbumImage::SetImageFileName(const QString& Value) {
    FImageFileName = Value;
    if (FAlbum) SetFileName(FAlbum->AlbumPath() + Value);
}

void TAlbumImage::SetAdded(TDateTime Value) {
    // An equal value returns early, so no change is reported and the album file is not rewritten;
    // the setters below do the same.
    if (Value == FAdded) return;
    FAdded = Value;
    Changed();
}

void TAlbumImage::SetPlace(const QString& Value) {
    if (Value == FPlace) return;
    FPlace = Value;
    Changed();
}

void TAlbumImage::SetDate(TDateTime Value) {
    if (Value == FDate) return;
    FDate = Value;
    Changed();
}

void TAlbumImage::SetKeywords(const QString& Value) {
    if (Value == FKeywords) return;
    FKeywords = Value;
    Changed();
}

void TAlbumImage::SetDescription(const QString& Value) {
    if (Value == FDescription) return;
    FDescription = Value;
    Changed();
}

void TAlbumImage::Changed() {
    if (FLoading) return;
    TPictureItem::Changed();
}

QString TAlbumImage::GetInfoText() {
    const QString name = QFileInfo(FFileName).fileName();
    // The last dot decides: "a.b.jpg" gives ".jpg", and a name without a dot gives an empty type.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    // One line each, joined by CR LF.
    QString text = Caption() + QStringLiteral("\r\n") +
                   QCoreApplication::translate("AlbumImage", "File Type: %1").arg(ext) +
                   QStringLiteral("\r\n") +
                   QCoreApplication::translate("AlbumImage", "Size: %1x%2")
                       .arg(ImageWidth())
                       .arg(ImageHeight());
    if (!FPlace.isEmpty())
        text += QStringLiteral("\r\n") +
                QCoreApplication::translate("AlbumImage", "Place: %1").arg(FPlace);
    text += QStringLiteral("\r\n") +
            QCoreApplication::translate("AlbumImage", "Date: %1")
                .arg(QLocale().toString(DateTimeToQt(FDate).date(), QLocale::ShortFormat));
    if (!FDescription.isEmpty())
        text += QStringLiteral("\r\n") +
                QCoreApplication::translate("AlbumImage", "Description: %1").arg(FDescription);
    return text;
}

} // namespace quillo
