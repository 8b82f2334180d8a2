// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-writer lock of an album folder: a lock file beside the album file, held by the
// process that reads, changes and writes that file. A second writer waits up to Wait for the
// lock and then refuses with a message; a lock left by a process that died is broken at once
// (its age does not matter: a long bulk add keeps its lock as long as it runs).
// Ownership: the holder removes the lock file when it goes.
// Thread: the thread that owns the album.
#include <QString>
#include <chrono>
#include <memory>

class QLockFile;

namespace quillo {

class TAlbumLock {
public:
    static constexpr const char* LockFileName = "album.dat.lock";
    static constexpr std::chrono::milliseconds Wait{10000};

    // Takes the lock of the album folder AlbumPath (ending in '/'); raises "Album \"TITLE\" is
    // being changed by another program. Try again when it is done." when it stays taken, or
    // "Cannot create file ..." with the file system's reason when the lock file cannot be made
    // (the folder is gone, the disk is full).
    TAlbumLock(const QString& AlbumPath, const QString& Title);
    ~TAlbumLock();
    TAlbumLock(const TAlbumLock&) = delete;
    TAlbumLock& operator=(const TAlbumLock&) = delete;

    // Removes the lock file of AlbumPath when the process that made it is gone (killed in the
    // middle of a change); a held lock stays.
    static void RemoveStale(const QString& AlbumPath);

private:
    std::unique_ptr<QLockFile> FLock;
};

} // namespace quillo
