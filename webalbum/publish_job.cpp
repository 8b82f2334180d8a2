// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/publish_job.h"

#include "base/background_jobs.h"
#include "base/exception.h"
#include "webalbum/template.h"
#include "webalbum/web_album_generator.h"

namespace quillo {

// Runs GenerateWebAlbum on a background worker and reports back to the thread that owns the job.
// Start makes a cancel flag for the run and shares it with the worker; the feedback callback
// queues Progress and reads the flag, which Cancel sets. The worker returns a TOutcome through the
// future, and the watcher connected here clears FRunning before it emits Finished, so a slot may
// call Start again at once.
TPublishJob::TPublishJob(QObject* Parent) : QObject(Parent) {
    connect(&FRun, &QFutureWatcher<TOutcome>::finished, this, [this] {
        const TOutcome outcome = FRun.result();
        FRunning = false;
        emit Finished(outcome.Error, outcome.Cancelled);
    });
}

// The order matters: the cancel shortens the wait, the disconnect keeps Finished from being
// emitted by a dying job, and the wait keeps self valid for the worker.
TPublishJob::~TPublishJob() {
    Cancel();
    FRun.disconnect(this);
    FRun.waitForFinished();
}

void TPublishJob::Cancel() {
    if (FCancel) FCancel->store(true);
}

bool TPublishJob::Start(const TTemplate& Template, const TImagesList& Pictures,
                        const TSaveParameters& Parameters) {
    if (FRunning) return false;
    FRunning = true;
    FCancel = std::make_shared<std::atomic<bool>>(false);
    // The run reports through calls queued to the job: the job outlives the run (the
    // destructor waits for it), and calls still queued when the job goes are dropped with it.
    TPublishJob* self = this;
    FRun.setFuture(BackgroundJobs::run(
        JobKind::Waiting, [self, cancel = FCancel, &Template, Pictures, Parameters] {
            QString error;
            const auto feedback = [&](const TTemplate&, const QString& file, int position,
                                      int maximum, const QString& action) {
                QMetaObject::invokeMethod(
                    self,
                    [self, file, position, maximum, action] {
                        emit self->Progress(file, position, maximum, action);
                    },
                    Qt::QueuedConnection);
                return !cancel->load();
            };
            try {
                GenerateWebAlbum(Template, Pictures, Parameters, feedback);
            } catch (const Exception& e) {
                error = e.message();
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            // An error wins over a cancel: Cancelled is true only when there is no message to
            // show.
            return TOutcome{error, cancel->load() && error.isEmpty()};
        }));
    return true;
}

} // namespace quillo
