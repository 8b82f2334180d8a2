// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/wizard_page_folder.h"

#include "controls/ex_group_box.h"
#include "webalbum/wizard_page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillo {

// Builds the folder page: a path field with its browse button in one group, a note on disk space
// and a closing prompt. The constructor sets no path and connects no signal, so both the folder
// and the button's action must come from outside through the public pointers. The shared helpers
// supply margins, group box and wrapped labels.
TWizardPageFolder::TWizardPageFolder(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsFolder"));
    QVBoxLayout* layout = NewWizardPageLayout(this);
    layout->addWidget(
        NewWizardText(tr("Specify the directory where the album will be created:"), this));

    QVBoxLayout* groupLayout = nullptr;
    TExGroupBox* group = NewWizardGroup(tr("Album Folder"), this, groupLayout);
    edStoryRoot = new QLineEdit(group);
    edStoryRoot->setObjectName(QStringLiteral("edStoryRoot"));
    // Blocks typing only; setText from code still works, which is how a folder gets in here.
    edStoryRoot->setReadOnly(true);
    btnBrowse = new QPushButton(tr("Browse..."), group);
    btnBrowse->setObjectName(QStringLiteral("Button5"));
    auto* row = new QHBoxLayout;
    // The path field takes the spare width, while the button keeps its natural size.
    row->addWidget(edStoryRoot, 1);
    row->addWidget(btnBrowse);
    groupLayout->addWidget(NewWizardText(tr("Your album will be created in:"), group));
    groupLayout->addLayout(row);

    layout->addWidget(group);
    layout->addWidget(
        NewWizardText(tr("Note: if you have a large number of pictures in your album, select the "
                         "folder on the drive, which is large enough to hold all of your album "
                         "photos. In most cases the folder suggested by the Wizard is the best "
                         "choice."),
                      this));
    // Separates the closing prompt from the rest by pushing it to the bottom edge.
    layout->addStretch(1);
    layout->addWidget(NewWizardText(tr("Click Next to create the album, click Cancel "
                                       "to cancel album creation and close this "
                                       "wizard window."),
                                    this));
}

} // namespace quillo
