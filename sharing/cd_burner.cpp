#include "sharing/cd_burner.h"

#include "base/exception.h"
#include "base/globals.h"
#include "sharing/burn_glue.h"
#include "sharing/event_wait.h"
#include "sharing/sharing_log.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace quillo {

namespace {
// libburn and libisofs keep process-wide state: one operation at a time.
std::mutex& libraryLock() {
    static std::mutex lock;
    return lock;
}

QString failed(const QString& reason) {
    return QStringLiteral("The Album CD could not be written: ") + reason;
}
} // namespace

QByteArray TCdBurner::VolumeId(const QString& Label) {
    QByteArray id = Label.trimmed().toUtf8();
    if (id.size() <= 32) return id;
    qsizetype end = 32;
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
            failed(QStringLiteral("the folder \"%1\" does not exist.").arg(Request.Folder)));
    if (Request.Address.isEmpty())
        throw Exception(failed(QStringLiteral("no recorder is selected.")));
    const QByteArray address = Request.Address.toUtf8();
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
    RunWhileWaiting([&] { rc = qb_burn(&job); },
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
    State.Written = State.Total.load();
    State.Phase = TBurnPhase::Done;
}

} // namespace quillo
