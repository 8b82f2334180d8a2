// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_albums.h"

#include "album/album.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/messagebox.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace quillo::cli {

// Loads all albums with message boxes silenced and leaves it to the command to report those that
// failed. find gives a single readable album or throws, while failures sums up the unreadable ones
// in one line for commands that go through the whole collection.
CliAlbums::CliAlbums() {
    // The collection keeps each load failure (LoadError); its warning box would be a second line.
    MessageBoxHook previous =
        SetMessageBoxHook([](const QString&, TMsgKind) { return TMsgResult::mrOk; });
    // A guard, so the previous hook returns even when loading throws.
    const auto restore = qScopeGuard([&] { SetMessageBoxHook(std::move(previous)); });
    FAlbums = std::make_unique<TAlbums>();
}

CliAlbums::~CliAlbums() = default;

namespace {
QString readFailure(const TAlbum& album, const QString& error) {
    return QCoreApplication::translate("Cli", "The album \"%1\" could not be read: %2")
        .arg(album.Title(), error);
}
} // namespace

TAlbum& CliAlbums::find(const QString& Title) const {
    TAlbum* album = FAlbums->FindByTitle(Title);
    if (!album)
        throw Exception(QCoreApplication::translate("Cli", "Album \"%1\" not found.").arg(Title));
    // The album is in the collection although its file failed to load, so being found is not
    // enough.
    if (const QString error = FAlbums->LoadError(album); !error.isEmpty())
        throw Exception(readFailure(*album, error));
    return *album;
}

QString CliAlbums::failures() const {
    QStringList errors;
    for (int i = 0; i < FAlbums->Count(); ++i)
        if (const QString error = FAlbums->LoadError(FAlbums->Items(i)); !error.isEmpty())
            errors << readFailure(*FAlbums->Items(i), error);
    if (errors.size() > 1)
        return QCoreApplication::translate("Cli", "%1 albums could not be read; the first: %2")
            .arg(errors.size())
            .arg(errors.first());
    // With no errors value(0) gives an empty string, where first() would need an element.
    return errors.value(0);
}

} // namespace quillo::cli
