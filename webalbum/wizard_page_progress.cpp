// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/wizard_page_progress.h"

#include "base/globals.h"
#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "webalbum/wizard_page_parts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quillo {

namespace {

// Builds the progress page: a group showing the running job, then links and a check box for what
// follows it. The helper creates a link label and names it, while the constructor gives two of the
// links a fixed address. No job runs here and nothing is updated; the labels and the bar hold
// starting values until other code changes them through the public pointers.
THotLabel* newLink(const QString& Text, const char* Name, QWidget* Parent) {
    auto* link = new THotLabel(Text, Parent);
    link->setObjectName(QLatin1String(Name));
    return link;
}

} // namespace

TWizardPageProgress::TWizardPageProgress(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsProgress"));
    QVBoxLayout* layout = NewWizardPageLayout(this);

    QVBoxLayout* groupLayout = nullptr;
    egbCreating = NewWizardGroup(tr("Creating album"), this, groupLayout);
    lblProcessingAction =
        NewWizardText(tr("No action"), egbCreating, QStringLiteral("lblProcessingAction"));
    // Kept in a member, unlike the fixed caption of the row above, so its text can be changed
    // later.
    lblProgressCaption =
        NewWizardText(tr("File(s) processed:"), egbCreating, QStringLiteral("Label23"));
    lblProcessingFile =
        NewWizardText(tr("No files"), egbCreating, QStringLiteral("lblProcessingFile"));
    // Lets the user mark and copy the file name with the mouse.
    lblProcessingFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    prgBar = new QProgressBar(egbCreating);
    prgBar->setObjectName(QStringLiteral("prgBar"));
    // The bar counts in percent, so 30 of 120 files would be set as 25, not 30.
    prgBar->setRange(0, 100);
    prgBar->setValue(0);
    auto* grid = new QGridLayout;
    grid->addWidget(NewWizardText(tr("Current action:"), egbCreating), 0, 0);
    grid->addWidget(lblProcessingAction, 0, 1);
    grid->addWidget(lblProgressCaption, 1, 0);
    grid->addWidget(lblProcessingFile, 1, 1);
    // Gives spare width to the values, so long file names wrap less and the captions stay narrow.
    grid->setColumnStretch(1, 1);
    groupLayout->addLayout(grid);
    groupLayout->addWidget(prgBar);

    // Gets no address here, since the album folder is not known when the page is built.
    htlOpenFolder = newLink(tr("Open the album folder"), "htlOpenFolder", this);
    htlOpenManual = newLink(tr("Learn how to create your own album"), "htlOpenManual", this);
    htlOpenManual->SetURL(TemplateAuthorsUrl);
    htlDownloadAdditional =
        newLink(tr("Download extra album templates"), "htlDownloadAdditional", this);
    htlDownloadAdditional->SetURL(ExtraTemplatesUrl);
    chOpenWebAlbum = new QCheckBox(tr("View Web Album after closing this Wizard"), this);
    chOpenWebAlbum->setObjectName(QStringLiteral("chOpenWebAlbum"));
    chOpenWebAlbum->setChecked(true);

    layout->addWidget(egbCreating);
    layout->addSpacing(8);
    layout->addWidget(NewWizardText(tr("Now you are ready to:"), this));
    for (THotLabel* link : {htlOpenFolder, htlOpenManual, htlDownloadAdditional}) {
        link->setFocusPolicy(Qt::StrongFocus); // reachable with Tab, opened with the space bar
        layout->addWidget(link);
    }
    layout->addStretch(1);
    layout->addWidget(chOpenWebAlbum);
}

} // namespace quillo
