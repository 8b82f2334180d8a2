// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/frm_select_source.h"

#include "capture/capture_log.h"
#include "capture/scanner.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace quillo {

// Fills the scanner chooser in two background look-ups and turns its controls back into a scan
// request. The constructor starts the device look-up; its result is listed and a row selected, and
// that selection starts the look-up of the device's options. FDevices runs parallel to the rows of
// the list, so a row number finds its device. Each change of selection drops the options held so
// far, and the Scan button stays disabled until those of the new device have been dealt with.
QString TfrmSelectSource::NoScannerText() {
    return QCoreApplication::translate("quillo::TfrmSelectSource", "No scanner found.");
}

namespace {
// The box keeps Qt's default range until CapabilitiesFound sets one from the device's area.
QDoubleSpinBox* millimetres(QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(1);
    box->setSuffix(QCoreApplication::translate("quillo::TfrmSelectSource", " mm"));
    return box;
}
} // namespace

TfrmSelectSource::TfrmSelectSource(const TScanRequest& Initial, QWidget* Parent)
    : QDialog(Parent), FInitial(Initial) {
    setObjectName(QStringLiteral("frmSelectSource"));
    setWindowTitle(tr("Select Source"));

    lblStatus = new QLabel(tr("Looking for scanners..."), this);
    lbSources = new QListWidget(this);
    lbSources->setObjectName(QStringLiteral("lbSources"));
    lblStatus->setBuddy(lbSources);

    gbOptions = new QGroupBox(tr("Options"), this);
    cbResolution = new QComboBox(gbOptions);
    cbMode = new QComboBox(gbOptions);
    auto* options = new QFormLayout(gbOptions);
    options->addRow(tr("&Resolution:"), cbResolution);
    options->addRow(tr("Colour &mode:"), cbMode);

    gbArea = new QGroupBox(tr("Scan &area"), this);
    gbArea->setCheckable(true);
    // The check mark outlives a change of device: SourceChanged disables the group but does not
    // uncheck it.
    gbArea->setChecked(false);
    edtLeft = millimetres(gbArea);
    edtTop = millimetres(gbArea);
    edtWidth = millimetres(gbArea);
    edtHeight = millimetres(gbArea);
    auto* area = new QGridLayout(gbArea);
    area->addWidget(new QLabel(tr("Left:"), gbArea), 0, 0);
    area->addWidget(edtLeft, 0, 1);
    area->addWidget(new QLabel(tr("Top:"), gbArea), 0, 2);
    area->addWidget(edtTop, 0, 3);
    area->addWidget(new QLabel(tr("Width:"), gbArea), 1, 0);
    area->addWidget(edtWidth, 1, 1);
    area->addWidget(new QLabel(tr("Height:"), gbArea), 1, 2);
    area->addWidget(edtHeight, 1, 3);

    btnBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnBox->button(QDialogButtonBox::Ok)->setText(tr("&Scan"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addWidget(lbSources);
    layout->addWidget(gbOptions);
    layout->addWidget(gbArea);
    layout->addWidget(btnBox);

    connect(btnBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lbSources, &QListWidget::currentRowChanged, this, &TfrmSelectSource::SourceChanged);
    // A double click does not go through the Scan button, so it has to test the button's state
    // itself. Otherwise it could accept the dialog before the options have arrived.
    connect(lbSources, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnBox->button(QDialogButtonBox::Ok)->isEnabled()) accept();
    });
    // Both watchers are connected before they get a future, so that a look-up that ends quickly is
    // not missed.
    connect(&FDeviceLookup, &QFutureWatcherBase::finished, this, &TfrmSelectSource::DevicesFound);
    connect(&FOptionsLookup, &QFutureWatcherBase::finished, this,
            &TfrmSelectSource::CapabilitiesFound);

    gbOptions->setEnabled(false);
    gbArea->setEnabled(false);
    UpdateButtons();
    // The worker captures nothing of the dialog, so it may run on after the dialog is gone. An
    // error goes to the log only; the user sees the list, or the "no scanner" text if it is empty.
    FDeviceLookup.setFuture(QtConcurrent::run([] {
        QString error;
        QList<TScanDevice> devices = TScanner::Devices(&error);
        if (!error.isEmpty()) qCWarning(lcCapture).noquote() << error;
        return devices;
    }));
}

// Destroying the watchers neither waits for a running look-up nor stops it.
TfrmSelectSource::~TfrmSelectSource() = default;

void TfrmSelectSource::DevicesFound() {
    FDevices = FDeviceLookup.result();
    FListed = true;
    if (FDevices.isEmpty()) {
        // No row is current here, so the Scan button stays disabled and only Cancel is left.
        lblStatus->setText(NoScannerText());
        UpdateButtons();
        return;
    }
    // The ampersand makes a shortcut that moves the focus to the list, the label's buddy.
    lblStatus->setText(tr("&Scanners and cameras:"));
    // Falls back to the first device when the remembered one is not found. If several devices
    // share the remembered name, the last of them is selected.
    int selected = 0;
    for (int i = 0; i < FDevices.size(); ++i) {
        lbSources->addItem(FDevices[i].DisplayName());
        if (FDevices[i].Name == FInitial.Device) selected = i;
    }
    // This changes the current row from -1 and so runs SourceChanged at once. FDevices and the
    // rows must be complete by then.
    lbSources->setCurrentRow(selected);
    lbSources->setFocus();
}

