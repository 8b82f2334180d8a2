// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_archive.h"

#include "album/album.h"
#include "album/album_lock.h"
#include "album/albums.h"
#include "album/archiver.h"
#include "album/staging_folder.h"
#include "album/text_codec.h"
#include "base/background_jobs.h"
#include "base/exception.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "base/progress.h"
#include "base/whole_file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtEndian>
#include <functional>
#include <memory>
#include <optional>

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

// The same steps from a job on the pools: each goes to the progress routines as a call queued
// to the application (which outlives every job), in order.
TArchiver::TArchiveProgress postedProgress(const QString& textFormat) {
    return [textFormat](TArchiver*, const QString& fileName, qint32 total, qint32 index) {
        const QString text = textFormat.arg(QFileInfo(fileName).fileName());
        const int percent = total > 0 ? static_cast<int>(qint64(index) * 100 / total) : -1;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [text, percent] {
                SetProgressText(text);
                if (percent >= 0) SetProgress(percent);
            },
            Qt::QueuedConnection);
        return false;
    };
}

QString exportFileText() {
    return QCoreApplication::translate("AlbumArchive", "Adding file \"%1\"...");
}
QString importFileText() {
    return QCoreApplication::translate("AlbumArchive", "Extracting file \"%1\"...");
}

// A job's outcome: none on success, else the message (empty for a silent failure).
using Failure = std::optional<QString>;

