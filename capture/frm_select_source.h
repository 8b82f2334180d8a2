// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Select Source": the scanner chooser. Lists the devices SANE finds (looked up on a worker
// thread, so the window stays responsive while slow backends probe the network), preselects the
// one chosen last, and offers the chosen device's common options: resolution, colour mode and
// scan area, each only where the device has it.
// Thread: UI thread; the look-ups run on the global thread pool and only their results come
// back here. A look-up still running when the dialog closes finishes unseen.
#include "capture/scan_types.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QList>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace quillo {

class TfrmSelectSource : public QDialog {
    Q_OBJECT
public:
    // Initial: the choice to preselect (device, resolution, mode).
    explicit TfrmSelectSource(const TScanRequest& Initial, QWidget* Parent = nullptr);
    ~TfrmSelectSource() override;

    // The device and options chosen; valid after the dialog was accepted.
    TScanRequest Request() const;
    // True once the device look-up has finished (with or without devices).
    bool DevicesListed() const { return FListed; }
    int DeviceCount() const { return int(FDevices.size()); }
    // True once the options of the selected device are shown.
    bool OptionsShown() const { return FOptionsShown; }

    static QString NoScannerText();

    QLabel* lblStatus;
    QListWidget* lbSources;
    QGroupBox* gbOptions;
    QComboBox* cbResolution;
    QComboBox* cbMode;
    QGroupBox* gbArea; // checkable: unchecked scans the device's default area
    QDoubleSpinBox* edtLeft;
    QDoubleSpinBox* edtTop;
    QDoubleSpinBox* edtWidth;
    QDoubleSpinBox* edtHeight;
    QDialogButtonBox* btnBox;

private:
    void DevicesFound();
    void SourceChanged();
    void CapabilitiesFound();
    void UpdateButtons();

    TScanRequest FInitial;
    QList<TScanDevice> FDevices;
    QString FListError;
    bool FListed = false;
    bool FOptionsShown = false;
    QString FOptionsDevice; // the device whose options are being read or shown
    std::optional<TScanCapabilities> FCapabilities;
    QFutureWatcher<QList<TScanDevice>> FDeviceLookup;
    QFutureWatcher<std::optional<TScanCapabilities>> FOptionsLookup;
};

} // namespace quillo
