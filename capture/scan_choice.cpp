// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/scan_choice.h"

#include "base/globals.h"
#include "base/registry.h"
#include "capture/capture_log.h"

namespace quillo {

namespace {
// Stores the last scanner choice as three values under one registry key and reads them back into a
// TScanRequest. Loading starts from a default request and replaces just the fields it finds, so a
// missing key is no error. Saving reports failure in the log alone, and the caller carries on.
QString scannerKey() {
    return RegistryBase + QStringLiteral("\\Scanner");
}
const QString DeviceValue = QStringLiteral("Device");
const QString ResolutionValue = QStringLiteral("Resolution");
const QString ModeValue = QStringLiteral("Mode");
} // namespace

TScanRequest LoadScanChoice() {
    TScanRequest choice;
    TRegistry registry(SettingsFileName());
    if (!registry.OpenKey(scannerKey(), false)) return choice;
    // The type is checked before reading, so a missing value or one of another type leaves the
    // field at its default.
    if (registry.GetDataType(DeviceValue) == regString)
        choice.Device = registry.ReadString(DeviceValue);
    // A negative stored number becomes 0.
    if (registry.GetDataType(ResolutionValue) == regDWord)
        choice.Resolution = qMax(0, registry.ReadInteger(ResolutionValue));
    if (registry.GetDataType(ModeValue) == regString) choice.Mode = registry.ReadString(ModeValue);
    return choice;
}

void SaveScanChoice(const TScanRequest& Choice) {
    TRegistry registry(SettingsFileName());
    if (!registry.OpenKey(scannerKey(), true)) {
        qCWarning(lcCapture).noquote() << "scanner choice not stored:" << registry.LastMessage();
        return;
    }
    registry.WriteString(DeviceValue, Choice.Device);
    registry.WriteInteger(ResolutionValue, Choice.Resolution);
    registry.WriteString(ModeValue, Choice.Mode);
    if (!registry.CloseKey())
        qCWarning(lcCapture).noquote() << "scanner choice not stored:" << registry.LastMessage();
}

} // namespace quillo
