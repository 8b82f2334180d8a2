// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress window behind ShowProgress/SetProgress/SetProgressText/HideProgress/
// ProgressStopped (app/progress.h). One instance at most: created by the first ShowProgress,
// destroyed by HideProgress. While it is shown every other top-level window of the program is
// disabled; the update routines process pending input so that a click on "Stop" is seen.
// The window has no parent widget (so disabling the others never disables it) and is modal to
// the program, so a modal window it stands over does not block it.
// Thread: UI thread only.
#include "base/only_instance.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quillo {

class TfrmProgress : public QDialog, public TOnlyInstance<TfrmProgress> {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr);
    ~TfrmProgress() override;

    bool Stopped() const { return FStopped; }

    QLabel* lblAction = nullptr;
    QProgressBar* pbMain = nullptr;
    QPushButton* btnStop = nullptr;

    // Esc: what "Stop" does when the work can be stopped, else nothing. The window never hides
    // while the work runs; only the work ends it (HideProgress).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void btnStopClick();
    void enableOthers();

    bool FStopped = false;
    QList<QPointer<QWidget>> FDisabledWindows;
};

// Routes the progress routines of app/progress.h to the progress window. Called once by the
// desktop program at start-up.
void InstallProgressWindow();

} // namespace quillo
