// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/frm_album_properties.h"

#include "album/album.h"
#include "album/memo_text.h"
#include "album/properties_form.h"
#include "base/exception.h"
#include "base/messagebox.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillo {

// Builds the dialog's controls, copies one album's values into them and writes the edits back on
// confirmation. After SetAlbum has filled the controls, the title edit and the type box keep the
// header up to date through their change signals. The album pointer is kept without ownership, so
// the album must outlive the dialog's use of it. ShowAlbumProperties runs the whole cycle: create,
// load, execute.
TfrmAlbumProperties::TfrmAlbumProperties(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAlbumProperties"));
    setWindowTitle(tr("Photo Album Properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    imgIcon = new QLabel(this);
    imgIcon->setFixedSize(16, 16);
    lblAlbumName = new QLabel(this);
    // Titles are user text; with the label's automatic format a title such as "<b>x</b>" would be
    // rendered as markup.
    lblAlbumName->setTextFormat(Qt::PlainText);
    QFont bold = lblAlbumName->font();
    bold.setBold(true);
    lblAlbumName->setFont(bold);
    lblCreated = new QLabel(this);

    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    header->addWidget(imgIcon, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    header->addWidget(lblAlbumName, 0, 1);
    header->addWidget(lblCreated, 1, 1);
    header->setColumnStretch(1, 1);

    edtTitle = new QLineEdit(this);
    mmDescription = new QPlainTextEdit(this);
    mmDescription->setTabChangesFocus(true);
    mmKeywords = new QPlainTextEdit(this);
    mmKeywords->setTabChangesFocus(true);
    mmKeywords->setFixedHeight(mmKeywords->fontMetrics().lineSpacing() * 3 + 10);
    cbAlbumType = new QComboBox(this);
    // Items are added in type order, so a box index equals the type's number; SetAlbum and
    // typeOfIndex rely on that.
    for (int t = 0; t < AlbumTypeCount; ++t)
        cbAlbumType->addItem(AlbumTypeIcon(t), AlbumTypeText(t));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(NewSeparator(this));
    AddLabelledFields(layout, this,
                      {{tr("&Title:"), edtTitle},
                       {tr("&Description:"), mmDescription},
                       {tr("&Keywords:"), mmKeywords},
                       {tr("Album T&ype:"), cbAlbumType}});
    // Sets btnOk and btnCancel, so it has to run before btnOk is connected below. Cancel is
    // already connected in there.
    AddOkCancel(layout, this, btnOk, btnCancel);
    resize(420, 440);

    connect(edtTitle, &QLineEdit::textChanged, this, &TfrmAlbumProperties::edtTitleChange);
    connect(cbAlbumType, &QComboBox::currentIndexChanged, this,
            &TfrmAlbumProperties::cbAlbumTypeChange);
    connect(btnOk, &QPushButton::clicked, this, &TfrmAlbumProperties::btnOkClick);
}

TfrmAlbumProperties::~TfrmAlbumProperties() = default;

void TfrmAlbumProperties::SetAlbum(TAlbum* Album) {
    if (Album == FAlbum) return;
    FAlbum = Album;
    if (!FAlbum) return;
    lblCreated->setText(tr("Created: %1").arg(DateToStr(FAlbum->Date())));
    edtTitle->setText(FAlbum->Title());
    // Needed although setText may already have triggered it: textChanged stays quiet when the text
    // is the same, for example an empty title in a fresh dialog, and the count would be missing.
    RefreshAlbumName();
    mmDescription->setPlainText(FAlbum->Description());
    mmKeywords->setPlainText(FAlbum->Keywords());
    cbAlbumType->setCurrentIndex(int(FAlbum->AlbumType()));
    // Called directly for the same reason: a fresh box already stands at index 0, so selecting
    // type 0 emits no signal.
    ShowTypeIcon(int(FAlbum->AlbumType()));
}

void TfrmAlbumProperties::RefreshAlbumName() {
    const int count = FAlbum ? FAlbum->Images().Count() : 0;
    // Both values go into one arg call, which substitutes them in a single pass; a title
    // containing "%2" is therefore shown as typed.
    lblAlbumName->setText(tr("%1 (%2 photos)").arg(edtTitle->text(), QString::number(count)));
}

void TfrmAlbumProperties::ShowTypeIcon(int Index) {
    imgIcon->setPixmap(AlbumTypeIcon(Index).pixmap(16, 16));
}

void TfrmAlbumProperties::edtTitleChange() {
    RefreshAlbumName();
}

// Indexes beyond the first four (none chosen included) mean the private album.
static TAlbumType typeOfIndex(int Index) {
    // Index 2 gives TAlbumType(2), while -1 and 4 both give atPrivate.
    return Index >= 0 && Index <= 3 ? TAlbumType(Index) : atPrivate;
}

void TfrmAlbumProperties::cbAlbumTypeChange() {
    ShowTypeIcon(int(typeOfIndex(cbAlbumType->currentIndex())));
}

void TfrmAlbumProperties::btnOkClick() {
    if (!FAlbum) {
        reject();
        return;
    }
    try {
        FAlbum->SetTitle(edtTitle->text());
        // Compares with the stored text, so it must be read from the album before the setter
        // replaces it.
        FAlbum->SetDescription(MemoText(mmDescription, FAlbum->Description()));
        FAlbum->SetKeywords(MemoText(mmKeywords, FAlbum->Keywords()));
        FAlbum->SetAlbumType(typeOfIndex(cbAlbumType->currentIndex()));
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkWarning);
        // Returns without accept(), so the user can correct the value; a silent exception also
        // keeps the dialog open, just without a box.
        return;
    }
    accept();
}

bool ShowAlbumProperties(TAlbum* Album) {
    if (TfrmAlbumProperties::Instance() || !Album) return false;
    TfrmAlbumProperties frmAlbumProperties(QApplication::activeWindow());
    frmAlbumProperties.SetAlbum(Album);
    return frmAlbumProperties.exec() == QDialog::Accepted;
}

} // namespace quillo
