// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_archive.h"

#include "album/album.h"
#include "album/album_lock.h"
#include "album/albums.h"
#include "album/archiver.h"
#include "album/staging_folder.h"
#include "album/text_codec.h"
#include "base/exception.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "base/progress.h"
#include "base/whole_file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtEndian>
#include <memory>

namespace quillo {

namespace {
// Album names are folder names; real ones are far shorter.
constexpr qint32 MaxAlbumNameBytes = 4096;

[[noreturn]] void badFormat() {
    throw Exception(QCoreApplication::translate("AlbumArchive", "Unknow file format."));
}

TArchiver::TArchiveProgress progressCallback(const QString& textFormat) {
    return [textFormat](TArchiver*, const QString& fileName, qint32 total, qint32 index) {
        SetProgressText(textFormat.arg(QFileInfo(fileName).fileName()));
        if (total > 0) SetProgress(static_cast<int>(qint64(index) * 100 / total));
        return false;
    };
}

QString readAlbumName(QFile& file) {
    char header[8];
    if (file.read(header, 4) != 4 || qFromLittleEndian<quint32>(header) != ArchiveMagic)
        badFormat();
    if (file.read(header + 4, 4) != 4) badFormat();
    const qint32 length = qFromLittleEndian<qint32>(header + 4);
    if (length <= 0 || length > MaxAlbumNameBytes) badFormat();
    const QByteArray bytes = file.read(length);
    if (bytes.size() != length) badFormat();
    const QString name = DecodeUtf8OrWindows1252(bytes);
    if (name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        badFormat();
    if (!TitleValid(name))
        throw Exception(
            QCoreApplication::translate("AlbumArchive", "The name contains invalid characters."));
    return name;
}

// An album of that name in the collection, or a folder of that name on disk, in any letter case.
bool albumExists(const TAlbums& albums, const QString& name) {
    if (albums.FindByTitle(name)) return true;
    const QStringList folders =
        QDir(albums.RootPath())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Unsorted);
    for (const QString& folder : folders)
        if (SameTextAscii(folder, name)) return true;
    return false;
}

[[noreturn]] void alreadyExists(const QString& name) {
    throw Exception(
        QCoreApplication::translate("AlbumArchive",
                                    "Album \"%1\" already exists. Cannot import. Try renaming the "
                                    "album and import again.")
            .arg(name));
}
} // namespace

QString ArchiveFileName(const QString& Name) {
    if (QFileInfo(Name).suffix().isEmpty() &&
        !QFileInfo(Name).fileName().endsWith(QLatin1Char('.')))
        return Name + QStringLiteral(".alb");
    return Name;
}

void ExportAlbum(const TAlbum& Album, const QString& ArchiveName) {
    // An album without its folder would give an archive of a header alone.
    const QString folder = Album.AlbumPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw Exception(
            QCoreApplication::translate("AlbumArchive", "Directory \"%1\" doesn't exist")
                .arg(folder.isEmpty() ? Album.Title() : folder));
    ProgressGuard progress(
        QCoreApplication::translate("AlbumArchive", "Copying files to archive..."), false);
    // Written aside and renamed at the end: a failed export never destroys an older archive.
    QSaveFile file(ArchiveName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Exception(QCoreApplication::translate("AlbumArchive", "Cannot create file \"%1\". %2")
                            .arg(ArchiveName, file.errorString()));
    const QByteArray title = Album.Title().toUtf8();
    char header[8];
    qToLittleEndian(ArchiveMagic, header);
    qToLittleEndian(static_cast<qint32>(title.size()), header + 4);
    QString reason;
    if (!WriteFully(file, QByteArrayView(header, 8), &reason) || !WriteFully(file, title, &reason))
        throw Exception(CannotCreateFileMessage(ArchiveName, reason));
    TArchiver archiver(file);
    if (!archiver.PackFolder(folder, progressCallback(QCoreApplication::translate(
                                         "AlbumArchive", "Adding file \"%1\"..."))))
        throw Exception(
            QCoreApplication::translate("AlbumArchive", "Directory \"%1\" doesn't exist")
                .arg(folder));
    if (!file.commit())
        throw Exception(QCoreApplication::translate("AlbumArchive", "Cannot create file \"%1\". %2")
                            .arg(ArchiveName, file.errorString()));
}

TAlbum* ImportAlbum(TAlbums& Albums, const QString& ArchiveName, bool Quiet) {
    QFile file(ArchiveName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("AlbumArchive", "Cannot open file \"%1\". %2")
                            .arg(ArchiveName, file.errorString()));
    const QString name = readAlbumName(file);
    if (albumExists(Albums, name)) alreadyExists(name);

    std::unique_ptr<ProgressGuard> progress;
    if (!Quiet)
        progress = std::make_unique<ProgressGuard>(
            QCoreApplication::translate("AlbumArchive", "Extracting files from archive..."), false);

    // Extracted into a hidden, marked folder first (skipped when albums are listed, removed on
    // any error, and by a later start when this process dies meanwhile), then renamed: the
    // album appears whole or not at all.
    TStagingFolder::RemoveAbandoned(Albums.RootPath());
    TStagingFolder staging(Albums.RootPath(), QStringLiteral(".import-"));
    if (!staging.Valid())
        throw Exception(
            QCoreApplication::translate("AlbumArchive", "Cannot create directory \"%1\"")
                .arg(Albums.RootPath()));
    TArchiver archiver(file);
    archiver.UnpackTo(staging.Path(), Quiet ? TArchiver::TArchiveProgress()
                                            : progressCallback(QCoreApplication::translate(
                                                  "AlbumArchive", "Extracting file \"%1\"...")));
    file.close();
    progress.reset();
    // A lock file that came with the archive (exported while a writer held the album) is never
    // a live lock here; kept, it would refuse every change of the imported album.
    QFile::remove(staging.Path() + QLatin1Char('/') + QLatin1String(TAlbumLock::LockFileName));

    const QString folder = Albums.RootPath() + name;
    if (albumExists(Albums, name) || !staging.Commit(folder)) alreadyExists(name);
    auto album = std::make_unique<TAlbum>(Albums.RootPath());
    // An album that cannot be opened leaves no folder behind.
    auto undo = qScopeGuard([&] {
        album.reset();
        DeleteFolderTree(folder);
    });
    album->Open(name);
    undo.dismiss();
    TAlbum* result = album.release();
    Albums.Add(result);
    return result;
}

TAlbum* StartupImport(TAlbums& Albums, const QString& ArchiveName, bool Silent) {
    try {
        return ImportAlbum(Albums, ArchiveName, Silent);
    } catch (const Exception& e) {
        if (!Silent && !e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkError);
    }
    return nullptr;
}

} // namespace quillo
