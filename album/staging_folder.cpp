// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/staging_folder.h"

#include "base/helper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace quillo {

namespace {
// A marker is stale only when its process is gone, never because of its age: an import of a
// large album may run for many minutes.
std::unique_ptr<QLockFile> marker(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

QString randomPart() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 8; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return part;
}
} // namespace

TStagingFolder::TStagingFolder(const QString& RootPath, const QString& Prefix) {
    const QString root = AddBackslash(RootPath);
    for (int attempt = 0; attempt < 16 && !FValid; ++attempt) {
        const QString path = root + Prefix + randomPart();
        // The marker first: a folder must never exist without one, or nobody could remove it.
        auto lock = marker(path + QLatin1String(MarkerSuffix));
        if (!lock->tryLock(0)) continue;
        // Holding the marker, a folder of that name was left by an owner that died.
        const QFileInfo left(path);
        if ((left.exists() || left.isSymLink()) && !DeleteFolderTree(path)) continue;
        if (!QDir().mkdir(path)) continue;
        FPath = path;
        FMarker = std::move(lock);
        FValid = true;
    }
}

TStagingFolder::~TStagingFolder() {
    if (FValid && !FCommitted) DeleteFolderTree(FPath);
    if (FMarker) FMarker->unlock(); // removes the marker file
}

bool TStagingFolder::Commit(const QString& Target) {
    if (!FValid || FCommitted || QFileInfo::exists(Target)) return false;
    if (!QDir().rename(FPath, Target)) return false;
    FCommitted = true;
    return true;
}

int TStagingFolder::RemoveAbandoned(const QString& RootPath) {
    const QString root = AddBackslash(RootPath);
    const QStringList markers =
        QDir(root).entryList(QStringList{QLatin1Char('*') + QLatin1String(MarkerSuffix)},
                             QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    int removed = 0;
    for (const QString& name : markers) {
        const QString markerPath = root + name;
        QFile markerFile(markerPath);
        const QByteArray staleOwner =
            markerFile.open(QIODevice::ReadOnly) ? markerFile.readAll() : QByteArray();
        markerFile.close();
        auto lock = marker(markerPath);
        // Taking the lock succeeds only when no living process holds it.
        if (!lock->tryLock(0)) continue;
        const QString folder = markerPath.chopped(qsizetype(qstrlen(MarkerSuffix)));
        const QFileInfo info(folder);
        const bool gone = !(info.exists() || info.isSymLink()) || DeleteFolderTree(folder);
        lock->unlock();
        if (gone) {
            ++removed;
        } else if (!staleOwner.isEmpty() && markerFile.open(QIODevice::WriteOnly)) {
            // Part of the folder could not be removed: the stale marker goes back, so that the
            // next start tries again.
            markerFile.write(staleOwner);
            markerFile.close();
        }
    }
    return removed;
}

} // namespace quillo
