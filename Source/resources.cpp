#include "Source/resources.h"

#include <QFile>
#include <QHash>
#include <QMutex>

static void registerQuilloResources() {
    Q_INIT_RESOURCE(quillo);
}

namespace quillo {

namespace {

void ensureRegistered() {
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

QString ResourcePath(int id) {
    switch (id) {
    case 1001:
        return QStringLiteral(":/quillo/click.wav");
    case 1009:
        return QStringLiteral(":/quillo/tool_delete.png");
    case 1101:
        return QStringLiteral(":/quillo/tool_rename.png");
    case 1102:
        return QStringLiteral(":/quillo/tool_view.png");
    case 1103:
        return QStringLiteral(":/quillo/tool_new_album.png");
    case 1104:
        return QStringLiteral(":/quillo/tool_delete_album.png");
    case 1105:
        return QStringLiteral(":/quillo/tool_web_page.png");
    case 1106:
        return QStringLiteral(":/quillo/tool_email.png");
    case 2001:
        return QStringLiteral(":/quillo/album_personal.png");
    case 2002:
        return QStringLiteral(":/quillo/album_family.png");
    case 2003:
        return QStringLiteral(":/quillo/album_holiday.png");
    case 2004:
        return QStringLiteral(":/quillo/album_work.png");
    case 2005:
        return QStringLiteral(":/quillo/album_private.png");
    case 3001:
        return QStringLiteral(":/quillo/red_cross.png");
    case 3002:
        return QStringLiteral(":/quillo/hourglass.png");
    case 4001:
        return QStringLiteral(":/quillo/progress.png");
    case 4002:
        return QStringLiteral(":/quillo/arrow_left.png");
    case 4003:
        return QStringLiteral(":/quillo/arrow_right.png");
    case 5001:
        return QStringLiteral(":/quillo/quick_start.png");
    case 5002:
        return QStringLiteral(":/quillo/quick_start_albums.png");
    case 5003:
        return QStringLiteral(":/quillo/quick_start_new.png");
    case 5004:
        return QStringLiteral(":/quillo/about.png");
    default:
        return {};
    }
}

QByteArray LoadResourceData(int id) {
    ensureRegistered();
    const QString path = ResourcePath(id);
    if (path.isEmpty()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QImage LoadImageResource(int id) {
    ensureRegistered();
    static QMutex lock;
    static QHash<int, QImage> cache;
    QMutexLocker locker(&lock);
    auto it = cache.constFind(id);
    if (it != cache.constEnd()) return *it;
    QImage image;
    const QString path = ResourcePath(id);
    if (!path.isEmpty() && path.endsWith(QLatin1String(".png")))
        image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(id, image);
    return image;
}

} // namespace quillo
