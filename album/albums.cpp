// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/albums.h"

#include "album/album.h"
#include "album/file_bytes_pool.h"
#include "album/staging_folder.h"
#include "base/exception.h"
#include "base/helper.h"
#include "base/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace quillo {

// Keeps the user's albums in step with the subfolders of one root folder: construction prepares
// the root and loads an album per visible subfolder, and deletion removes folder and entry
// together. Albums enter the list through Add, which also routes their change notices through
// AlbumChanged to the collection's own listener. Load errors are kept beside the list, keyed by
// album pointer.
bool SameTextAscii(const QString& A, const QString& B) {
    if (A.size() != B.size()) return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        char16_t a = A.at(i).unicode();
        char16_t b = B.at(i).unicode();
        if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
        if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - 32);
        if (a != b) return false;
    }
    return true;
}

QString TAlbums::DefaultRootPath() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath() + QStringLiteral("/Documents");
    return AddBackslash(documents) + QStringLiteral("My Albums/");
}

TAlbums::TAlbums() : TAlbums(DefaultRootPath()) {}

// No handler can be set yet, so the OnChange that Add would raise for each loaded album reaches
// nobody; listeners read the finished list instead.
TAlbums::TAlbums(const QString& RootPath) : FRootPath(AddBackslash(RootPath)) {
    QDir().mkpath(FRootPath);                   // a failure shows later, when an album is created
    TStagingFolder::RemoveAbandoned(FRootPath); // left by imports that were killed
    LoadAlbums();
}

TAlbums::~TAlbums() = default;

TAlbum* TAlbums::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw Exception(
            QCoreApplication::translate("Albums", "List index out of bounds (%1)").arg(Index));
    return FItems[static_cast<size_t>(Index)].get();
}

// The handler captures this, which stays valid because the collection owns the album and cannot be
// copied.
void TAlbums::Add(TAlbum* Album) {
    Album->SetOnChange([this](TAlbum* sender) { AlbumChanged(sender); });
    FItems.emplace_back(Album);
    if (FOnChange) FOnChange(this);
}

// The folder goes first: if that throws, the list and the load errors are untouched. The error
// entry must go with the album, or a later album allocated at the same address would inherit its
// message.
void TAlbums::Delete(int Index) {
    TAlbum* album = Items(Index);
    album->DeleteFolder();
    std::erase_if(FLoadErrors, [album](const auto& error) { return error.first == album; });
    FItems.erase(FItems.begin() + Index);
    if (FOnChange) FOnChange(this);
}

int TAlbums::IndexOf(const TAlbum* Album) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == Album) return i;
    return -1;
}

TAlbum* TAlbums::FindByTitle(const QString& Title) const {
    for (const auto& album : FItems)
        if (SameTextAscii(album->Title(), Title)) return album.get();
    return nullptr;
}

void TAlbums::AlbumChanged(TAlbum* Sender) {
    if (FOnAlbumChange) FOnAlbumChange(this, Sender);
}

void TAlbums::LoadAlbums() {
    const QStringList names =
        QDir(FRootPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    TFileBytesPool pool;
    for (const QString& name : names) {
        // Where a leading dot does not hide a folder, as on Windows, entryList still returns it,
        // so it is skipped here.
        if (name.startsWith(QLatin1Char('.'))) continue;
        auto* album = new TAlbum(FRootPath);
        // Added before it is opened, so an album whose Open throws is already owned by the list
        // and can be shown with its error.
        Add(album);
        try {
            album->Open(name, &pool);
        } catch (const Exception& e) {
            FLoadErrors.emplace_back(album, e.message());
            ShowMessageBox(e.message(), TMsgKind::mkWarning);
        }
    }
}

QString TAlbums::LoadError(const TAlbum* Album) const {
    for (const auto& [album, message] : FLoadErrors)
        if (album == Album) return message;
    return QString();
}

} // namespace quillo
