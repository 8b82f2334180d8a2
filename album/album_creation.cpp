// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_creation.h"

#include "album/album.h"
#include "album/album_log.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/mask_match.h"
#include "base/natural_order.h"
#include "base/outside_names.h"
#include "base/progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <climits>

namespace quillo {

QString UniqueAlbumName(const TAlbums& Albums, const QString& Base) {
    if (!Albums.FindByTitle(Base)) return Base;
    // With "Trip" and "Trip 1" taken the result is "Trip 2". The INT_MAX test leaves the loop
    // before ++n could overflow.
    for (qint32 n = 1;; ++n) {
        const QString name = Base + QLatin1Char(' ') + QString::number(n);
        if (!Albums.FindByTitle(name) || n == INT_MAX) return name;
    }
}

namespace {

struct FolderScan {
    TAlbum& album;
    QStringList extensions;
    QStringList* failed;
    int added = 0;

    bool isPicture(const QString& name) const {
        for (const QString& ext : extensions)
            if (MatchesMask(name, QLatin1Char('*') + ext)) return true;
        return false;
    }

    void scan(const QString& Folder) {
        const QString folder = AddBackslash(Folder);
        if (QDir::cleanPath(folder).compare(QDir::cleanPath(album.AlbumPath()),
                                            Qt::CaseInsensitive) == 0)
            return;
        SetProgressText(QCoreApplication::translate("AlbumCreation", "Checking %1...")
                            .arg(QFileInfo(QDir::cleanPath(folder)).fileName()));
        // Camera order: names sorted with numbers by value (IMG_2 before IMG_10).
        QFileInfoList entries = FolderEntries(folder); // names that are not UTF-8 as aliases
        SortNatural(entries);
        for (const QFileInfo& entry : entries) {
            if (ProgressStopped()) return;
            const QString name = entry.fileName();
            if (entry.isDir()) {
                // Linked folders are not followed: a link may lead back up the tree.
                if (!name.startsWith(QLatin1Char('.')) && !entry.isSymLink())
                    scan(entry.absoluteFilePath());
            } else if (isPicture(name)) {
                if (ProgressShown()) QThread::msleep(20); // keeps the progress text readable
                SetProgressText(
                    QCoreApplication::translate("AlbumCreation", "Adding %1...").arg(name));
                if (album.AddImage(entry.absoluteFilePath(), entry.completeBaseName()))
                    ++added;
                else if (failed)
                    *failed << entry.absoluteFilePath();
            }
        }
    }
};

} // namespace

int AddPicturesFromFolder(TAlbum& Album, const QString& Folder, QStringList* Failed) {
    FolderScan scan{Album, SplitExtensions(PictureExtensions), Failed};
    WithinUpdate(Album, [&] {
        ProgressGuard progress(QCoreApplication::translate("AlbumCreation", "Preparing to scan..."),
                               true);
        for (int step = 0; ProgressShown() && step <= 100; step += 5) {
            SetProgress(step);
            QThread::msleep(2);
        }
        SetProgress(0);
        scan.scan(Folder);
    });
    return scan.added;
}

namespace {
// After a failed bracket: the album file lists what was copied, or the copies go.
void keepListed(TAlbum& Album) {
    try {
        Album.SaveKeepingListed();
    } catch (const std::exception& e) {
        qCWarning(lcAlbum) << "Cannot write the album after a failed step:" << e.what();
    }
}
} // namespace

void WithinUpdate(TAlbum& Album, const std::function<void()>& Steps) {
    Album.BeginUpdate();
    // The album file is still written with what was done when the steps fail, or when the
    // file cannot be written with all of it; the first error is the one reported.
    try {
        Steps();
    } catch (...) {
        keepListed(Album);
        throw;
    }
    try {
        Album.EndUpdate();
    } catch (const Exception&) {
        keepListed(Album);
        throw;
    }
}

} // namespace quillo