// Runs Job on the pools with the progress window shown over the program; once it has ended,
// hides the window and hands Done the job's outcome on the UI thread, unless Context has gone
// meanwhile.
void runWithProgress(const QString& text, QObject* context, std::function<void()> job,
                     std::function<void(const Failure&)> done) {
    ShowProgress(text, false);
    auto* watcher = new QFutureWatcher<Failure>;
    QObject::connect(watcher, &QFutureWatcher<Failure>::finished, QCoreApplication::instance(),
                     [watcher, guard = QPointer<QObject>(context), done] {
                         const Failure failure = watcher->result();
                         watcher->deleteLater();
                         HideProgress();
                         if (guard && done) done(failure);
                     });
    watcher->setFuture(BackgroundJobs::run(JobKind::Waiting, [job]() -> Failure {
        try {
            job();
        } catch (const Exception& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return std::nullopt;
    }));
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
    // Plain files, hidden and system entries are listed too, as whatever bears the name stands in
    // the way of the new folder.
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
    // "Trip" becomes "Trip.alb" and "Trip.zip" stays. "Trip." has an empty suffix as well, but the
    // closing dot keeps it as typed.
    if (QFileInfo(Name).suffix().isEmpty() &&
        !QFileInfo(Name).fileName().endsWith(QLatin1Char('.')))
        return Name + QStringLiteral(".alb");
    return Name;
}

namespace {

// The album's folder, refusing one that is gone: it would give an archive of a header alone.
QString folderToExport(const TAlbum& Album) {
    const QString folder = Album.AlbumPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw Exception(
            QCoreApplication::translate("AlbumArchive", "Directory \"%1\" doesn't exist")
                .arg(folder.isEmpty() ? Album.Title() : folder));
    return folder;
}

void writeArchive(const QString& folder, const QString& albumTitle, const QString& ArchiveName,
                  const TArchiver::TArchiveProgress& progress) {
    // Written aside and renamed at the end: a failed export never destroys an older archive.
    QSaveFile file(ArchiveName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Exception(QCoreApplication::translate("AlbumArchive", "Cannot create file \"%1\". %2")
                            .arg(ArchiveName, file.errorString()));
    const QByteArray title = albumTitle.toUtf8();
    char header[8];
    qToLittleEndian(ArchiveMagic, header);
    qToLittleEndian(static_cast<qint32>(title.size()), header + 4);
    QString reason;
    if (!WriteFully(file, QByteArrayView(header, 8), &reason) || !WriteFully(file, title, &reason))
        throw Exception(CannotCreateFileMessage(ArchiveName, reason));
    TArchiver archiver(file);
    if (!archiver.PackFolder(folder, progress))
        throw Exception(
            QCoreApplication::translate("AlbumArchive", "Directory \"%1\" doesn't exist")
                .arg(folder));
    if (!file.commit())
        throw Exception(QCoreApplication::translate("AlbumArchive", "Cannot create file \"%1\". %2")
                            .arg(ArchiveName, file.errorString()));
}

QString exportText() {
    return QCoreApplication::translate("AlbumArchive", "Copying files to archive...");
}
QString importText() {
    return QCoreApplication::translate("AlbumArchive", "Extracting files from archive...");
}

} // namespace

void ExportAlbum(const TAlbum& Album, const QString& ArchiveName) {
    const QString folder = folderToExport(Album);
    ProgressGuard progress(exportText(), false);
    writeArchive(folder, Album.Title(), ArchiveName, progressCallback(exportFileText()));
}

void StartExportAlbum(const TAlbum& Album, const QString& ArchiveName, QObject* Context,
                      std::function<void(const std::optional<QString>& Error)> Done) {
    QString folder;
    try {
        folder = folderToExport(Album);
    } catch (const Exception& e) {
        if (Done) Done(e.message());
        return;
    }
    runWithProgress(
        exportText(), Context,
        [folder, title = Album.Title(), ArchiveName] {
            writeArchive(folder, title, ArchiveName, postedProgress(exportFileText()));
        },
        std::move(Done));
}

namespace {

// The album named in the archive's header, refused when the collection has it already; Body is
// where the archiver's part starts.
QString albumToImport(const TAlbums& Albums, const QString& ArchiveName, qint64* Body) {
    QFile file(ArchiveName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("AlbumArchive", "Cannot open file \"%1\". %2")
                            .arg(ArchiveName, file.errorString()));
    const QString name = readAlbumName(file);
    if (albumExists(Albums, name)) alreadyExists(name);
    *Body = file.pos();
    return name;
}

// Extracted into a hidden, marked folder first (skipped when albums are listed, removed on any
// error, and by a later start when this process dies meanwhile), then renamed: the album
// appears whole or not at all.
std::unique_ptr<TStagingFolder> stagingFor(const TAlbums& Albums) {
    TStagingFolder::RemoveAbandoned(Albums.RootPath());
    auto staging = std::make_unique<TStagingFolder>(Albums.RootPath(), QStringLiteral(".import-"));
    if (!staging->Valid())
        throw Exception(
            QCoreApplication::translate("AlbumArchive", "Cannot create directory \"%1\"")
                .arg(Albums.RootPath()));
    return staging;
}

void unpackArchive(const QString& ArchiveName, qint64 Body, const QString& Folder,
                   const TArchiver::TArchiveProgress& Progress) {
    QFile file(ArchiveName);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(Body))
        throw Exception(QCoreApplication::translate("AlbumArchive", "Cannot open file \"%1\". %2")
                            .arg(ArchiveName, file.errorString()));
    TArchiver archiver(file);
    archiver.UnpackTo(Folder, Progress);
    // A lock file that came with the archive (exported while a writer held the album) is never
    // a live lock here; kept, it would refuse every change of the imported album.
    QFile::remove(Folder + QLatin1Char('/') + QLatin1String(TAlbumLock::LockFileName));
}

// Puts the extracted album in place, opens it and adds it to the collection.
TAlbum* addImported(TAlbums& Albums, TStagingFolder& Staging, const QString& Name) {
    const QString folder = Albums.RootPath() + Name;
    if (albumExists(Albums, Name) || !Staging.Commit(folder)) alreadyExists(Name);
    auto album = std::make_unique<TAlbum>(Albums.RootPath());
    // An album that cannot be opened leaves no folder behind.
    auto undo = qScopeGuard([&] {
        album.reset();
        DeleteFolderTree(folder);
    });
    album->Open(Name);
    undo.dismiss();
    TAlbum* result = album.release();
    Albums.Add(result);
    return result;
}

} // namespace

TAlbum* ImportAlbum(TAlbums& Albums, const QString& ArchiveName, bool Quiet) {
    qint64 body = 0;
    const QString name = albumToImport(Albums, ArchiveName, &body);
    std::unique_ptr<ProgressGuard> progress;
    if (!Quiet) progress = std::make_unique<ProgressGuard>(importText(), false);
    const std::unique_ptr<TStagingFolder> staging = stagingFor(Albums);
    unpackArchive(ArchiveName, body, staging->Path(),
                  Quiet ? TArchiver::TArchiveProgress() : progressCallback(importFileText()));
    progress.reset();
    return addImported(Albums, *staging, name);
}

void StartImportAlbum(
    TAlbums& Albums, const QString& ArchiveName, QObject* Context,
    std::function<void(TAlbum* Album, const std::optional<QString>& Error)> Done) {
    qint64 body = 0;
    QString name;
    std::shared_ptr<TStagingFolder> staging;
    try {
        name = albumToImport(Albums, ArchiveName, &body);
        staging = stagingFor(Albums);
    } catch (const Exception& e) {
        if (Done) Done(nullptr, e.message());
        return;
    }
    TAlbums* albums = &Albums;
    runWithProgress(
        importText(), Context,
        [ArchiveName, body, folder = staging->Path()] {
            unpackArchive(ArchiveName, body, folder, postedProgress(importFileText()));
        },
        [albums, staging, name, Done](const Failure& error) {
            Failure failure = error;
            TAlbum* album = nullptr;
            if (!failure) {
                try {
                    album = addImported(*albums, *staging, name);
                } catch (const Exception& e) {
                    failure = e.message();
                }
            }
            if (Done) Done(album, failure);
        });
}

// Catches quillo::Exception alone; other exception types reach the caller. An error marked silent
// shows no box even when Silent is false, but still gives nullptr.
TAlbum* StartupImport(TAlbums& Albums, const QString& ArchiveName, bool Silent) {
    try {
        return ImportAlbum(Albums, ArchiveName, Silent);
    } catch (const Exception& e) {
        if (!Silent && !e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkError);
    }
    return nullptr;
}

} // namespace quillo
