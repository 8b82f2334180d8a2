// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/mail_archive.h"

#include "album/album.h"
#include "album/album_archive.h"
#include "base/exception.h"
#include "sharing/sharing_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <optional>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quillo {

namespace {

// Gives each mail archive a private temporary folder and decides when that folder goes. The public
// constructor and Start both begin with the FolderOnly constructor, export the album to its path
// and then call Seal. The destructor removes the folder, passes it to the registry behind atExit()
// for removal at process end, or leaves it in place. The process id in the folder's name later
// lets RemoveLeftoverMailArchives tell the folders of ended processes from those in use.
const QString kPrefix = QStringLiteral("quillo-mail-");

// Unlinks the entries of the folder (never following a link; the folder holds files only) and
// the folder itself.
void removeFolder(const QString& folder) {
    // Failures are logged and not thrown, since this runs in destructors and in a catch block that
    // must rethrow the first error.
    QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (::unlink(QFile::encodeName(dir.filePath(name)).constData()) != 0)
            qCWarning(lcSharing) << "Cannot remove" << dir.filePath(name) << std::strerror(errno);
    if (::rmdir(QFile::encodeName(folder).constData()) != 0 && errno != ENOENT)
        qCWarning(lcSharing) << "Cannot remove the folder" << folder << std::strerror(errno);
}

// The folders to remove when the process ends, and the archives handed over so far.
struct AtExit {
    QList<QString> folders;
    QList<QString> handed;
    ~AtExit() {
        for (const QString& folder : folders)
            removeFolder(folder);
    }
};

AtExit& atExit() {
    static AtExit registry;
    return registry;
}

bool isRunning(pid_t pid) {
    // Signal 0 sends nothing and just tests whether the process exists; EPERM means it exists but
    // belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

MailArchive::MailArchive(const TAlbum& Album, FolderOnly) {
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + kPrefix +
                                           QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    // mkdtemp overwrites the six X in place, so pattern then holds the real name, such as
    // quillo-mail-4242-aB3xYz for process 4242.
    if (!::mkdtemp(pattern.data()))
        throw Exception(
            QCoreApplication::translate("MailArchive", "Cannot create a folder in \"%1\". %2")
                .arg(QDir::tempPath(), QString::fromLocal8Bit(std::strerror(errno))));
    FFolder = QFile::decodeName(pattern);
    FPath = FFolder + QLatin1Char('/') + Album.Title() + QStringLiteral(".alb");
}

void MailArchive::Seal() const {
    if (::chmod(QFile::encodeName(FPath).constData(), S_IRUSR | S_IWUSR) != 0)
        throw Exception(QCoreApplication::translate("MailArchive", "Cannot create file \"%1\". %2")
                            .arg(FPath, QString::fromLocal8Bit(std::strerror(errno))));
}

MailArchive::MailArchive(const TAlbum& Album) : MailArchive(Album, FolderOnly{}) {
    try {
        ExportAlbum(Album, FPath);
        Seal();
    } catch (...) {
        // The delegated constructor has completed, so the destructor runs too after the rethrow;
        // its removeFolder then finds no folder, which ENOENT keeps out of the log.
        removeFolder(FFolder);
        throw;
    }
}

void MailArchive::Start(const TAlbum& Album, QObject* Context, TDone Done) {
    std::shared_ptr<MailArchive> archive;
    try {
        archive.reset(new MailArchive(Album, FolderOnly{}));
    } catch (const Exception& e) {
        // A folder that cannot be made is reported before Start returns, not later from the job.
        if (Done) Done(nullptr, e.message());
        return;
    }
    // The archive goes with the job's outcome: to Done, or away with its folder.
    StartExportAlbum(Album, archive->path(), Context,
                     [archive, Done](const std::optional<QString>& error) mutable {
                         // Taking the pointer out of the callback (hence mutable) ends the
                         // callback's share in the archive, however long the job keeps the
                         // callback.
                         std::shared_ptr<MailArchive> made = std::exchange(archive, nullptr);
                         QString failure = error.value_or(QString());
                         if (!error) {
                             try {
                                 made->Seal();
                             } catch (const Exception& e) {
                                 failure = e.message();
                             }
                         }
                         // Both tests are needed: an export error may carry an empty text, and a
                         // failed Seal sets failure alone.
                         if (error || !failure.isEmpty()) made.reset();
                         if (Done) Done(std::move(made), failure);
                     });
}

MailArchive::~MailArchive() {
    AtExit& registry = atExit();
    // removeAll comes first so that the path leaves the list in every case; the second test lets
    // AfterExit win over a hand-over.
    if (registry.handed.removeAll(FPath) > 0 && FKeep == Keep::No) FKeep = Keep::UntilExit;
    if (FKeep == Keep::UntilExit)
        registry.folders << FFolder;
    else if (FKeep == Keep::No)
        removeFolder(FFolder);
}

void MailArchive::handedOver(const QString& Path) {
    // The list is read when the archive is destroyed, so a path noted after that has no effect.
    atExit().handed << Path;
}

void RemoveLeftoverMailArchives() {
    static const QRegularExpression name(QStringLiteral("^quillo-mail-(\\d+)-[^/]{6}$"));
    const QDir temp(QDir::tempPath());
    for (const QString& entry : temp.entryList({kPrefix + QLatin1Char('*')},
                                               QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch()) continue;
        // Digits too long for the conversion give 0, and kill(0, 0) addresses the caller's own
        // process group, so such a folder counts as running and stays.
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        if (pid == ::getpid() || isRunning(pid)) continue;
        const QString folder = temp.filePath(entry);
        struct stat st;
        // lstat examines the entry itself, so a link that took this name after the listing is
        // skipped.
        if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        removeFolder(folder);
    }
}

} // namespace quillo
