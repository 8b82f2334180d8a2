#include "app/frm_quick_start.h"

#include "Source/resources.h"
#include "base/option_keys.h"
#include "base/globals.h"
#include "app/window_placement.h"
#include "controls/hot_label.h"
#include "controls/skin_button.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace quillo {

namespace {
constexpr int kLeft = 40;
const QColor kTextColor(30, 48, 84);
} // namespace

TfrmQuickStart::TfrmQuickStart(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmQuickStart"));
    setWindowTitle(MakerName + QLatin1Char(' ') + ProgramName);

    imgMain = new QLabel(this);
    imgMain->setObjectName(QStringLiteral("imgMain"));
    imgMain->setPixmap(QPixmap::fromImage(LoadImageResource(TResource::QuickStart)));
    imgMain->adjustSize();
    imgMain->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("What would you like to do?"), this);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: %1").arg(kTextColor.name()));
    Label1->move(kLeft + 2, 136);
    Label1->adjustSize();

    // The picture buttons carry their texts in their pictures; the keyboard reaches them only
    // through Esc (view the albums), as the picture buttons take no focus.
    auto pictureButton = [this](const char* name, TResource resource, int top) {
        auto* b = new TSkinButton(this);
        b->setObjectName(QLatin1String(name));
        b->SetPicture(QPixmap::fromImage(LoadImageResource(resource)));
        b->SetPushButton(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->move(kLeft, top);
        return b;
    };
    sbViewMyAlbums = pictureButton("sbViewMyAlbums", TResource::QuickStartAlbums, 168);
    sbViewMyAlbums->setAccessibleName(QStringLiteral("View My Albums"));
    SkinButton1 = pictureButton("SkinButton1", TResource::QuickStartNewAlbum, 248);
    SkinButton1->setAccessibleName(QStringLiteral("Start a New Album"));
    connect(sbViewMyAlbums, &QAbstractButton::pressed, this,
            &TfrmQuickStart::sbViewMyAlbumsMouseDown);
    connect(SkinButton1, &QAbstractButton::pressed, this, &TfrmQuickStart::SkinButton1MouseDown);

    cbDisplayQuickStart = new QCheckBox(this);
    cbDisplayQuickStart->setObjectName(QStringLiteral("cbDisplayQuickStart"));
    cbDisplayQuickStart->setChecked(true);
    cbDisplayQuickStart->move(kLeft, 414);
    cbDisplayQuickStart->adjustSize();
    cbDisplayQuickStart->setAccessibleName(QStringLiteral("Display this screen on startup"));
    connect(cbDisplayQuickStart, &QCheckBox::clicked, this,
            &TfrmQuickStart::cbDisplayQuickStartClick);

    Label3 = new QLabel(QStringLiteral("Display this screen on startup"), this);
    Label3->setBuddy(cbDisplayQuickStart);
    Label3->adjustSize();
    Label3->move(cbDisplayQuickStart->geometry().right() + 4,
                 cbDisplayQuickStart->geometry().center().y() - Label3->height() / 2);
    Label3->installEventFilter(this); // a click on the text toggles the box, as with its own text

    hlOtherProducts = new THotLabel(QStringLiteral("Click to see other products"), this);
    hlOtherProducts->setObjectName(QStringLiteral("hlOtherProducts"));
    hlOtherProducts->move(kLeft + 2, 446);
    hlOtherProducts->adjustSize();
    hlOtherProducts->OnClick = [this](THotLabel*) { hlOtherProductsClick(); };

    Button1 = new QPushButton(QStringLiteral("Exit"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter must not end the program: "Exit" is never the default button.
    Button1->setAutoDefault(false);
    Button1->setGeometry(536, 427, 80, 26);
    connect(Button1, &QPushButton::clicked, this, &TfrmQuickStart::Button1Click);

    FormCreate();
}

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
}

bool TfrmQuickStart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == imgMain) {
            imgMainClick();
            return true;
        }
        if (watched == Label3) {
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

void TfrmQuickStart::SkinButton1MouseDown() {
    done(qrNewAlbum);
}

void TfrmQuickStart::hlOtherProductsClick() {
    done(qrOtherProducts);
}

void TfrmQuickStart::cbDisplayQuickStartClick() {
    if (Options)
        Options->Option(OptionKey::DisplayQuickStart)
            .SetAsBoolean(cbDisplayQuickStart->isChecked());
}

void TfrmQuickStart::Button1Click() {
    done(qrExit);
}

} // namespace quillo
