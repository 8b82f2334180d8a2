// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Adjustments": brightness, contrast, saturation and gamma, each a slider with a number box
// beside it. Every change is reported at once (OnChange) so the viewer can preview it; the
// values count only when the dialog is accepted.
//
// Thread: UI thread only.
#include "imaging/adjustments.h"

#include <QDialog>
#include <functional>

class QGridLayout;
class QSlider;
class QSpinBox;

namespace quillo {

class TfrmAdjust : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAdjust(QWidget* Parent = nullptr);

    TAdjustments Values() const;
    void SetValues(const TAdjustments& Values);
    // Called after each change of a value, with all four.
    std::function<void(const TAdjustments&)> OnChange;

private:
    struct Row {
        QSlider* Slider;
        QSpinBox* Box;
    };
    Row AddRow(QGridLayout* Grid, int Line, const QString& Caption, const QString& Name,
               int Minimum, int Maximum, int Neutral);
    void changed();

    Row FBrightness{}, FContrast{}, FSaturation{}, FGamma{};
    bool FSetting = false;
};

} // namespace quillo
