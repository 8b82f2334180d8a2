// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about window: a borderless, top-most picture with the program's name and version, a
// licence notice (GPL 3 or later), a link to the maker's other products and "Close". Its texts keep
// their dark-on-light colours on the picture under any palette. It exists only while shown;
// a click on the picture or on any label, Esc, or "Close" closes it.
// Thread: UI thread only.
#include "base/only_instance.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;

namespace quillo {

class THotLabel;

class TfrmAbout : public QDialog, public TOnlyInstance<TfrmAbout> {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

    QLabel* imgMain = nullptr;
    QLabel* lblProgramName = nullptr;
    QLabel* lblVersion = nullptr;
    QFrame* lnTitleRule = nullptr;
    QLabel* lblLegalNotice = nullptr;
    THotLabel* hlOtherProducts = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormKeyDown(QKeyEvent* event);
    void imgMainClick();
    void btnCloseClick();
    void hlOtherProductsClick();
};

// Shows the about window modally over the main window and destroys it when it closes; does
// nothing while one is already open.
void ShowAbout();

} // namespace quillo
