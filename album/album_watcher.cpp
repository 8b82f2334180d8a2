// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_watcher.h"

#include "album/album.h"
#include "album/albums.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>

namespace quillo {

namespace {
QString albumFile(const TAlbum& Album) {
    return Album.AlbumPath() + QLatin1String(TAlbum::AlbumFileName);
}
} // namespace

TAlbumWatcher::TAlbumWatcher(QObject* Parent)
    : QObject(Parent), FWatcher(new QFileSystemWatcher(this)) {
    connect(FWatcher, &QFileSystemWatcher::fileChanged, this, &TAlbumWatcher::FileChanged);
}

TAlbumWatcher::~TAlbumWatcher() = default;

void TAlbumWatcher::Follow(TAlbums* Albums) {
    FAlbums = Albums;
    QSet<QString> wanted;
    if (Albums)
        for (int i = 0; i < Albums->Count(); ++i)
            if (Albums->Items(i)->Active()) wanted.insert(albumFile(*Albums->Items(i)));
    const QStringList watched = FWatcher->files();
    QStringList gone;
    for (const QString& path : watched)
        if (!wanted.remove(path)) gone << path;
    if (!gone.isEmpty()) FWatcher->removePaths(gone);
    QStringList added;
    for (const QString& path : std::as_const(wanted))
        if (QFileInfo::exists(path)) added << path;
    if (!added.isEmpty()) FWatcher->addPaths(added);
}

void TAlbumWatcher::FileChanged(const QString& Path) {
    // An album file is replaced by a rename, which ends the watch on the old file: the new one
    // is watched before it is read, so a change right after the read is not missed.
    if (QFileInfo::exists(Path) && !FWatcher->files().contains(Path)) FWatcher->addPath(Path);
    if (!FAlbums) return;
    for (int i = 0; i < FAlbums->Count(); ++i) {
        TAlbum* album = FAlbums->Items(i);
        if (album->Active() && albumFile(*album) == Path) {
            album->Reload();
            return;
        }
    }
}

} // namespace quillo
