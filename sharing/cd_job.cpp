// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/cd_job.h"

#include "base/exception.h"
#include "base/helper.h"
#include "base/whole_file_writer.h"
#include "sharing/sharing_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillo {

namespace {
// Removes everything inside Folder without following symbolic links.
bool emptyFolder(const QString& folder) {
    bool ok = true;
    // Hidden and System bring in dot files, broken links and special files; any entry left off
    // this list would make the rmdir of its parent fail.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        // isDir follows links, so a link to a folder needs the second test: it goes to
        // QFile::remove, which deletes the link and leaves its target alone.
        if (entry.isDir() && !entry.isSymLink()) {
            // The recursion comes first because rmdir takes only an empty folder. ok stands last
            // so that an earlier failure does not stop the remaining entries from being removed.
            ok = emptyFolder(path) && QDir().rmdir(path) && ok;
        } else if (!QFile::remove(path)) {
            qCWarning(lcSharing) << "Cannot remove" << path << "from the CD staging folder";
            ok = false;
        }
    }
    return ok;
}
} // namespace

QString CdStagingFolder() {
    return AddBackslash(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) +
           QStringLiteral("Quillo/cd/");
}

QString PrepareStagingFolder() {
    const QString folder = CdStagingFolder();
    // A missing folder is no error here, as mkpath below creates it along with its parents.
    if (QFileInfo(folder).isDir() && !emptyFolder(folder))
        throw Exception(
            QCoreApplication::translate("CdBurner", "The folder \"%1\" could not be emptied.")
                .arg(folder));
    if (!QDir().mkpath(folder))
        throw Exception(
            QCoreApplication::translate("CdBurner", "Cannot create directory \"%1\"").arg(folder));
    return folder;
}

void WriteAutorun(const QString& Folder) {
    const QString autorun = AddBackslash(Folder) + QStringLiteral("autorun.inf");
    try {
        WholeFileWriter::WriteFile(autorun, "[Autorun]\r\nOpen=Index1.html\r\n");
    } catch (const FileWriteError& e) {
        throw Exception(QCoreApplication::translate("CdBurner", "Cannot create file \"%1\". %2")
                            .arg(autorun, e.Reason()));
    }
}

void BurnFolder(const TCdBurner::TRequest& Request, const TBurnFeedback& Feedback) {
    TCdBurner::TState state;
    // A short job may pass a phase between two polls; each phase it went through is still
    // reported, in order, before "Done".
    bool erasingShown = false, writingShown = false;
    // Burn calls this on the calling thread, so the two flags need no lock.
    TCdBurner::Burn(Request, state, [&] {
        if (Feedback) {
            const TBurnPhase phase = state.Phase.load();
            const bool erasing = phase == TBurnPhase::Erasing;
            erasingShown = erasingShown || erasing;
            writingShown = writingShown || phase == TBurnPhase::Writing;
            // Half an erase gives 50 of 100. While preparing, the maximum is 0 until the image
            // size is known, so Feedback must not divide by it unchecked. A cancel reaches the
            // burner at the next poll.
            if (Feedback(phase, erasing ? state.ErasePercent.load() : state.Written.load(),
                         erasing ? 100 : state.Total.load()))
                state.Cancel = true;
        }
    });
    // Reached only after a successful burn, since Burn raises otherwise; a failed or cancelled job
    // never reports Done. The answers of the calls below are ignored, as nothing is left to
    // cancel.
    if (!Feedback) return;
    const qint64 total = state.Total.load();
    if (Request.Erase && !erasingShown) Feedback(TBurnPhase::Erasing, 100, 100);
    if (!writingShown) Feedback(TBurnPhase::Writing, total, total);
    Feedback(TBurnPhase::Done, total, total);
}

} // namespace quillo
