// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_album_image_properties.h"

#include "Source/resources.h"
#include "album/album.h"
#include "album/album_image.h"
#include "album/memo_text.h"
#include "album/properties_form.h"
#include "base/exception.h"
#include "base/messagebox.h"
#include "controls/palette_colours.h"
#include "controls/skin_button.h"
#include "lists/picture_list.h"
#include "lists/picture_list_model.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillo {

namespace {

// Builds and runs a modal dialog that copies the fields of the list's selected picture into
// controls and writes them back. Data flows through one pair of methods: LoadPicture reads the
// picture, SavePicture writes it. Both find it anew through the list's selection, so no pointer to
// it is kept between calls. Stepping therefore has a fixed order: save, change the selection,
// load.
constexpr int kThumb = 64;

// The button shows only a picture, so its name serves as both the tool tip and the accessible
// name. The size is pinned last, as it stands after the picture and button style are set.
TSkinButton* arrowButton(QWidget* parent, TResource resource, const QString& name) {
    auto* b = new TSkinButton(parent);
    b->SetPicture(QPixmap::fromImage(LoadImageResource(resource, qApp->devicePixelRatio())));
    b->SetPushButton(false);
    b->setFixedSize(b->size());
    b->setToolTip(name);
    b->setAccessibleName(name);
    return b;
}

} // namespace

