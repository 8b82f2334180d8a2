// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/publish_job.h"

#include "base/exception.h"
#include "webalbum/template.h"
#include "webalbum/web_album_generator.h"

namespace quillo {

TPublishJob::TPublishJob(QObject* Parent) : QObject(Parent) {}

TPublishJob::~TPublishJob() {
    Cancel();
    join();
}

void TPublishJob::join() {
    if (FThread.joinable()) FThread.join();
}

void TPublishJob::Cancel() {
    if (FCancel) FCancel->store(true);
}

bool TPublishJob::Start(const TTemplate& Template, const TImagesList& Pictures,
                        const TSaveParameters& Parameters) {
    if (FRunning) return false;
    join();
    FRunning = true;
    FCancel = std::make_shared<std::atomic<bool>>(false);
    // The worker reports through calls queued to the job: the job outlives the worker (the
    // destructor joins it), and calls still queued when the job goes are dropped with it.
    TPublishJob* self = this;
    FThread = std::thread([self, cancel = FCancel, &Template, Pictures, Parameters] {
        QString error;
        const auto feedback = [&](const TTemplate&, const QString& file, int position, int maximum,
                                  const QString& action) {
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
        const bool cancelled = cancel->load() && error.isEmpty();
        QMetaObject::invokeMethod(
            self,
            [self, error, cancelled] {
                self->FRunning = false;
                emit self->Finished(error, cancelled);
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace quillo
