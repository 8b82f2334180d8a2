// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/wizard_page_cd.h"

#include "controls/ex_group_box.h"
#include "webalbum/wizard_page_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quillo {

// Builds the CD page in its constructor: an intro line, one group with the recorder list, the
// label field and the autorun box, then a note. The recorder list and label field are left empty
// here, and other code reaches them through the public pointers. Qt's parent links own the
// widgets, so nothing is deleted by hand.
TWizardPageCD::TWizardPageCD(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsCD"));
    QVBoxLayout* layout = NewWizardPageLayout(this);
    layout->addWidget(NewWizardText(tr("Specify your Album CD burning settings."), this));

    QVBoxLayout* groupLayout = nullptr;
    TExGroupBox* group = NewWizardGroup(tr("CD Burning Settings"), this, groupLayout);
    // Creation order matters as well as layout order: Qt's default Tab order follows it.
    edDevices = new QComboBox(group);
    edDevices->setObjectName(QStringLiteral("edDevices"));
    edCDLabel = new QLineEdit(group);
    edCDLabel->setObjectName(QStringLiteral("edCDLabel"));
    chAutorun = new QCheckBox(tr("Create auto run file (recommended)"), group);
    chAutorun->setObjectName(QStringLiteral("chAutorun"));
    chAutorun->setChecked(true);
    groupLayout->addWidget(NewWizardText(tr("Select CD burning device:"), group));
    groupLayout->addWidget(edDevices);
    groupLayout->addWidget(NewWizardText(tr("Specify the Album CD label:"), group));
    groupLayout->addWidget(edCDLabel);
    groupLayout->addWidget(chAutorun);

    layout->addWidget(group);
    layout->addWidget(NewWizardText(
        tr("Note: before clicking Next and proceeding to CD burning make sure you have "
           "a recordable CD which is empty or has enough space for the album."),
        this));
    // Absorbs spare height, so the controls stay together at the top.
    layout->addStretch(1);
}

} // namespace quillo
