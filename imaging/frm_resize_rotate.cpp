// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frm_resize_rotate.h"

#include "base/messagebox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

namespace quillo {

namespace {

// A whole number, as the fields take it: optional sign and digits only.
std::optional<int> wholeNumber(const QString& Text) {
    // toInt returns 0 when it fails, so ok is what tells a typed 0 from an empty field, letters or
    // a number beyond the range of int.
    bool ok = false;
    const int v = Text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// setText also moves the cursor to the end and clears the undo history, so a field already holding
// the right text, such as the one being typed in, is left alone.
void setTextIfDifferent(QLineEdit* Edit, const QString& Text) {
    if (Edit->text() != Text) Edit->setText(Text);
}

} // namespace

TfrmResizeRotate::TfrmResizeRotate(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmResizeRotate"));
    setWindowTitle(tr("Resize and Rotate"));
    // CustomizeWindowHint drops the platform's default title bar buttons, which leaves the title
    // and the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    edtWidth = new QLineEdit(this);
    edtWidth->setObjectName(QStringLiteral("edtWidth"));
    edtHeight = new QLineEdit(this);
    edtHeight->setObjectName(QStringLiteral("edtHeight"));
    imgLock = new QLabel(this);
    imgLock->setObjectName(QStringLiteral("imgLock"));
    // Drawn at the screen's device pixel ratio; in light ink under a dark palette (light text
    // on a dark window).
    const bool dark = palette().color(QPalette::Window).lightness() <
                      palette().color(QPalette::WindowText).lightness();
    imgLock->setPixmap(QIcon(dark ? QStringLiteral(":/quillo/chain_dark.svg")
                                  : QStringLiteral(":/quillo/chain.svg"))
                           .pixmap(QSize(14, 40)));
    cbLock = new QCheckBox(tr("Constrain proportions"), this);
    cbLock->setObjectName(QStringLiteral("cbLock"));
    cbLock->setChecked(true);
    // The three radio buttons share the dialog as parent, which makes them exclusive: checking one
    // clears the others.
    rbFlipHorizontally = new QRadioButton(tr("Flip horizontally"), this);
    rbFlipHorizontally->setObjectName(QStringLiteral("rbFlipHorizontally"));
    rbFlipVertically = new QRadioButton(tr("Flip vertically"), this);
    rbFlipVertically->setObjectName(QStringLiteral("rbFlipVertically"));
    rbRotate = new QRadioButton(tr("Rotate by:"), this);
    rbRotate->setObjectName(QStringLiteral("rbRotate"));
    // The dialog opens with a rotation by 0 degrees chosen. The angle field starts enabled to
    // match, so RadioClick need not run until a button is clicked.
    rbRotate->setChecked(true);
    edtAngle = new QLineEdit(QStringLiteral("0"), this);
    edtAngle->setObjectName(QStringLiteral("edtAngle"));
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* size = new QGridLayout;
    auto* widthLabel = new QLabel(tr("Width:"), this);
    widthLabel->setBuddy(edtWidth);
    auto* heightLabel = new QLabel(tr("Height:"), this);
    heightLabel->setBuddy(edtHeight);
    size->addWidget(widthLabel, 0, 0);
    size->addWidget(edtWidth, 0, 1);
    size->addWidget(heightLabel, 1, 0);
    size->addWidget(edtHeight, 1, 1);
    size->addWidget(imgLock, 0, 2, 2, 1, Qt::AlignCenter);
    size->addWidget(cbLock, 2, 0, 1, 3);

    auto* angle = new QHBoxLayout;
    angle->addWidget(rbRotate);
    angle->addWidget(edtAngle);
    angle->addWidget(new QLabel(QStringLiteral("degrees"), this));
    angle->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(size);
    main->addWidget(rbFlipHorizontally);
    main->addWidget(rbFlipVertically);
    main->addLayout(angle);
    main->addLayout(buttons);
    // Keeps the dialog at the size its layout asks for, so the user can't stretch it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the widgets have their first values, so building the dialog runs no rule.
    // textChanged also fires for setText, which lets SetStartWidth, SetStartHeight and the rules
    // themselves trigger the other field; textEdited would not.
    connect(edtWidth, &QLineEdit::textChanged, this, &TfrmResizeRotate::edtWidthChange);
    connect(edtHeight, &QLineEdit::textChanged, this, &TfrmResizeRotate::edtHeightChange);
    connect(cbLock, &QCheckBox::clicked, this, &TfrmResizeRotate::cbLockClick);
    for (QRadioButton* rb : {rbFlipHorizontally, rbFlipVertically, rbRotate})
        connect(rb, &QRadioButton::clicked, this, &TfrmResizeRotate::RadioClick);
    // OK goes through the checks and only they call accept(), while Cancel rejects at once without
    // looking at the fields.
    connect(btnOK, &QPushButton::clicked, this, &TfrmResizeRotate::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmResizeRotate::~TfrmResizeRotate() = default;

// The start value is stored before the text is set, because setText runs edtWidthChange at once.
// With 800 set and the start height still 0, the height field briefly shows 0, and edtHeightChange
// stops at its zero check instead of writing back.
void TfrmResizeRotate::SetStartWidth(int Width) {
    FStartWidth = Width;
    edtWidth->setText(QString::number(Width));
}

// Replaces the passing 0 left by SetStartWidth. For 800 x 600 the rule run by setText gives 600 *
// 800 / 600 = 800, which the width field already holds, so the exchange ends there.
void TfrmResizeRotate::SetStartHeight(int Height) {
    FStartHeight = Height;
    edtHeight->setText(QString::number(Height));
}

// Each rule sets the other field; a field that changes runs its own rule in turn, until the
// texts settle (setting a field to the text it holds changes nothing).
void TfrmResizeRotate::edtWidthChange() {
    // The zero check guards the division below and covers the time before the start size is known.
    if (!cbLock->isChecked() || FStartWidth == 0) return;
    const std::optional<int> w = wholeNumber(edtWidth->text());
    if (!w) return;
    // The product is taken in 64 bits, as a large typed width times the start height can exceed an
    // int. From 800 x 600, a width of 400 gives 400 * 600 / 800 = 300; the height rule then gives
    // 400 back and the fields rest.
    setTextIfDifferent(edtHeight, QString::number(qint64(*w) * FStartHeight / FStartWidth));
}

// Mirrors edtWidthChange with the roles swapped. Text that is not a whole number leaves the width
// as it was, so a half-typed value does no harm to the other field.
void TfrmResizeRotate::edtHeightChange() {
    if (!cbLock->isChecked() || FStartHeight == 0) return;
    const std::optional<int> h = wholeNumber(edtHeight->text());
    if (!h) return;
    setTextIfDifferent(edtWidth, QString::number(qint64(*h) * FStartWidth / FStartHeight));
}

void TfrmResizeRotate::cbLockClick() {
    imgLock->setVisible(cbLock->isChecked());
    // When the lock is switched back on, the width wins: with a start size of 800 x 600 and fields
    // at 400 x 500, the height becomes 300.
    if (cbLock->isChecked()) edtWidthChange();
}

void TfrmResizeRotate::RadioClick() {
    const bool rotate = rbRotate->isChecked();
    edtAngle->setEnabled(rotate);
    QPalette p = edtAngle->palette();
    // The colour comes from the dialog's palette, not the field's own, which an earlier click may
    // already have overridden.
    p.setColor(QPalette::Base, palette().color(rotate ? QPalette::Base : QPalette::Button));
    edtAngle->setPalette(p);
}

void TfrmResizeRotate::btnOKClick() {
    // Focus moves to the field first, so that the user is back in it once the message is closed.
    // The dialog stays open, because accept() is not reached.
    auto fail = [](QLineEdit* Field, const QString& Message) {
        Field->setFocus();
        ShowMessageBox(Message, TMsgKind::mkWarning);
    };
    const std::optional<int> w = wholeNumber(edtWidth->text());
    if (!w || *w < 1) return fail(edtWidth, tr("You have specified wrong width value."));
    const std::optional<int> h = wholeNumber(edtHeight->text());
    if (!h || *h < 1) return fail(edtHeight, tr("You have specified wrong height value."));
    // The angle is checked only when it will be used; leftover text in the disabled field can't
    // block a flip.
    if (rbRotate->isChecked()) {
        const std::optional<int> a = wholeNumber(edtAngle->text());
        if (!a || *a < 0 || *a > 359)
            return fail(edtAngle, tr("You have specified wrong angle value. It must "
                                     "be between 0 and 359."));
    }
    accept();
}

bool ResizeRotateDialog(bool& FlipHorizontally, bool& FlipVertically, bool& Rotate, double& Angle,
                        int& Width, int& Height, QWidget* Parent) {
    if (TfrmResizeRotate::Instance()) return false;
    TfrmResizeRotate dialog(Parent);
    dialog.SetStartWidth(Width);
    dialog.SetStartHeight(Height);
    if (dialog.exec() != QDialog::Accepted) return false;
    FlipHorizontally = dialog.rbFlipHorizontally->isChecked();
    FlipVertically = dialog.rbFlipVertically->isChecked();
    Rotate = dialog.rbRotate->isChecked();
    // The conversions can't fail here: exec() returns Accepted only through btnOKClick, which has
    // parsed the same texts and refused sizes below 1.
    Width = dialog.edtWidth->text().toInt();
    Height = dialog.edtHeight->text().toInt();
    if (Rotate) Angle = dialog.edtAngle->text().toDouble();
    return true;
}

} // namespace quillo
