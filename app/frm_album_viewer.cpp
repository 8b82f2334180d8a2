// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_album_viewer.h"

#include "Source/resources.h"
#include "album/album.h"
#include "controls/palette_colours.h"
#include "controls/skin_button.h"
#include "lists/picture_list.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillo {

// The picture list of the viewer: its finished in-place caption edits go to the viewer.
class TfrmAlbumViewer::TViewerList : public TPictureList {
public:
    TViewerList(TfrmAlbumViewer* Viewer, QWidget* Owner) : TPictureList(Owner), FViewer(Viewer) {}
    void CaptionEdited(int Index, QString& NewCaption) override {
        FViewer->CaptionEdited(Index, NewCaption);
    }

private:
    TfrmAlbumViewer* FViewer;
};

namespace {

// The header's fixed colours are those of a light desktop (palette_colours.h).
const QColor kDividerColor(88, 116, 164);
const QColor kRuleColor(192, 192, 192);
const QColor kDescriptionColor(128, 128, 128);
constexpr int kPanelBorder = 2;

// The folding buttons use the arrow strip turned by Angle degrees, frame by frame, in the
// strip's own device pixels.
QPixmap turnedArrowStrip(qreal Angle) {
    const QImage loaded = LoadImageResource(TResource::ArrowRight, qApp->devicePixelRatio());
    QImage strip = loaded;
    strip.setDevicePixelRatio(1);
    constexpr int frames = 4;
    const int w = strip.width() / frames;
    QImage turned(strip.size(), QImage::Format_ARGB32_Premultiplied);
    turned.fill(Qt::transparent);
    {
        QPainter p(&turned);
        for (int i = 0; i < frames; ++i)
            p.drawImage(
                i * w, 0,
                strip.copy(i * w, 0, w, strip.height()).transformed(QTransform().rotate(Angle)));
    }
    turned.setDevicePixelRatio(loaded.devicePixelRatio());
    return QPixmap::fromImage(turned);
}

QWidget* line(QWidget* parent, int height, const QColor& colour) {
    auto* w = new QWidget(parent);
    w->setFixedHeight(height);
    w->setAutoFillBackground(true);
    // The panel fills with the Base role, which its children inherit as theirs.
    w->setBackgroundRole(QPalette::Window);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    return w;
}

} // namespace

TfrmAlbumViewer::TfrmAlbumViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAlbumViewer"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    pnlAlbumViewer = new QWidget(this);
    pnlAlbumViewer->setObjectName(QStringLiteral("pnlAlbumViewer"));
    pnlAlbumViewer->setAutoFillBackground(true);
    pnlAlbumViewer->setBackgroundRole(QPalette::Base);
    pnlAlbumViewer->installEventFilter(this);
    outer->addWidget(pnlAlbumViewer);
    auto* panel = new QVBoxLayout(pnlAlbumViewer);
    panel->setContentsMargins(kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder);
    panel->setSpacing(0);

    pnlHeader = new QWidget(pnlAlbumViewer);
    auto* header = new QVBoxLayout(pnlHeader);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);

    pnlCaption = new QWidget(pnlHeader);
    pnlCaption->setFixedHeight(CaptionHeight);
    auto* caption = new QHBoxLayout(pnlCaption);
    caption->setContentsMargins(3, 0, 4, 0);
    caption->setSpacing(4);
    pbIcon = new QWidget(pnlCaption);
    pbIcon->setFixedSize(16, 16);
    pbIcon->installEventFilter(this);
    caption->addWidget(pbIcon, 0, Qt::AlignTop);
    lblAlbumName = new QLabel(tr("no album"), pnlCaption);
    lblAlbumName->setTextFormat(Qt::PlainText);
    lblAlbumName->setForegroundRole(QPalette::Text); // on the panel's Base background
    lblAlbumName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = lblAlbumName->font();
    bold.setBold(true);
    lblAlbumName->setFont(bold);
    caption->addWidget(lblAlbumName, 1);
    sbDown = new TSkinButton(pnlCaption);
    sbDown->SetPicture(turnedArrowStrip(90));
    sbUp = new TSkinButton(pnlCaption);
    sbUp->SetPicture(turnedArrowStrip(-90));
    for (TSkinButton* b : {sbDown, sbUp}) {
        b->SetPushButton(false);
        b->SetPlaySound(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 16);
        caption->addWidget(b, 0, Qt::AlignVCenter);
    }
    sbDown->setToolTip(tr("Show the description"));
    sbUp->setToolTip(tr("Hide the description"));
    connect(sbDown, &QAbstractButton::pressed, this, &TfrmAlbumViewer::sbDownMouseDown);
    connect(sbUp, &QAbstractButton::pressed, this, &TfrmAlbumViewer::sbUpMouseDown);
    header->addWidget(pnlCaption);

    lnHeaderRule = line(pnlHeader, 1, ForPalette(kRuleColor, palette()));
    header->addWidget(lnHeaderRule);

    lblDescription = new QLabel(tr("no description"), pnlHeader);
    lblDescription->setTextFormat(Qt::PlainText);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblDescription->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // On the panel's Base background a label writes in the Text role.
    lblDescription->setForegroundRole(QPalette::Text);
    QPalette grey = lblDescription->palette();
    const QColor description = ForPalette(kDescriptionColor, grey);
    grey.setColor(QPalette::Text, IsDarkPalette(grey)
                                      ? ReadableOn(description, grey.color(QPalette::Base))
                                      : description);
    lblDescription->setPalette(grey);
    header->addWidget(lblDescription, 1);
    panel->addWidget(pnlHeader);

    pnlDividerBand = new QWidget(pnlAlbumViewer);
    pnlDividerBand->setFixedHeight(10);
    auto* divider = new QVBoxLayout(pnlDividerBand);
    divider->setContentsMargins(0, 4, 0, 5);
    pnlDivider = line(pnlDividerBand, 1, ForPalette(kDividerColor, palette()));
    divider->addWidget(pnlDivider);
    panel->addWidget(pnlDividerBand);

    pnlAlbumExplorer = new QWidget(pnlAlbumViewer);
    auto* explorer = new QVBoxLayout(pnlAlbumExplorer);
    explorer->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(pnlAlbumExplorer, 1);

    FormCreate();
    explorer->addWidget(FPictureList);
}

