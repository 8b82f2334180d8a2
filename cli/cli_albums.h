// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's albums as a command opens them: an album whose file could not be read gives no
// box on standard error while loading; the command says so itself, and never works on such an
// album (writing it would replace what could not be read).
// Thread: the main thread.
#include <QStringList>
#include <memory>

namespace quillo {
class TAlbum;
class TAlbums;
} // namespace quillo

namespace quillo::cli {

class CliAlbums {
public:
    CliAlbums(); // the albums root of the documents folder, created when missing
    ~CliAlbums();
    CliAlbums(const CliAlbums&) = delete;
    CliAlbums& operator=(const CliAlbums&) = delete;

    TAlbums& all() const { return *FAlbums; }
    // The album of that title; throws quillo::Exception when there is none or when its file
    // could not be read (with the reason).
    TAlbum& find(const QString& Title) const;
    // One line on the albums that could not be read; empty when all were read.
    QString failures() const;

private:
    std::unique_ptr<TAlbums> FAlbums;
};

} // namespace quillo::cli
