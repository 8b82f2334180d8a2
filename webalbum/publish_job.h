// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One web album run as a job of the process's pools (base/background_jobs.h), so that the
// window that started it stays painted
// and can offer Cancel. The job copies the picture list and the parameters; the template is
// read on the worker and must stay alive and unchanged until Finished (the wizard keeps its
// catalogue untouched while a job runs).
//
// Thread: created, started, cancelled and destroyed on the UI thread; Progress arrives there as
// queued calls, and Finished when the job's future delivers its outcome through the event loop.
// After Cancel the picture in hand is finished, the run stops, and Finished still arrives
// (Cancelled true). Destroying a running job cancels it and waits for it; its pending signals
// are then dropped.
#include "webalbum/images_list.h"
#include "webalbum/save_parameters.h"

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <memory>

namespace quillo {

class TTemplate;

class TPublishJob : public QObject {
    Q_OBJECT
public:
    explicit TPublishJob(QObject* Parent = nullptr);
    ~TPublishJob() override;

    // Starts GenerateWebAlbum; false when a run is still going.
    bool Start(const TTemplate& Template, const TImagesList& Pictures,
               const TSaveParameters& Parameters);
    void Cancel();
    bool IsRunning() const { return FRunning; }

signals:
    void Progress(const QString& FileName, int Position, int Maximum, const QString& Action);
    // Error: the message for the user, empty on success and after a cancel.
    void Finished(const QString& Error, bool Cancelled);

private:
    struct TOutcome {
        QString Error;
        bool Cancelled = false;
    };

    QFutureWatcher<TOutcome> FRun;
    std::shared_ptr<std::atomic<bool>> FCancel;
    bool FRunning = false;
};

} // namespace quillo
