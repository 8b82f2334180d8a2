// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/wizard_page_email.h"

#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "webalbum/wizard_page_parts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillo {

// Lays out the e-mail page: a group for recipients, subject and text, and below it the choice of
// sending method with a link to the mail settings. The constructor only builds and names the
// controls; it connects no signals and checks no addresses. Input is read and the link handled
// through the public pointers.
TWizardPageEmail::TWizardPageEmail(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsEmail"));
    QVBoxLayout* layout = NewWizardPageLayout(this);
    layout->addWidget(
        NewWizardText(tr("Specify e-mail address(es) of the Album e-mail recipients."), this));

    QVBoxLayout* groupLayout = nullptr;
    TExGroupBox* group = NewWizardGroup(tr("E-Mail Settings"), this, groupLayout);
    edEmails = new QLineEdit(group);
    edEmails->setObjectName(QStringLiteral("edEmails"));
    // An example only: a value would go out as a recipient when the user types nothing.
    edEmails->setPlaceholderText(QStringLiteral("friend@example.com"));
    edSubject = new QLineEdit(group);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    edBody = new QPlainTextEdit(group);
    edBody->setObjectName(QStringLiteral("edBody"));
    edBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would insert a tab character and keyboard users could not leave the text
    // field with it.
    edBody->setTabChangesFocus(true);
    groupLayout->addWidget(NewWizardText(tr("Recipient Address(es):"), group));
    groupLayout->addWidget(edEmails);
    groupLayout->addWidget(NewWizardText(tr("E-Mail Subject:"), group));
    groupLayout->addWidget(edSubject);
    groupLayout->addWidget(NewWizardText(tr("E-Mail Text:"), group));
    // This stretch and the group's own below work together: the group takes the page's spare
    // height and the text field takes the group's.
    groupLayout->addWidget(edBody, 1);

    cbSelectSend = new QComboBox(this);
    cbSelectSend->setObjectName(QStringLiteral("cbSelectSend"));
    // The order is a contract: the item's index tells the sending methods apart, so new entries
    // belong at the end.
    cbSelectSend->addItems(
        {tr("Use default E-Mail program"), tr("Send E-Mail using external SMTP server")});
    hlEmailSettings = new THotLabel(tr("Change E-Mail Settings..."), this);
    hlEmailSettings->setObjectName(QStringLiteral("hlEmailSettings"));
    hlEmailSettings->setFocusPolicy(Qt::StrongFocus);

    layout->addWidget(group, 1);
    layout->addWidget(
        NewWizardText(tr("Select which way you want to use to send the e-mail:"), this));
    layout->addWidget(cbSelectSend);
    layout->addWidget(hlEmailSettings);
}

} // namespace quillo
