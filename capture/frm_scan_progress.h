// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Scanning": runs one scan on a worker thread and shows its progress with a working Cancel.
// exec() returns Accepted when a picture was scanned (Result().FileName then names a temporary
// file that the caller owns). Cancel, Esc and the close box ask the device to stop; the window
// stays until the worker has ended, so nothing of the scan outlives it, and a picture finished
// just as Cancel was pressed is thrown away. The window waits for the scan's result, not for the
// worker: after a cancel the worker may still be telling the device to stop (which some
// backends never finish), and that must not hold the window, the program or its exit.
// Thread: UI thread; TScanner::Scan runs on a thread of its own, which the program waits for at
// exit for a few seconds at most.
#include "capture/scan_types.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quillo {

class TfrmScanProgress : public QDialog {
    Q_OBJECT
public:
    TfrmScanProgress(const TScanRequest& Request, QWidget* Parent = nullptr);
    ~TfrmScanProgress() override;

    const TScanResult& Result() const { return FResult; }
    bool IsCancelled() const { return FControl->Cancel; }
    void Cancel();

    QLabel* lblStatus;
    QProgressBar* pbProgress;
    QPushButton* btnCancel;

    int exec() override;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;

private:
    void ShowProgress();
    void Finished(const TScanResult& Result);

    TScanRequest FRequest;
    std::shared_ptr<TScanControl> FControl;
    TScanResult FResult;
    bool FRunning = false;
    QTimer* FPoll;
};

} // namespace quillo
