// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Publishing wizard, page 4: the running job's action, file and progress, then the finish texts
// and the three links.
#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;

namespace quillo {

class TExGroupBox;
class THotLabel;

class TWizardPageProgress : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPageProgress(QWidget* Parent = nullptr);

    TExGroupBox* egbCreating = nullptr; // "Creating album"
    QLabel* lblProcessingAction = nullptr;
    QLabel* lblProgressCaption = nullptr;
    QLabel* lblProcessingFile = nullptr;
    QProgressBar* prgBar = nullptr;
    THotLabel* htlOpenFolder = nullptr;
    THotLabel* htlOpenManual = nullptr;
    THotLabel* htlDownloadAdditional = nullptr;
    QCheckBox* chOpenWebAlbum = nullptr;
};

} // namespace quillo
