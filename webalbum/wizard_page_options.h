// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Publishing wizard, page 2: the album texts and the photo options. Every check box but the
// location's starts checked and "1024 x 768 pixels" is the size selected at start.
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace quillo {

class TWizardPageOptions : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPageOptions(QWidget* Parent = nullptr);

    QLineEdit* edTitle = nullptr;
    QLineEdit* edDescr = nullptr;
    QLineEdit* EdHomePage = nullptr;
    QLineEdit* EdFooter = nullptr;
    QCheckBox* chbChangeSize = nullptr;
    QRadioButton* chb640 = nullptr;
    QRadioButton* chb800 = nullptr;
    QRadioButton* chb1024 = nullptr;
    QRadioButton* chb1280 = nullptr;
    QCheckBox* chbProportional = nullptr;
    QCheckBox* chbBigPhoto = nullptr;
    QCheckBox* chbKeepLocation = nullptr; // starts unchecked: published pictures carry no GPS
};

} // namespace quillo
