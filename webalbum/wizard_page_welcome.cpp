#include "webalbum/wizard_page_welcome.h"

#include "webalbum/wizard_page_parts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillo {

TWizardPageWelcome::TWizardPageWelcome(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsWelcome"));
    QVBoxLayout* layout = NewWizardPageLayout(this);
    Label3 = NewWizardText(QStringLiteral("Welcome to Web Album Wizard."), this,
                           QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label3->setFont(bold);
    Label4 = NewWizardText(QString(), this, QStringLiteral("Label4"));
    Label6 = NewWizardText(QStringLiteral("Click Next to continue or Cancel to close the wizard. "),
                           this, QStringLiteral("Label6"));
    layout->addWidget(Label3);
    layout->addSpacing(12);
    layout->addWidget(Label4);
    layout->addStretch(1);
    layout->addWidget(Label6);
}

} // namespace quillo
