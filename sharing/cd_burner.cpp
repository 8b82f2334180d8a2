// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/cd_burner.h"

#include "base/background_jobs.h"
#include "base/exception.h"
#include "base/globals.h"
#include "sharing/burn_glue.h"
#include "sharing/sharing_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace quillo {

namespace {
// libburn and libisofs keep process-wide state: one operation at a time.
std::mutex& libraryLock() {
    static std::mutex lock;
    return lock;
}

QString failed(const QString& reason) {
    return QCoreApplication::translate("CdBurner", "The Album CD could not be written: %1")
        .arg(reason);
}

const QLatin1String kImagePrefix("stdio:");

// The permission bits of an existing file, for the file that replaces it.
::mode_t imageMode(const QFileInfo& File) {
    struct stat st {};
    return ::stat(QFile::encodeName(File.absoluteFilePath()).constData(), &st) == 0
               ? ::mode_t(st.st_mode & 07777)
               : ::mode_t(0644);
}

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// An image file is written as a new file beside the target (libburn writes over a file from
// its start, so burning straight into the target would destroy the old image first); the new
// file takes the target's place only once the burn succeeded. A device ("stdio:/dev/null")
// is written as it is. The file is created with the default permissions (the umask applies),
// or with those of the image it replaces.
class ImageTarget {
public:
    explicit ImageTarget(const QString& Address) {
        if (!Address.startsWith(kImagePrefix)) return;
        const QFileInfo target(Address.mid(kImagePrefix.size()));
        if (target.exists() && !target.isFile()) return;
        // The file a link names is the one replaced, not the link.
        FTarget = target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
        const QFileInfo final(FTarget);
        const QByteArray stem =
            QFile::encodeName(final.absolutePath() + QStringLiteral("/.") + final.fileName());
        for (int attempt = 0; FFile.isEmpty(); ++attempt) {
            const QByteArray name =
                stem + ".part-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && (errno != EEXIST || attempt > 100))
                throw Exception(
                    failed(QCoreApplication::translate(
                               "CdBurner", "the image file \"%1\" cannot be created. %2")
                               .arg(FTarget, systemReason())));
            if (fd < 0) continue;
            if (final.exists()) ::fchmod(fd, imageMode(final));
            ::close(fd);
            FFile = QFile::decodeName(name);
        }
    }
    ~ImageTarget() {
        if (!FFile.isEmpty()) QFile::remove(FFile);
    }
    ImageTarget(const ImageTarget&) = delete;
    ImageTarget& operator=(const ImageTarget&) = delete;

    // What libburn is given: the new file, or the address as it was.
    QByteArray Address(const QString& Requested) const {
        return (FFile.isEmpty() ? Requested : kImagePrefix + FFile).toUtf8();
    }
    // Puts the written image in the target's place, on the disk before the old one goes.
    void Commit() {
        if (FFile.isEmpty()) return;
        const QByteArray from = QFile::encodeName(FFile);
        const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!synced || ::rename(from.constData(), QFile::encodeName(FTarget).constData()) != 0)
            throw Exception(failed(QCoreApplication::translate(
                                       "CdBurner", "the image file \"%1\" cannot be written. %2")
                                       .arg(FTarget, systemReason())));
        FFile.clear();
    }

private:
    QString FTarget;
    QString FFile; // the new file while it is not yet in place
};
} // namespace

QByteArray TCdBurner::VolumeId(const QString& Label) {
    QByteArray id = Label.trimmed().toUtf8();
    if (id.size() <= 32) return id;
    qsizetype end = 32;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to a byte that
    // starts one. With 31 ASCII letters and a two-byte é, id[32] is a continuation byte and end
    // drops to 31, leaving the é out whole.
    while (end > 0 && (uchar(id[end]) & 0xC0) == 0x80)
        --end;
    return id.left(end);
}

QList<TRecorder> TCdBurner::Recorders() {
    std::lock_guard guard(libraryLock());
    qb_recorder* list = nullptr;
    int count = 0;
    char error[QB_TEXT] = {};
    const int rc = qb_list(&list, &count, error, sizeof error);
    // Owned before rc is tested, so the array is freed on the exception path too.
    std::unique_ptr<qb_recorder, decltype(&std::free)> owned(list, &std::free);
    if (rc != 0) throw Exception(QString::fromUtf8(error));
    QList<TRecorder> recorders;
    for (int i = 0; i < count; ++i)
        recorders.append({QString::fromUtf8(list[i].address), QString::fromUtf8(list[i].name)});
    return recorders;
}

void TCdBurner::Burn(const TRequest& Request, TState& State, const std::function<void()>& Poll) {
    const QFileInfo folder(Request.Folder);
    if (!folder.isDir())
        throw Exception(
            failed(QCoreApplication::translate("CdBurner", "the folder \"%1\" does not exist.")
                       .arg(Request.Folder)));
    if (Request.Address.isEmpty())
        throw Exception(
            failed(QCoreApplication::translate("CdBurner", "no recorder is selected.")));
    ImageTarget target(Request.Address);
    const QByteArray address = target.Address(Request.Address);
    // libisofs needs the real absolute path of the tree.
    const QByteArray path = QFile::encodeName(folder.canonicalFilePath());
    const QByteArray volume = VolumeId(Request.VolumeId);
    const QByteArray application = (MakerName + QLatin1Char(' ') + ProgramName).toUtf8();

    std::lock_guard guard(libraryLock());
    qb_job job{};
    job.address = address.constData();
    job.folder = path.constData();
    job.volume_id = volume.constData();
    job.application_id = application.constData();
    job.erase = Request.Erase;
    job.eject = Request.Eject;

    // The glue reads its job's cancel field and writes its progress; relay both while it runs.
    const auto relay = [&] {
        if (State.Cancel.load()) __atomic_store_n(&job.cancel, 1, __ATOMIC_RELEASE);
        State.Phase = TBurnPhase(__atomic_load_n(&job.phase, __ATOMIC_ACQUIRE));
        State.ErasePercent = __atomic_load_n(&job.erase_percent, __ATOMIC_ACQUIRE);
        State.Total = __atomic_load_n(&job.total, __ATOMIC_ACQUIRE);
        State.Written = __atomic_load_n(&job.written, __ATOMIC_ACQUIRE);
    };
    int rc = -1;
    BackgroundJobs::waitWatching([&] { rc = qb_burn(&job); },
                                 [&] {
                                     relay();
                                     if (Poll) Poll();
                                 },
                                 20);
    relay();
    if (rc != 0) {
        const QString reason = QString::fromUtf8(job.error);
        qCDebug(lcSharing) << "Burning to" << Request.Address << "failed:" << reason;
        throw Exception(failed(reason));
    }
    target.Commit();
    State.Written = State.Total.load();
    State.Phase = TBurnPhase::Done;
}

} // namespace quillo
