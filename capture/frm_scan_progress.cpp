// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/frm_scan_progress.h"

#include "capture/capture_file.h"
#include "capture/scanner.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace quillo {

TfrmScanProgress::TfrmScanProgress(const TScanRequest& Request, QWidget* Parent)
    : QDialog(Parent), FRequest(Request), FControl(std::make_shared<TScanControl>()) {
    setObjectName(QStringLiteral("frmScanProgress"));
    setWindowTitle(QStringLiteral("Scanning"));
    lblStatus = new QLabel(QStringLiteral("Scanning from %1...")
                               .arg(!Request.DeviceLabel.isEmpty() ? Request.DeviceLabel
                                    : !Request.Device.isEmpty()    ? Request.Device
                                                                   : QStringLiteral("the scanner")),
                           this);
    pbProgress = new QProgressBar(this);
    pbProgress->setRange(0, 0); // busy until the device tells the picture's size
    pbProgress->setMinimumWidth(300);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addWidget(pbProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    FPoll = new QTimer(this);
    FPoll->setInterval(100);
    connect(FPoll, &QTimer::timeout, this, &TfrmScanProgress::ShowProgress);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmScanProgress::Cancel);
    connect(&FWatcher, &QFutureWatcherBase::finished, this, &TfrmScanProgress::Finished);
}

TfrmScanProgress::~TfrmScanProgress() {
    // Never left running behind the window: wait for the worker and drop its picture.
    if (FRunning) {
        FControl->Cancel = true;
        FWatcher.waitForFinished();
        RemoveTempBitmap(FWatcher.result().FileName);
    }
}

int TfrmScanProgress::exec() {
    FRunning = true;
    std::shared_ptr<TScanControl> control = FControl;
    const TScanRequest request = FRequest;
    FWatcher.setFuture(
        QtConcurrent::run([request, control] { return TScanner::Scan(request, control.get()); }));
    FPoll->start();
    return QDialog::exec();
}

void TfrmScanProgress::ShowProgress() {
    const int percent = FControl->Percent;
    if (percent < 0) return;
    if (pbProgress->maximum() == 0) pbProgress->setRange(0, 100);
    pbProgress->setValue(percent);
}

void TfrmScanProgress::Cancel() {
    if (!FRunning || FControl->Cancel) return;
    FControl->Cancel = true;
    btnCancel->setEnabled(false);
    lblStatus->setText(QStringLiteral("Cancelling..."));
}

void TfrmScanProgress::Finished() {
    FRunning = false;
    FPoll->stop();
    FResult = FWatcher.result();
    if (FControl->Cancel && FResult.Status == TScanStatus::ssDone) {
        RemoveTempBitmap(FResult.FileName);
        FResult = TScanResult{TScanStatus::ssCancelled, {}, {}, 0, {}};
    }
    if (FResult.Status == TScanStatus::ssDone)
        QDialog::accept();
    else
        QDialog::reject();
}

void TfrmScanProgress::reject() {
    if (FRunning)
        Cancel(); // the window closes when the worker has ended
    else
        QDialog::reject();
}

void TfrmScanProgress::closeEvent(QCloseEvent* Event) {
    if (FRunning) {
        Cancel();
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

} // namespace quillo
