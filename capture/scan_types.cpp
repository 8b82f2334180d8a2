// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/scan_types.h"

#include "capture/capture_file.h"

namespace quillo {

// Names devices for display and settles a scan's result against a cancel: both hand-over methods
// apply the cancel rule under one mutex, so worker and window get the same outcome.
QString TScanDevice::DisplayName() const {
    const QString label = ModelName();
    return label == Name ? Name : QStringLiteral("%1 (%2)").arg(label, Name);
}

QString TScanDevice::ModelName() const {
    const QString model = QStringList{Vendor, Model}.join(QLatin1Char(' ')).trimmed();
    return model.isEmpty() ? Name : model;
}

TScanResult TScanControl::Publish(TScanResult Result) {
    const std::lock_guard lock(FMutex);
    FResult = std::move(Result);
    ApplyCancel();
    return *FResult;
}

std::optional<TScanResult> TScanControl::Published() {
    const std::lock_guard lock(FMutex);
    ApplyCancel();
    return FResult;
}

void TScanControl::ApplyCancel() {
    // After the swap below the status is no longer ssDone, so a later call cannot remove the file
    // twice.
    if (!FResult || !Cancel || FResult->Status != TScanStatus::ssDone) return;
    RemoveTempBitmap(FResult->FileName);
    FResult = TScanResult{TScanStatus::ssCancelled, {}, {}, 0, {}};
}

} // namespace quillo
