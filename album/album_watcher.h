// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows the album files of a collection on disk: when another program replaces one (a
// quillo-cli add, a second desktop program), the album reads it back at once (TAlbum::Reload),
// so what is shown is what is on disk and the next change is made on top of it.
// Ownership: owned by whoever shows the collection; it never owns albums. Follow() must be
// called again whenever the collection's albums or titles change.
// Thread: UI thread only (the watcher's notifications arrive there).
#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace quillo {

class TAlbums;

class TAlbumWatcher : public QObject {
    Q_OBJECT
public:
    explicit TAlbumWatcher(QObject* Parent = nullptr);
    ~TAlbumWatcher() override;

    // Watches the album file of every active album of Albums (null: none).
    void Follow(TAlbums* Albums);

private:
    void FileChanged(const QString& Path);

    QFileSystemWatcher* FWatcher;
    TAlbums* FAlbums = nullptr;
};

} // namespace quillo