// The old options are dropped before the row is checked, so that Request cannot combine the new
// device with the capabilities of the previous one, even if there is no valid row.
void TfrmSelectSource::SourceChanged() {
    const int row = lbSources->currentRow();
    FOptionsShown = false;
    FCapabilities.reset();
    gbOptions->setEnabled(false);
    gbArea->setEnabled(false);
    UpdateButtons();
    if (row < 0 || row >= FDevices.size()) return;
    // Kept so that CapabilitiesFound can tell whether the result still belongs to the selected
    // row.
    FOptionsDevice = FDevices[row].Name;
    const QString device = FOptionsDevice;
    // The watcher now follows this future only; an earlier read runs to its end unwatched. The
    // worker gets its own copy of the name, as the member may change meanwhile.
    FOptionsLookup.setFuture(QtConcurrent::run([device] {
        QString error;
        std::optional<TScanCapabilities> caps = TScanner::Capabilities(device, &error);
        if (!caps) qCWarning(lcCapture).noquote() << error;
        return caps;
    }));
}

void TfrmSelectSource::CapabilitiesFound() {
    const int row = lbSources->currentRow();
    // A look-up for a device that is no longer selected is outdated; the newer one follows.
    if (row < 0 || row >= FDevices.size() || FDevices[row].Name != FOptionsDevice) return;
    FCapabilities = FOptionsLookup.result();
    // Remembered values apply only to the device they were chosen for; another device starts with
    // its own defaults.
    const bool remembered = FDevices[row].Name == FInitial.Device;

    // Cleared even when no capabilities came back, so that no choices of the previous device
    // remain.
    cbResolution->clear();
    cbMode->clear();
    if (FCapabilities) {
        const TScanCapabilities& caps = *FCapabilities;
        const int wanted =
            remembered && FInitial.Resolution > 0 ? FInitial.Resolution : caps.DefaultResolution;
        for (int dpi : caps.Resolutions)
            cbResolution->addItem(tr("%1 dpi").arg(dpi), dpi);
        // With 300 dpi remembered but only 75, 150 and 600 offered, findData gives -1 and the
        // default is selected instead. If the default is not offered either, nothing is selected
        // and Request leaves the resolution alone.
        int index = cbResolution->findData(wanted);
        cbResolution->setCurrentIndex(index >= 0 ? index
                                                 : cbResolution->findData(caps.DefaultResolution));
        const QString mode =
            remembered && caps.Modes.contains(FInitial.Mode) ? FInitial.Mode : caps.DefaultMode;
        cbMode->addItems(caps.Modes);
        // A mode that is not in the list changes nothing here: the first entry, selected when the
        // list was filled, stays.
        cbMode->setCurrentText(mode);
        if (caps.MaxArea && caps.DefaultArea) {
            const QRectF max = *caps.MaxArea, def = *caps.DefaultArea;
            // The ranges must be set before the values, because setValue clamps to the current
            // range: under Qt's default range a width of 215.9 would be cut to about 100.
            for (QDoubleSpinBox* box : {edtLeft, edtWidth})
                box->setRange(0, max.width());
            for (QDoubleSpinBox* box : {edtTop, edtHeight})
                box->setRange(0, max.height());
            // The boxes show the offset from the corner of the largest area, not device
            // coordinates. If that area starts at 10 and the default one at 15, the box shows 5,
            // and Request adds the 10 again.
            edtLeft->setValue(def.left() - max.left());
            edtTop->setValue(def.top() - max.top());
            edtWidth->setValue(def.width());
            edtHeight->setValue(def.height());
        }
        gbArea->setEnabled(caps.MaxArea.has_value());
    }
    cbResolution->setEnabled(cbResolution->count() > 0);
    cbMode->setEnabled(cbMode->count() > 0);
    gbOptions->setEnabled(FCapabilities.has_value());
    FOptionsShown = true;
    UpdateButtons();
}

// Has to be called after each change of FOptionsShown, as nothing else updates the button.
void TfrmSelectSource::UpdateButtons() {
    // A device whose options could not be read may still scan with its defaults.
    btnBox->button(QDialogButtonBox::Ok)->setEnabled(lbSources->currentRow() >= 0 && FOptionsShown);
}

// Whatever the device does not offer keeps the value of a new TScanRequest. Without a valid row
// that is the whole request; without capabilities only the device and its label are filled in.
TScanRequest TfrmSelectSource::Request() const {
    TScanRequest request;
    const int row = lbSources->currentRow();
    if (row < 0 || row >= FDevices.size()) return request;
    request.Device = FDevices[row].Name;
    request.DeviceLabel = FDevices[row].ModelName();
    if (!FCapabilities) return request;
    if (cbResolution->currentIndex() >= 0) request.Resolution = cbResolution->currentData().toInt();
    if (cbMode->currentIndex() >= 0) request.Mode = cbMode->currentText();
    if (gbArea->isEnabled() && gbArea->isChecked() && FCapabilities->MaxArea) {
        const QPointF origin = FCapabilities->MaxArea->topLeft();
        request.Area = QRectF(origin.x() + edtLeft->value(), origin.y() + edtTop->value(),
                              edtWidth->value(), edtHeight->value());
    }
    return request;
}

} // namespace quillo
