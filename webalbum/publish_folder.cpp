// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/publish_folder.h"

#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "webalbum/publish_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillo {

namespace {

// Works out where a web album goes and whether it may go there. Proposed and browsed folders both
// end in a name that SafeFolderName makes from the album title. OtherAlbumInFolder reads a
// folder's publish record to find a different album there, and ReplaceWebAlbumQuestion words the
// question about replacing it. CheckWebAlbumFolder refuses targets in template folders, comparing
// paths through resolvedPath so that a symbolic link does not hide a match.
constexpr int kMaxNameLength = 100;

// Absolute, cleaned, with the existing part's symbolic links resolved.
QString resolvedPath(const QString& Path) {
    QString rest;
    QString existing = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    // Walks up to the nearest existing folder, since canonicalFilePath is empty for a path that
    // does not exist: for /a/new/x with only /a present, rest ends as "/new/x".
    while (!QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) return QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

} // namespace

QString SafeFolderName(const QString& Name) {
    QString safe;
    safe.reserve(Name.size());
    for (const QChar c : Name)
        safe += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
                 c.unicode() == 0x7f)
                    ? QLatin1Char('_')
                    : c;
    safe = safe.trimmed();
    // "../x" is ".._x" by now and becomes "_x"; a bare ".." becomes empty and takes the default
    // name.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    safe = safe.left(kMaxNameLength).trimmed();
    return safe.isEmpty() ? QStringLiteral("Web Album") : safe;
}

QString ProposedWebAlbumFolder(const QString& AlbumTitle) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return ProposedWebAlbumFolder(documents.isEmpty() ? AppFolder : documents, AlbumTitle);
}

QString ProposedWebAlbumFolder(const QString& Documents, const QString& AlbumTitle) {
    return AddBackslash(Documents) + QStringLiteral("Web Albums/") + SafeFolderName(AlbumTitle) +
           QLatin1Char('/');
}

QString BrowsedWebAlbumFolder(const QString& Chosen, const QString& AlbumTitle) {
    return AddBackslash(Chosen) + SafeFolderName(AlbumTitle) + QLatin1Char('/');
}

QString OtherAlbumInFolder(const QString& Folder, const QString& Album) {
    TPublishRecord record;
    record.Load(AddBackslash(Folder));
    const QString other = record.Album();
    // Empty also when the record names no album, so only a different recorded name is reported.
    return other.compare(Album, Qt::CaseInsensitive) == 0 ? QString() : other;
}

QString ReplaceWebAlbumQuestion(const QString& Folder, const QString& Other, const QString& Album) {
    // One arg call with three values fills the places in a single pass, so a "%1" inside an album
    // name stays as it is.
    return QCoreApplication::translate(
               "PublishFolder",
               "The folder \"%1\" holds the web album of \"%2\". Replace it with the "
               "web album of \"%3\"?")
        .arg(QDir::toNativeSeparators(Folder), Other, Album);
}

bool IsSameOrInsideFolder(const QString& Folder, const QString& Parent) {
    if (Folder.isEmpty() || Parent.isEmpty()) return false;
    const QString folder = resolvedPath(Folder);
    const QString parent = resolvedPath(Parent);
    // The separator at the end keeps /t/web2 from counting as inside /t/web.
    return folder == parent || folder.startsWith(AddBackslash(parent));
}

void CheckWebAlbumFolder(const QString& Folder, const QString& TemplatesRoot,
                         const QString& TemplateFolder) {
    // Either template path may be empty: IsSameOrInsideFolder then returns false and that path
    // forbids nothing.
    for (const QString& forbidden : {TemplatesRoot, TemplateFolder})
        if (IsSameOrInsideFolder(Folder, forbidden))
            throw Exception(
                QCoreApplication::translate("PublishFolder",
                                            "The web album cannot be created in \"%1\", because "
                                            "that folder holds album templates. Please choose "
                                            "another folder.")
                    .arg(QDir::toNativeSeparators(Folder)));
}

} // namespace quillo
