// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frm_adjust.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quillo {

// Builds a dialog of four slider and number box pairs and reports the values while they change.
// AddRow ties the slider and box of a pair together, and the box is the side that counts: Values
// reads it, and its signal calls changed, which passes all four on to OnChange. SetValues, also
// used by Reset, writes the boxes with FSetting raised and then reports once.
TfrmAdjust::TfrmAdjust(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmAdjust"));
    setWindowTitle(tr("Adjustments"));
    auto* grid = new QGridLayout;
    FBrightness = AddRow(grid, 0, tr("&Brightness:"), QStringLiteral("Brightness"), -100, 100, 0);
    FContrast = AddRow(grid, 1, tr("&Contrast:"), QStringLiteral("Contrast"), -100, 100, 0);
    FSaturation = AddRow(grid, 2, tr("&Saturation:"), QStringLiteral("Saturation"), -100, 100, 0);
    // Gamma in hundredths: the box shows 1.00 as 100.
    FGamma = AddRow(grid, 3, tr("&Gamma (x 100):"), QStringLiteral("Gamma"), 10, 400, 100);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* reset = buttons->addButton(tr("&Reset"), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("btnReset"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A default-made TAdjustments goes through SetValues, so Reset gives one report and leaves the
    // dialog open.
    connect(reset, &QPushButton::clicked, this, [this] { SetValues(TAdjustments()); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

TfrmAdjust::Row TfrmAdjust::AddRow(QGridLayout* Grid, int Line, const QString& Caption,
                                   const QString& Name, int Minimum, int Maximum, int Neutral) {
    Row r{new QSlider(Qt::Horizontal, this), new QSpinBox(this)};
    r.Slider->setObjectName(QStringLiteral("tb") + Name);
    r.Box->setObjectName(QStringLiteral("edt") + Name);
    r.Slider->setRange(Minimum, Maximum);
    r.Box->setRange(Minimum, Maximum);
    // Set before the signals are connected, so building a row reports nothing.
    r.Slider->setValue(Neutral);
    r.Box->setValue(Neutral);
    r.Slider->setPageStep(10);
    auto* label = new QLabel(Caption, this);
    label->setBuddy(r.Slider);
    Grid->addWidget(label, Line, 0);
    Grid->addWidget(r.Slider, Line, 1);
    Grid->addWidget(r.Box, Line, 2);
    connect(r.Slider, &QSlider::valueChanged, r.Box, &QSpinBox::setValue);
    // The two connections do not loop, as setValue with the present value sends no signal: moving
    // the slider to 30 sets the box to 30, the box sets the slider to 30, and it ends there.
    connect(r.Box, &QSpinBox::valueChanged, r.Slider, &QSlider::setValue);
    // The box alone reports; connecting the slider as well would give two reports for one move.
    connect(r.Box, &QSpinBox::valueChanged, this, [this] { changed(); });
    return r;
}

TAdjustments TfrmAdjust::Values() const {
    TAdjustments a;
    a.Brightness = FBrightness.Box->value();
    a.Contrast = FContrast.Box->value();
    a.Saturation = FSaturation.Box->value();
    a.Gamma = FGamma.Box->value();
    return a;
}

void TfrmAdjust::SetValues(const TAdjustments& Values) {
    const TAdjustments a = Values.Bounded();
    {
        // One report for the whole change, not one per box.
        FSetting = true;
        FBrightness.Box->setValue(a.Brightness);
        FContrast.Box->setValue(a.Contrast);
        FSaturation.Box->setValue(a.Saturation);
        FGamma.Box->setValue(a.Gamma);
        FSetting = false;
    }
    // Called directly, so a report goes out even when no box had to move.
    changed();
}

void TfrmAdjust::changed() {
    // FSetting holds back the box signals while only some of the four have their new value;
    // OnChange may be unset.
    if (!FSetting && OnChange) OnChange(Values());
}

} // namespace quillo
