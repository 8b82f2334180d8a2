// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Resize and Rotate": asks for a new picture size, optionally kept in proportion to the size
// it opened with, and for one of three transformations (flip horizontally, flip vertically,
// rotate by whole degrees). It only collects and checks the values; the image viewer applies
// them.
// Thread: UI thread only.
#include "base/only_instance.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillo {

class TfrmResizeRotate : public QDialog, public TOnlyInstance<TfrmResizeRotate> {
    Q_OBJECT
public:
    explicit TfrmResizeRotate(QWidget* Parent = nullptr);
    ~TfrmResizeRotate() override;

    // The size the dialog opened with, which the proportional rule keeps: set the width first,
    // then the height, as ResizeRotateDialog does.
    void SetStartWidth(int Width);
    void SetStartHeight(int Height);

    QLineEdit* edtWidth = nullptr;
    QLineEdit* edtHeight = nullptr;
    QLabel* imgLock = nullptr;
    QCheckBox* cbLock = nullptr;
    QRadioButton* rbFlipHorizontally = nullptr;
    QRadioButton* rbFlipVertically = nullptr;
    QRadioButton* rbRotate = nullptr;
    QLineEdit* edtAngle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void edtWidthChange();
    void edtHeightChange();
    void cbLockClick();
    void RadioClick();
    void btnOKClick();

    int FStartWidth = 0;
    int FStartHeight = 0;
};

// Shows the dialog modally with Width x Height. On OK (true) the three flags receive the radio
// buttons' states, Width and Height the two fields and, only when Rotate is chosen, Angle the
// angle in degrees. Cancel, Esc and the close box return false and change nothing; so does a
// call while a dialog of this kind is open.
bool ResizeRotateDialog(bool& FlipHorizontally, bool& FlipVertically, bool& Rotate, double& Angle,
                        int& Width, int& Height, QWidget* Parent = nullptr);

} // namespace quillo
