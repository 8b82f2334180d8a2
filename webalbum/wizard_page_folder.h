// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Publishing wizard, page 3: where the web album goes, with "Browse...".
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace quillo {

class TWizardPageFolder : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPageFolder(QWidget* Parent = nullptr);

    QLineEdit* edStoryRoot = nullptr; // read-only
    QPushButton* btnBrowse = nullptr; // "Browse..."
};

} // namespace quillo