TfrmAlbumViewer::~TfrmAlbumViewer() {
    // The list is a child widget and goes with the window; the album only loses its listener.
    if (FAlbum) FAlbum->SetOnImagesChange(nullptr);
}

void TfrmAlbumViewer::FormCreate() {
    FShowDescription = true;
    FAlbum = nullptr;
    FPictureList = new TViewerList(this, pnlAlbumExplorer);
    // The selection stays visible while another control has the focus.
    QPalette pal = FPictureList->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    FPictureList->setPalette(pal);
    SetShowDescription(false);
    pnlHeader->hide();
    pnlDivider->hide();
}

void TfrmAlbumViewer::SetAlbum(TAlbum* Album) {
    if (Album == FAlbum) return;
    if (FAlbum) FAlbum->SetOnImagesChange(nullptr);
    FAlbum = Album;
    if (FAlbum) {
        FPictureList->SetPictures(&FAlbum->Images());
        FAlbum->SetOnImagesChange([this](TAlbum* Sender) { ImagesChanged(Sender); });
    } else {
        FPictureList->SetPictures(nullptr);
    }
    pnlHeader->setVisible(FAlbum != nullptr);
    pnlDivider->setVisible(FAlbum != nullptr);
    LayoutHeader(); // RefreshHeader leaves the header alone without an album
    Refresh();
}

void TfrmAlbumViewer::SetShowDescription(bool Value) {
    if (Value == FShowDescription) return;
    FShowDescription = Value;
    sbDown->setVisible(!Value);
    sbUp->setVisible(Value);
    // Folded, the header has no room for them; hidden, they do not paint over the caption.
    lnHeaderRule->setVisible(Value);
    lblDescription->setVisible(Value);
    LayoutHeader();
}

void TfrmAlbumViewer::RefreshHeader() {
    if (!FAlbum) return;
    lblAlbumName->setText(tr("%1 (%2 photos, %3)")
                              .arg(FAlbum->Title(), QString::number(FAlbum->Images().Count()),
                                   DateToStr(FAlbum->Date())));
    lblDescription->setText(FAlbum->Description());
    pbIcon->update();
    LayoutHeader();
}

void TfrmAlbumViewer::Refresh() {
    RefreshHeader();
    FPictureList->SyncItems();
}

void TfrmAlbumViewer::ImagesChanged(TAlbum*) {
    Refresh();
}

void TfrmAlbumViewer::LayoutHeader() {
    int height;
    if (!FShowDescription) {
        height = pnlCaption->height();
    } else if (!FAlbum) {
        height = UnfoldedEmptyHeight;
    } else {
        // The description spans the panel's inside; measured from the panel because this also
        // runs while the panel is being resized, before its layout has moved the label.
        const int width = pnlAlbumViewer->width() - 2 * kPanelBorder;
        // The label's own font: the panel lives in the main window, whose font it takes.
        const QFontMetrics fm(lblDescription->font());
        const QRect measured = fm.boundingRect(
            QRect(0, 0, width, 10), Qt::TextWordWrap | Qt::AlignLeft, lblDescription->text());
        height = pnlCaption->height() + measured.height() + 8;
    }
    pnlHeader->setFixedHeight(height);
}

bool TfrmAlbumViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pbIcon && event->type() == QEvent::Paint) {
        pbIconPaint();
        return true;
    }
    // A font change comes with the move into the main window: the text measures anew.
    if (watched == pnlAlbumViewer &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        pnlAlbumViewerResize();
    return QWidget::eventFilter(watched, event);
}

void TfrmAlbumViewer::pbIconPaint() {
    if (!FAlbum) return;
    QPainter p(pbIcon);
    FAlbum->Icon().paint(&p, QRect(0, 0, 16, 16));
}

void TfrmAlbumViewer::sbUpMouseDown() {
    SetShowDescription(false);
}

void TfrmAlbumViewer::sbDownMouseDown() {
    SetShowDescription(true);
}

void TfrmAlbumViewer::pnlAlbumViewerResize() {
    LayoutHeader();
}

void TfrmAlbumViewer::CaptionEdited(int Index, QString& NewCaption) {
    // The edited entry's own picture: with several entries selected, the first selected one
    // need not be the one being edited.
    TPictureItem* picture = FPictureList->Picture(Index);
    if (!picture) return;
    const QString before = picture->Caption();
    try {
        picture->SetCaption(NewCaption); // writes the album file
    } catch (...) {
        // An album file that cannot be written: the entry and the picture keep the caption
        // they had, which is also the one on disk.
        NewCaption = before;
        try {
            picture->SetCaption(before);
        } catch (...) {
        }
    }
}

} // namespace quillo