TfrmAlbumImageProperties::TfrmAlbumImageProperties(TPictureList* List, TAlbum* Album,
                                                   QWidget* parent)
    : QDialog(parent), FList(List), FAlbum(Album) {
    setObjectName(QStringLiteral("frmAlbumImageProperties"));
    setWindowTitle(tr("Album Image Properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The thumbnail inside a 1-pixel frame: 66 x 66 in all.
    imgIcon = new QLabel(this);
    imgIcon->setFrameShape(QFrame::Box);
    imgIcon->setLineWidth(1);
    imgIcon->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #5874a4; }"));
    imgIcon->setFixedSize(kThumb + 2, kThumb + 2);
    imgIcon->setAlignment(Qt::AlignCenter);

    lblPhotoCaption = new QLabel(this);
    lblPhotoCaption->setTextFormat(Qt::PlainText);
    QFont bold = lblPhotoCaption->font();
    bold.setBold(true);
    lblPhotoCaption->setFont(bold);
    lblAlbumName = new QLabel(this);
    lblAlbumName->setTextFormat(Qt::PlainText);
    lblAdded = new QLabel(this);
    sbLeft = arrowButton(this, TResource::ArrowLeft, tr("Previous picture"));
    sbRight = arrowButton(this, TResource::ArrowRight, tr("Next picture"));

    auto* arrows = new QHBoxLayout;
    arrows->setSpacing(4);
    arrows->addWidget(sbLeft);
    arrows->addWidget(sbRight);
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(10);
    header->setVerticalSpacing(2);
    // The thumbnail spans four rows while the texts use only rows 0 to 2. The empty row 3 takes
    // the spare height, which keeps the texts together at the top.
    header->addWidget(imgIcon, 0, 0, 4, 1, Qt::AlignTop);
    header->addWidget(lblPhotoCaption, 0, 1);
    header->addLayout(arrows, 0, 2, Qt::AlignRight | Qt::AlignTop);
    header->addWidget(lblAlbumName, 1, 1, 1, 2);
    header->addWidget(lblAdded, 2, 1, 1, 2);
    header->setRowStretch(3, 1);
    header->setColumnStretch(1, 1);

    edtTitle = new QLineEdit(this);
    edtPlace = new QLineEdit(this);
    dtpDate = new QDateTimeEdit(this);
    dtpDate->setCalendarPopup(true);
    // A long date format shows no time of day, but the control still holds the time it was given.
    dtpDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    edtKeywords = new QLineEdit(this);
    mmDescription = new QPlainTextEdit(this);
    mmDescription->setTabChangesFocus(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(NewSeparator(this));
    AddLabelledFields(layout, this,
                      {{tr("&Name:"), edtTitle},
                       {tr("&Place (Country/City):"), edtPlace},
                       {tr("&Date:"), dtpDate},
                       {tr("&Keywords:"), edtKeywords},
                       {tr("D&escription:"), mmDescription}});
    // btnOk is null until this call fills it in, so the connection to btnOkClick has to come
    // later.
    AddOkCancel(layout, this, btnOk, btnCancel);
    resize(400, 470);

    // textChanged also fires when the program sets the text, so LoadPicture updates the bold
    // heading through this connection and need not set it itself.
    connect(edtTitle, &QLineEdit::textChanged, this, &TfrmAlbumImageProperties::edtTitleChange);
    sbLeft->OnClick = [this](TSkinButton*) { sbLeftClick(); };
    sbRight->OnClick = [this](TSkinButton*) { sbRightClick(); };
    connect(btnOk, &QPushButton::clicked, this, &TfrmAlbumImageProperties::btnOkClick);
}

TfrmAlbumImageProperties::~TfrmAlbumImageProperties() = default;

// The cast also gives nullptr when the selected entry is some other kind of picture; loading and
// saving then leave the picture fields alone.
TAlbumImage* TfrmAlbumImageProperties::CurrentPicture() const {
    return FList ? dynamic_cast<TAlbumImage*>(FList->SelectedPicture()) : nullptr;
}

void TfrmAlbumImageProperties::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LoadPicture();
}

void TfrmAlbumImageProperties::LoadPicture() {
    if (FAlbum) lblAlbumName->setText(FAlbum->Title());
    TAlbumImage* p = CurrentPicture();
    if (!p) return;
    lblAdded->setText(tr("Added: %1").arg(DateToStr(p->Added())));
    edtTitle->setText(p->Caption());
    edtPlace->setText(p->Place());
    FLoadedDate = DateTimeToQt(p->Date());
    dtpDate->setDateTime(FLoadedDate);
    edtKeywords->setText(p->Keywords());
    mmDescription->setPlainText(p->Description());
    // The thumbnail as it is now; a picture still loading shows the loading mark.
    const QImage thumb = p->GetThumbnail();
    QPixmap icon(kThumb, kThumb);
    icon.fill(LightOrRole(Qt::white, imgIcon->palette(), QPalette::Base));
    if (!thumb.isNull()) {
        // At the thumbnail's device pixel ratio: sharp on a scaled screen too.
        const qreal ratio = thumb.devicePixelRatio();
        // At a ratio of 2 the image is scaled to 128 x 128 device pixels; setting the ratio on the
        // pixmap then makes it cover 64 x 64 in the label.
        icon = QPixmap::fromImage(thumb.scaled(QSize(kThumb, kThumb) * ratio));
        icon.setDevicePixelRatio(ratio);
    }
    imgIcon->setPixmap(icon);
}

// The setters run in order, and an Exception from one skips those after it. It is caught here, so
// the callers carry on: an arrow still moves and OK still closes the dialog.
void TfrmAlbumImageProperties::SavePicture() {
    TAlbumImage* p = CurrentPicture();
    if (!p) return;
    try {
        p->SetCaption(edtTitle->text());
        p->SetDescription(MemoText(mmDescription, p->Description()));
        p->SetPlace(edtPlace->text());
        // An untouched date is not written, so stepping past a picture cannot alter its stored
        // date through the two conversions.
        if (dtpDate->dateTime() != FLoadedDate) p->SetDate(DateTimeFromQt(dtpDate->dateTime()));
        p->SetKeywords(edtKeywords->text());
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkWarning);
    }
    // The entry shows what the picture holds, also when a later value was refused.
    const int index = FList->ItemIndex();
    if (index >= 0) FList->Model()->PicturesChanged(index, index);
}

void TfrmAlbumImageProperties::edtTitleChange() {
    lblPhotoCaption->setText(edtTitle->text());
}

// The range check also covers an empty list, where the left arrow asks for -1 and the right arrow
// for 0. The target must be selected before LoadPicture runs, because that reads the selection and
// not the index.
void TfrmAlbumImageProperties::MoveTo(int Target) {
    if (Target < 0 || Target >= FList->ItemCount()) return;
    FList->clearSelection();
    const QModelIndex index = FList->Model()->index(Target);
    FList->setCurrentIndex(index);
    FList->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    FList->scrollTo(index);
    LoadPicture();
}

// Saving comes first, while the selection still points at the picture being left. With five
// pictures, index 0 leads to 4 and index 3 to 2; with no current entry, -1 also leads to 4.
void TfrmAlbumImageProperties::sbLeftClick() {
    SavePicture();
    const int index = FList->ItemIndex();
    MoveTo(index <= 0 ? FList->ItemCount() - 1 : index - 1);
}

// With five pictures, index 4 leads to 0; with no current entry, -1 + 1 gives 0 as well.
void TfrmAlbumImageProperties::sbRightClick() {
    SavePicture();
    const int index = FList->ItemIndex();
    MoveTo(index == FList->ItemCount() - 1 ? 0 : index + 1);
}

// Leaving the dialog without OK drops only the edits to the picture on show, since the arrows have
// already saved the earlier ones.
void TfrmAlbumImageProperties::btnOkClick() {
    SavePicture();
    accept();
}

// The arrow handlers use the list without checking it and rely on the test here. The dialog lives
// on the stack, so it is gone when this function returns.
void ShowPictureProperties(TAlbum* Album, TPictureList* List) {
    if (TfrmAlbumImageProperties::Instance() || !List || !Album) return;
    TfrmAlbumImageProperties frmAlbumImageProperties(List, Album, QApplication::activeWindow());
    frmAlbumImageProperties.exec();
}

} // namespace quillo
