// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_type.h"

#include "Source/resources.h"

#include <QCoreApplication>

namespace quillo {

namespace {
const char* const TypeNames[AlbumTypeCount] = {"atPersonal", "atFamily", "atHoliday", "atWork",
                                               "atPrivate"};
const char* const TypeTexts[AlbumTypeCount] = {
    QT_TRANSLATE_NOOP("AlbumType", "Personal Album (keep your personal photos here)"),
    QT_TRANSLATE_NOOP("AlbumType", "Family Album (for your family photos)"),
    QT_TRANSLATE_NOOP("AlbumType", "Holiday Album (keep the pictures of your vacation)"),
    QT_TRANSLATE_NOOP("AlbumType", "Work Album (a place for the photos of your workmates)"),
    QT_TRANSLATE_NOOP("AlbumType", "Private Album (keep your private photoes here)"),
};
} // namespace

QString AlbumTypeText(int Type) {
    if (Type < 0 || Type >= AlbumTypeCount) return QString();
    return QCoreApplication::translate("AlbumType", TypeTexts[Type]);
}

QString AlbumTypeName(int Type) {
    if (Type < 0 || Type >= AlbumTypeCount) return QString();
    return QString::fromLatin1(TypeNames[Type]);
}

std::optional<TAlbumType> AlbumTypeFromName(const QString& Identifier) {
    for (int i = 0; i < AlbumTypeCount; ++i)
        if (Identifier == QLatin1String(TypeNames[i])) return static_cast<TAlbumType>(i);
    return std::nullopt;
}

QIcon AlbumTypeIcon(int Type) {
    if (Type < 0 || Type >= AlbumTypeCount) return QIcon();
    // Loaded lazily from the resource path: no pixmap is made until the icon is drawn, so albums
    // can be created without a GUI application (command line).
    // registers the resources
    static const bool registered = !LoadResourceData(TResource::AlbumPersonal).isEmpty();
    Q_UNUSED(registered);
    // The type icons follow each other in the order of the types.
    return LoadIconResource(TResource(int(TResource::AlbumPersonal) + Type));
}

} // namespace quillo
