// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web album of "publish" as a step of another command ("burn" makes one to burn it).
#include <QStringList>

namespace quillo::cli {

struct WebAlbumMade {
    QString Folder;     // with a trailing separator
    QString Incomplete; // one line on the pictures that could not be read; empty when all were
};

// Makes the web album PublishArgs ask for ("TITLE --out DIR ...", as "publish" takes them),
// printing its progress lines. Throws quillo::Exception when it fails, CliUsageError when the
// arguments are wrong.
WebAlbumMade makeWebAlbum(const QStringList& PublishArgs);

} // namespace quillo::cli
