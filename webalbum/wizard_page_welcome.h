// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Publishing wizard, page 0: the welcome texts, which the wizard fills per job.
#include <QWidget>

class QLabel;

namespace quillo {

class TWizardPageWelcome : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPageWelcome(QWidget* Parent = nullptr);

    QLabel* lblWelcome = nullptr;
    QLabel* lblIntro = nullptr;
    QLabel* lblContinue = nullptr;
};

} // namespace quillo
