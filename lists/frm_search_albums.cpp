// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/frm_search_albums.h"

#include "album/properties_form.h"
#include "lists/search_parameters.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillo {

// Asks for a search text and the album fields to look in, and hands the answer back by reference.
// The constructor builds the controls as children of the dialog; ShowAlbumSearch runs the dialog
// as a local object and reads the controls after exec returns, while they still exist. Parameters
// is written only after the last refusal, so a false result leaves it as it was.
TfrmSearchAlbums::TfrmSearchAlbums(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmSearchAlbums"));
    setWindowTitle(tr("Search Albums"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* lblHeading = new QLabel(tr("Specify search criteria"), this);
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);

    edtText = new QLineEdit(this);
    edtText->setMinimumWidth(280);
    cbTitle = new QCheckBox(tr("&Title"), this);
    cbDescription = new QCheckBox(tr("&Description"), this);
    cbKeywords = new QCheckBox(tr("&Keywords"), this);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* box : {cbTitle, cbDescription, cbKeywords}) {
        box->setChecked(true);
        checks->addWidget(box);
    }
    checks->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblHeading);
    layout->addWidget(NewSeparator(this));
    AddLabelledFields(layout, this, {{tr("&Look for:"), edtText}});
    layout->addLayout(checks);
    AddOkCancel(layout, this, btnOk, btnCancel);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    edtText->setFocus();
}

TfrmSearchAlbums::~TfrmSearchAlbums() = default;

bool ShowAlbumSearch(TAlbumSearchParameters& Parameters) {
    // Tested before the local dialog is constructed, so that only an earlier dialog can be found.
    if (TfrmSearchAlbums::Instance()) return false;
    TfrmSearchAlbums frmSearchAlbums(QApplication::activeWindow());
    if (frmSearchAlbums.exec() != QDialog::Accepted) return false;
    const QString text = frmSearchAlbums.edtText->text();
    // The text is not trimmed: a single space passes. The field boxes are not tested, so three
    // unticked boxes still return true.
    if (text.isEmpty()) return false;
    Parameters.Text = text;
    Parameters.InTitle = frmSearchAlbums.cbTitle->isChecked();
    Parameters.InDescription = frmSearchAlbums.cbDescription->isChecked();
    Parameters.InKeywords = frmSearchAlbums.cbKeywords->isChecked();
    return true;
}

} // namespace quillo
