// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hidden folder under the albums root where work that must appear whole (an album import) is
// built before it is renamed into place. Beside it lies a marker, "<folder>.owner", a lock file
// that names the owning process and stays locked while that process lives. A folder whose
// owner ended without finishing (killed, crashed, power lost) is found by its stale marker and
// removed by RemoveAbandoned at the next start or import; folders without a marker are never
// touched, since this program did not make them.
// Thread: the owner's thread; RemoveAbandoned may run in any process at any time.
#include <QLockFile>
#include <QString>
#include <memory>

namespace quillo {

class TStagingFolder {
public:
    // Creates the marker, then the folder, as RootPath + Prefix + a random part. Valid() tells
    // whether both were made.
    TStagingFolder(const QString& RootPath, const QString& Prefix);
    // Removes the folder (unless committed), then the marker.
    ~TStagingFolder();
    TStagingFolder(const TStagingFolder&) = delete;
    TStagingFolder& operator=(const TStagingFolder&) = delete;

    bool Valid() const { return FValid; }
    // The folder's path, without a trailing separator.
    const QString& Path() const { return FPath; }
    // Renames the folder to Target (which must not exist). False when that fails; the folder
    // then stays staged and is removed by the destructor.
    bool Commit(const QString& Target);

    // Removes every staging folder under RootPath whose marker's owner is gone, with its
    // marker. Returns how many folders were removed.
    static int RemoveAbandoned(const QString& RootPath);

    static constexpr const char* MarkerSuffix = ".owner";

private:
    QString FPath;
    std::unique_ptr<QLockFile> FMarker;
    bool FValid = false;
    bool FCommitted = false;
};

} // namespace quillo
