// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/frm_scan_progress.h"

#include "base/background_jobs.h"
#include "capture/capture_file.h"
#include "capture/scanner.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillo {

TfrmScanProgress::TfrmScanProgress(const TScanRequest& Request, QWidget* Parent)
    : QDialog(Parent), FRequest(Request), FControl(std::make_shared<TScanControl>()) {
    setObjectName(QStringLiteral("frmScanProgress"));
    setWindowTitle(tr("Scanning"));
    lblStatus = new QLabel(tr("Scanning from %1...")
                               .arg(!Request.DeviceLabel.isEmpty() ? Request.DeviceLabel
                                    : !Request.Device.isEmpty()    ? Request.Device
                                                                   : tr("the scanner")),
                           this);
    pbProgress = new QProgressBar(this);
    pbProgress->setRange(0, 0); // busy until the device tells the picture's size
    pbProgress->setMinimumWidth(300);
    btnCancel = new QPushButton(tr("Cancel"), this);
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
}

TfrmScanProgress::~TfrmScanProgress() {
    // A scan still running behind the window is cancelled; its picture, if one still comes, is
    // removed by the control's cancel rule.
    if (FRunning) {
        FControl->Cancel = true;
        FControl->Published();
    }
}

int TfrmScanProgress::exec() {
    FRunning = true;
    // A detached job: a backend may hang in its cancel for good, and the program must still end
    // (after waiting a while, so that SANE is not taken apart under a scan letting its device go).
    BackgroundJobs::run(JobKind::Detached, [request = FRequest, control = FControl] {
        TScanner::Scan(request, control.get());
    });
    FPoll->start();
    return QDialog::exec();
}

void TfrmScanProgress::ShowProgress() {
    if (const std::optional<TScanResult> result = FControl->Published()) return Finished(*result);
    const int percent = FControl->Percent;
    if (percent < 0) return;
    if (pbProgress->maximum() == 0) pbProgress->setRange(0, 100);
    pbProgress->setValue(percent);
}

void TfrmScanProgress::Cancel() {
    if (!FRunning || FControl->Cancel) return;
    FControl->Cancel = true;
    btnCancel->setEnabled(false);
    lblStatus->setText(tr("Cancelling..."));
}

void TfrmScanProgress::Finished(const TScanResult& Result) {
    FRunning = false;
    FPoll->stop();
    FResult = Result;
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
