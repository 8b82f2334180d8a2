// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quick start window offered at start-up while "DisplayQuickStart" is true: a borderless
// 640 x 480 picture with two picture buttons (view the albums, start a new album), a link to
// the maker's other products, the "Display this screen on startup" check box and "Exit".
// It only reports the user's choice through its modal result; the main window acts on it.
// Clearing or setting the check box writes "DisplayQuickStart" into the settings store at once
// (the store reaches the disk at shutdown). Thread: UI thread only.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quillo {

class TSkinButton;
class THotLabel;

class TfrmQuickStart : public QDialog {
    Q_OBJECT
public:
    // The modal results (exec()). Esc and a click on the picture give qrViewAlbums too.
    enum TQuickStartResult {
        qrViewAlbums = QDialog::Rejected, // show the main window
        qrNewAlbum = QDialog::Accepted,   // show it, then start a new album
        qrOtherProducts = 2,              // show it, then open the other products page
        qrExit = 3                        // end the program
    };

    explicit TfrmQuickStart(QWidget* parent = nullptr);

    QLabel* imgMain = nullptr;
    QLabel* lblQuestion = nullptr;
    TSkinButton* sbViewMyAlbums = nullptr;
    TSkinButton* sbNewAlbum = nullptr;
    THotLabel* hlOtherProducts = nullptr;
    QCheckBox* cbDisplayQuickStart = nullptr;
    QLabel* lblDisplayQuickStart = nullptr;
    QPushButton* btnExit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void imgMainClick();
    void sbViewMyAlbumsMouseDown();
    void sbNewAlbumMouseDown();
    void hlOtherProductsClick();
    void cbDisplayQuickStartClick();
    void btnExitClick();
};

} // namespace quillo
