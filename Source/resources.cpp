// SPDX-License-Identifier: GPL-3.0-or-later
#include "Source/resources.h"

#include <QFile>
#include <QHash>
#include <QMutex>

// Turns resource numbers into paths, bytes, images and icons from the data compiled into the
// program. Q_INIT_RESOURCE cannot be used inside a namespace, hence this function outside quillo.
// The loaders call ensureRegistered before they touch a path, and the image loaders share one
// locked cache in loadCached.
static void registerQuilloResources() {
    Q_INIT_RESOURCE(quillo);
}

namespace quillo {

namespace {

void ensureRegistered() {
    // The language runs a static local initialiser once, even with several threads calling; the
    // others wait until it is done.
    static const bool registered = [] {
        registerQuilloResources();
        return true;
    }();
    (void)registered;
}

// Registered at start-up too, so that code loading ":/images/<number>.png" directly finds them
// whenever this file is linked in.
[[maybe_unused]] const bool g_registeredAtStart = (ensureRegistered(), true);

} // namespace

// There is no default label, so compilers can warn about an enumerator without a case; a value
// outside the enum falls through to the empty return.
QString ResourcePath(TResource Id) {
    switch (Id) {
    case TResource::ClickSound:
        return QStringLiteral(":/quillo/click.wav");
    case TResource::ToolDelete:
        return QStringLiteral(":/quillo/tool_delete.png");
    case TResource::ToolRename:
        return QStringLiteral(":/quillo/tool_rename.png");
    case TResource::ToolViewEdit:
        return QStringLiteral(":/quillo/tool_view.png");
    case TResource::ToolNewAlbum:
        return QStringLiteral(":/quillo/tool_new_album.png");
    case TResource::ToolDeleteAlbum:
        return QStringLiteral(":/quillo/tool_delete_album.png");
    case TResource::ToolWebPage:
        return QStringLiteral(":/quillo/tool_web_page.png");
    case TResource::ToolEmail:
        return QStringLiteral(":/quillo/tool_email.png");
    case TResource::AlbumPersonal:
        return QStringLiteral(":/quillo/album_personal.png");
    case TResource::AlbumFamily:
        return QStringLiteral(":/quillo/album_family.png");
    case TResource::AlbumHoliday:
        return QStringLiteral(":/quillo/album_holiday.png");
    case TResource::AlbumWork:
        return QStringLiteral(":/quillo/album_work.png");
    case TResource::AlbumPrivate:
        return QStringLiteral(":/quillo/album_private.png");
    case TResource::ThumbnailFailed:
        return QStringLiteral(":/quillo/red_cross.png");
    case TResource::ThumbnailLoading:
        return QStringLiteral(":/quillo/hourglass.png");
    case TResource::ProgressPicture:
        return QStringLiteral(":/quillo/progress.png");
    case TResource::ArrowLeft:
        return QStringLiteral(":/quillo/arrow_left.png");
    case TResource::ArrowRight:
        return QStringLiteral(":/quillo/arrow_right.png");
    case TResource::QuickStart:
        return QStringLiteral(":/quillo/quick_start.png");
    case TResource::QuickStartAlbums:
        return QStringLiteral(":/quillo/quick_start_albums.png");
    case TResource::QuickStartNewAlbum:
        return QStringLiteral(":/quillo/quick_start_new.png");
    case TResource::About:
        return QStringLiteral(":/quillo/about.png");
    }
    return {};
}

QByteArray LoadResourceData(TResource Id) {
    ensureRegistered();
    const QString path = ResourcePath(Id);
    if (path.isEmpty()) return {};
    QFile f(path);
    // A resource that cannot be opened gives the same empty result as an unknown number.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

namespace {
// NAME@2x.png beside NAME.png, or empty when the resource has none.
QString twiceSizePath(TResource Id) {
    QString path = ResourcePath(Id);
    if (!path.endsWith(QLatin1String(".png"))) return {};
    path.insert(path.size() - 4, QLatin1String("@2x"));
    return QFile::exists(path) ? path : QString();
}

QImage loadCached(TResource Id, bool TwiceSize) {
    ensureRegistered();
    static QMutex lock;
    static QHash<int, QImage> cache; // by resource number and size
    // Doubling leaves the lowest bit for the size, so keys never collide: 5004 gives 10008 and
    // 10009.
    const int key = int(Id) * 2 + (TwiceSize ? 1 : 0);
    // Held while decoding too, so no image is decoded twice, but other threads wait meanwhile.
    QMutexLocker locker(&lock);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QImage image;
    const QString path = TwiceSize ? twiceSizePath(Id) : ResourcePath(Id);
    if (!path.isEmpty() && path.endsWith(QLatin1String(".png")))
        image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Set before the insert, so each copy handed out carries the ratio.
    if (TwiceSize && !image.isNull()) image.setDevicePixelRatio(2);
    // Null images are stored as well, so a missing version is looked up only once.
    cache.insert(key, image);
    return image;
}
} // namespace

QImage LoadImageResource(TResource Id) {
    return loadCached(Id, false);
}

QImage LoadImageResource(TResource Id, qreal DevicePixelRatio) {
    // A ratio of 1.25 or 3 also gets the version for 2; without one, the plain image is returned.
    if (DevicePixelRatio > 1) {
        const QImage twice = loadCached(Id, true);
        if (!twice.isNull()) return twice;
    }
    return loadCached(Id, false);
}

QIcon LoadIconResource(TResource Id) {
    ensureRegistered();
    QIcon icon;
    icon.addFile(ResourcePath(Id));
    // Sounds and pictures without a larger version give an empty path here and add nothing.
    if (const QString twice = twiceSizePath(Id); !twice.isEmpty()) icon.addFile(twice);
    return icon;
}

} // namespace quillo
