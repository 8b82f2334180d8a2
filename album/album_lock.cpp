// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_lock.h"

#include "base/exception.h"
#include "base/whole_file_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace quillo {

TAlbumLock::TAlbumLock(const QString& AlbumPath, const QString& Title)
    : FLock(std::make_unique<QLockFile>(AlbumPath + QLatin1String(LockFileName))) {
    FLock->setStaleLockTime(0); // stale only when its process is gone
    if (FLock->tryLock(int(Wait.count()))) return;
    if (FLock->error() == QLockFile::LockFailedError)
        throw Exception(QCoreApplication::translate(
                            "AlbumLock", "Album \"%1\" is being changed by another program. Try "
                                         "again when it is done.")
                            .arg(Title));
    // The lock file could not be made (the folder is gone, the disk is full): the file
    // system's reason, found by making a file there.
    const QString name = AlbumPath + QLatin1String(LockFileName);
    QString reason = FLock->error() == QLockFile::PermissionError
                         ? QCoreApplication::translate("AlbumLock", "Permission denied")
                         : QCoreApplication::translate("AlbumLock", "Unknown error");
    QFile probe(name + QStringLiteral(".probe"));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) ||
        probe.write("1") != 1)
        reason = probe.errorString();
    probe.remove();
    throw FileWriteError(name, reason);
}

TAlbumLock::~TAlbumLock() {
    if (FLock) FLock->unlock();
}

void TAlbumLock::RemoveStale(const QString& AlbumPath) {
    const QString name = AlbumPath + QLatin1String(LockFileName);
    if (!QFileInfo::exists(name)) return;
    QLockFile lock(name);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) lock.unlock();
}

} // namespace quillo
