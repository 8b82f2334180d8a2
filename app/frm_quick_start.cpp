// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_quick_start.h"

#include "Source/resources.h"
#include "app/window_placement.h"
#include "base/globals.h"
#include "base/option_keys.h"
#include "controls/hot_label.h"
#include "controls/skin_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace quillo {

namespace {
// Builds a borderless start-up window over one picture, with its controls at fixed pixel
// positions, and turns the user's choice into a modal result through done(). The constructor makes
// the picture first and ends with FormCreate, which takes the window's size from it. Choices
// arrive in three ways: button signals, the link's callback, and the event filter for the two
// plain labels. The check box and its text leave the window open and store the option instead.
constexpr int kLeft = 40;
const QColor kTextColor(30, 48, 84);
} // namespace

TfrmQuickStart::TfrmQuickStart(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmQuickStart"));
    setFocusPolicy(Qt::ClickFocus);
    setWindowTitle(MakerName + QLatin1Char(' ') + ProgramName);
    // The texts stand on the window's own light picture, whatever the desktop's palette.
    QPalette onPicture = palette();
    onPicture.setColor(QPalette::Window, Qt::white);
    onPicture.setColor(QPalette::WindowText, Qt::black);
    setPalette(onPicture);

    imgMain = new QLabel(this);
    imgMain->setObjectName(QStringLiteral("imgMain"));
    imgMain->setPixmap(
        QPixmap::fromImage(LoadImageResource(TResource::QuickStart, qApp->devicePixelRatio())));
    // FormCreate copies this label's size to the window, so the label must have taken the
    // picture's size by then.
    imgMain->adjustSize();
    // A QLabel has no click signal, so its mouse events are caught in eventFilter. The controls
    // made later are stacked above the picture and get their own clicks.
    imgMain->installEventFilter(this);

    lblQuestion = new QLabel(tr("What would you like to do?"), this);
    QFont bold = lblQuestion->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    lblQuestion->setFont(bold);
    lblQuestion->setStyleSheet(QStringLiteral("color: %1").arg(kTextColor.name()));
    lblQuestion->move(kLeft + 2, 136);
    lblQuestion->adjustSize();

    // The picture buttons carry their texts in their pictures (hence the accessible names).
    // Tab reaches them, Enter or Space chooses the focused one; nothing is focused when the
    // window opens, so that Enter alone chooses nothing.
    auto pictureButton = [this](const char* name, TResource resource, int top) {
        auto* b = new TSkinButton(this);
        b->setObjectName(QLatin1String(name));
        b->SetPicture(QPixmap::fromImage(LoadImageResource(resource, qApp->devicePixelRatio())));
        b->SetPushButton(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->move(kLeft, top);
        return b;
    };
    sbViewMyAlbums = pictureButton("sbViewMyAlbums", TResource::QuickStartAlbums, 168);
    sbViewMyAlbums->setAccessibleName(tr("View My Albums"));
    sbNewAlbum = pictureButton("SkinButton1", TResource::QuickStartNewAlbum, 248);
    sbNewAlbum->setAccessibleName(tr("Start a New Album"));
    // Connected to pressed, not clicked: the window closes as the button goes down, without
    // waiting for the release.
    connect(sbViewMyAlbums, &QAbstractButton::pressed, this,
            &TfrmQuickStart::sbViewMyAlbumsMouseDown);
    connect(sbNewAlbum, &QAbstractButton::pressed, this, &TfrmQuickStart::sbNewAlbumMouseDown);

    cbDisplayQuickStart = new QCheckBox(this);
    cbDisplayQuickStart->setObjectName(QStringLiteral("cbDisplayQuickStart"));
    // setChecked does not emit clicked(), so ticking the box here writes nothing to the options.
    cbDisplayQuickStart->setChecked(true);
    cbDisplayQuickStart->move(kLeft, 414);
    cbDisplayQuickStart->adjustSize();
    cbDisplayQuickStart->setAccessibleName(tr("Display this screen on startup"));
    connect(cbDisplayQuickStart, &QCheckBox::clicked, this,
            &TfrmQuickStart::cbDisplayQuickStartClick);

    lblDisplayQuickStart = new QLabel(tr("Display this screen on startup"), this);
    lblDisplayQuickStart->setBuddy(cbDisplayQuickStart);
    lblDisplayQuickStart->adjustSize();
    // Both sizes are settled before this. A box 20 x 20 at (40, 414) has right() 59 and a centre y
    // of 423, so a text 16 high goes to (63, 415).
    lblDisplayQuickStart->move(cbDisplayQuickStart->geometry().right() + 4,
                               cbDisplayQuickStart->geometry().center().y() -
                                   lblDisplayQuickStart->height() / 2);
    lblDisplayQuickStart->installEventFilter(
        this); // a click on the text toggles the box, as with its own text

    hlOtherProducts = new THotLabel(tr("Click to see other products"), this);
    hlOtherProducts->setObjectName(QStringLiteral("hlOtherProducts"));
    hlOtherProducts->move(kLeft + 2, 446);
    hlOtherProducts->adjustSize();
    hlOtherProducts->OnClick = [this](THotLabel*) { hlOtherProductsClick(); };

    btnExit = new QPushButton(tr("Exit"), this);
    btnExit->setObjectName(QStringLiteral("Button1"));
    // Enter must not end the program: "Exit" is never the default button.
    btnExit->setAutoDefault(false);
    btnExit->setGeometry(536, 427, 80, 26);
    connect(btnExit, &QPushButton::clicked, this, &TfrmQuickStart::btnExitClick);

    FormCreate();
}

// Runs last in the constructor. The size is fixed before the centring, which would otherwise work
// with the wrong one.
void TfrmQuickStart::FormCreate() {
    setFixedSize(imgMain->size());
    CentreOnScreen(this);
}

void TfrmQuickStart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmQuickStart::FormShow() {
    BringToFront(this);
    setFocus(); // the window itself, not the first button
}

// Acts on the release of the left button over the picture or the check box text and returns true,
// which ends the event there. Everything else goes on to QDialog.
bool TfrmQuickStart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == imgMain) {
            imgMainClick();
            return true;
        }
        if (watched == lblDisplayQuickStart) {
            // click() also emits clicked(), which setChecked would not, so the option is stored
            // just as after a click on the box.
            cbDisplayQuickStart->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmQuickStart::imgMainClick() {
    done(qrViewAlbums);
}

void TfrmQuickStart::sbViewMyAlbumsMouseDown() {
    done(qrViewAlbums);
}

void TfrmQuickStart::sbNewAlbumMouseDown() {
    done(qrNewAlbum);
}

void TfrmQuickStart::hlOtherProductsClick() {
    done(qrOtherProducts);
}

// Stores the new state at each click, so it holds however the window is closed afterwards. Without
// a settings store the click changes only the box.
void TfrmQuickStart::cbDisplayQuickStartClick() {
    if (Options)
        Options->Option(OptionKey::DisplayQuickStart)
            .SetAsBoolean(cbDisplayQuickStart->isChecked());
}

void TfrmQuickStart::btnExitClick() {
    done(qrExit);
}

} // namespace quillo
