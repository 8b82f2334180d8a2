// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_about.h"

#include "Source/resources.h"
#include "app/window_placement.h"
#include "base/globals.h"
#include "base/web_addresses.h"
#include "controls/hot_label.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace quillo {

namespace {
const QColor kLineColor(88, 116, 164);
constexpr int kTextLeft = 131;
constexpr int kTextWidth = 255;
} // namespace

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About"));
    // The texts stand on the window's own light picture, whatever the desktop's palette.
    QPalette onPicture = palette();
    onPicture.setColor(QPalette::Window, Qt::white);
    onPicture.setColor(QPalette::WindowText, Qt::black);
    setPalette(onPicture);

    // The 1-pixel frame around the picture is painted by the window itself.
    imgMain = new QLabel(this);
    imgMain->setPixmap(
        QPixmap::fromImage(LoadImageResource(TResource::About, qApp->devicePixelRatio())));
    imgMain->adjustSize();
    imgMain->move(1, 1);

    lblProgramName = new QLabel(this);
    QFont nameFont = lblProgramName->font();
    nameFont.setBold(true);
    nameFont.setPixelSize(18);
    lblProgramName->setFont(nameFont);
    lblProgramName->setGeometry(kTextLeft, 22, kTextWidth, 24);

    lblVersion = new QLabel(this);
    lblVersion->setGeometry(kTextLeft, 50, kTextWidth, 18);

    lnTitleRule = new QFrame(this);
    lnTitleRule->setGeometry(kTextLeft, 78, kTextWidth, 1);
    lnTitleRule->setAutoFillBackground(true);
    QPalette line = lnTitleRule->palette();
    line.setColor(QPalette::Window, kLineColor);
    lnTitleRule->setPalette(line);

    lblLegalNotice = new QLabel(this);
    lblLegalNotice->setWordWrap(true);
    lblLegalNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = lblLegalNotice->font();
    small.setPixelSize(11);
    lblLegalNotice->setFont(small);
    lblLegalNotice->setStyleSheet(QStringLiteral("color: #5a6476"));
    lblLegalNotice->setText(
        tr("Copyright © 2026-2027 %1.\n\n"
           "This program is free software under the GNU General Public License, "
           "version 3 or later, and comes with no warranty. The licence is in "
           "/usr/share/doc/quillo or in the file LICENSE of the sources.")
            .arg(MakerName));
    lblLegalNotice->setGeometry(kTextLeft, 88, kTextWidth, 96);

    hlOtherProducts = new THotLabel(tr("Click to see other products"), this);
    hlOtherProducts->move(kTextLeft, 192);
    hlOtherProducts->adjustSize();
    hlOtherProducts->OnClick = [this](THotLabel*) { hlOtherProductsClick(); };

    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setGeometry(306, 214, 80, 26);
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAbout::btnCloseClick);

    for (QLabel* l : {imgMain, lblProgramName, lblVersion, lblLegalNotice})
        l->installEventFilter(this);

    FormCreate();
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::FormCreate() {
    setFixedSize(imgMain->width() + 2, imgMain->height() + 2);
    lblProgramName->setText(MakerName + QLatin1Char(' ') + ProgramName);
    lblVersion->setText(tr("Version: %1").arg(ProgramVersion));
}

void TfrmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmAbout::FormShow() {
    CentreOn(this, parentWidget());
    BringToFront(this);
}

void TfrmAbout::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event);
}

void TfrmAbout::FormKeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyPressEvent(event);
}

void TfrmAbout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(kLineColor);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        imgMainClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::imgMainClick() {
    reject();
}

void TfrmAbout::btnCloseClick() {
    hide();
    reject();
}

void TfrmAbout::hlOtherProductsClick() {
    hide();
    reject();
    // Starting the browser does not wait for it: the window is off the screen at the next turn
    // of the event loop, right after.
    OpenWebAddress(OtherProductsUrl);
}

void ShowAbout() {
    if (TfrmAbout::Instance()) return;
    TfrmAbout frmAbout(VisibleMainWindow());
    frmAbout.exec();
}

} // namespace quillo
