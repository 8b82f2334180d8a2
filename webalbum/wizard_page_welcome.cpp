// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/wizard_page_welcome.h"

#include "webalbum/wizard_page_parts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillo {

// Builds the welcome page from three labels: a bold heading and an intro at the top, and the
// prompt to continue at the bottom.
TWizardPageWelcome::TWizardPageWelcome(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsWelcome"));
    QVBoxLayout* layout = NewWizardPageLayout(this);
    lblWelcome = NewWizardText(tr("Welcome to Web Album Wizard."), this, QStringLiteral("Label3"));
    QFont bold = lblWelcome->font();
    bold.setBold(true);
    // Relative to the inherited font, so a 9 point default gives an 11 point heading.
    bold.setPointSize(bold.pointSize() + 2);
    lblWelcome->setFont(bold);
    // Starts empty because its text depends on the job.
    lblIntro = NewWizardText(QString(), this, QStringLiteral("Label4"));
    lblContinue = NewWizardText(tr("Click Next to continue or Cancel to close the wizard. "), this,
                                QStringLiteral("Label6"));
    layout->addWidget(lblWelcome);
    layout->addSpacing(12);
    layout->addWidget(lblIntro);
    layout->addStretch(1);
    layout->addWidget(lblContinue);
}

} // namespace quillo
