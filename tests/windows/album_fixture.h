// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Albums on disk for the window tests: a fresh albums root with real small pictures.
#include "album/album.h"
#include "album/album_image.h"
#include "base/exception.h"
#include "tests/support/test_env.h"

#include <QColor>
#include <QImage>
#include <functional>
#include <memory>

namespace quillo::test {

// The message of the Exception that Action raises; empty when it raises none.
inline QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

struct AlbumsOnDisk {
    QString root = makeTempDir(QStringLiteral("albums")) + QLatin1Char('/');

    // A picture file of one colour outside the albums root.
    QString picture(const QString& name, const QColor& colour = Qt::darkCyan) {
        const QString path = root + QStringLiteral("../pictures/") + name;
        writeFile(path, QByteArray());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path);
        return path;
    }

    // A new album dated 15 June 2005 holding Count pictures captioned "Photo 1", "Photo 2"...
    std::unique_ptr<TAlbum> album(const QString& title, int count) {
        auto a = std::make_unique<TAlbum>(root);
        a->CreateNew(title);
        a->SetDate(EncodeDate(2005, 6, 15));
        for (int i = 1; i <= count; ++i)
            a->AddImage(
                picture(QStringLiteral("p%1.png").arg(i), QColor::fromHsv(i * 60, 200, 200)),
                QStringLiteral("Photo %1").arg(i));
        return a;
    }

    // The album as stored on disk, read back into a new object.
    std::unique_ptr<TAlbum> reopen(const QString& title) {
        auto a = std::make_unique<TAlbum>(root);
        a->Open(title);
        return a;
    }
};

} // namespace quillo::test
