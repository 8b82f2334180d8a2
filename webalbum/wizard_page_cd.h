// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Publishing wizard, page 6 (the CD job): recorder, disc label and the autorun file. Burning
// itself is done by the delivery service the program registers (album_delivery.h).
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quillo {

class TWizardPageCD : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPageCD(QWidget* Parent = nullptr);

    QComboBox* edDevices = nullptr;
    QLineEdit* edCDLabel = nullptr;
    QCheckBox* chAutorun = nullptr;
};

} // namespace quillo
