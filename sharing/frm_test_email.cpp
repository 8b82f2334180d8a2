// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/frm_test_email.h"

#include "base/exception.h"
#include "base/globals.h"
#include "base/messagebox.h"
#include "base/option_keys.h"
#include "base/progress.h"
#include "sharing/mail_sending.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace quillo {

TfrmTestEmail::TfrmTestEmail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTestEmail"));
    setWindowTitle(QStringLiteral("Test E-Mail"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* group = new QGroupBox(QStringLiteral(" Test E-Mail "), this);
    auto* label = new QLabel(QStringLiteral("E-Mail Address:"), group);
    edtTestAddress = new QLineEdit(group);
    edtTestAddress->setObjectName(QStringLiteral("edtTestAddress"));
    label->setBuddy(edtTestAddress);
    auto* row = new QHBoxLayout(group);
    row->addWidget(label);
    row->addWidget(edtTestAddress, 1);

    btnSendTextEmail = new QPushButton(QStringLiteral("Send Test E-Mail..."), this);
    btnSendTextEmail->setObjectName(QStringLiteral("btnSendTextEmail"));
    btnSendTextEmail->setEnabled(false);
    btnSendTextEmail->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSendTextEmail);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setFixedSize(420, sizeHint().height());

    connect(edtTestAddress, &QLineEdit::textChanged, this, &TfrmTestEmail::edtTestAddressChange);
    connect(btnSendTextEmail, &QPushButton::clicked, this, &TfrmTestEmail::btnSendTextEmailClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTestEmail::~TfrmTestEmail() = default;

void TfrmTestEmail::edtTestAddressChange() {
    btnSendTextEmail->setEnabled(!edtTestAddress->text().isEmpty());
}

void TfrmTestEmail::btnSendTextEmailClick() {
    if (edtTestAddress->text().isEmpty()) return;
    TMailMessage message;
    message.Subject = QStringLiteral("test");
    message.Recipients = edtTestAddress->text();
    message.Sender = Options ? Options->Option(OptionKey::SenderEMail).AsString() : QString();
    message.Body = TestMessageText(FSettings.Server, FSettings.Port, FSettings.Authenticate,
                                   FSettings.UserName);

    btnSendTextEmail->setEnabled(false);
    btnClose->setEnabled(false); // the window must outlive the transfer it waits for
    bool sent = false;
    QString error;
    {
        ShowProgress(QStringLiteral("Connecting to server..."), false);
        auto hide = qScopeGuard([] { HideProgress(); });
        try {
            SendBySMTP(FSettings, message, [](TSmtpStep step, int) {
                if (step == TSmtpStep::Sending) {
                    SetProgressText(QStringLiteral("Sending message..."));
                    SetProgress(30);
                } else if (step == TSmtpStep::Disconnecting) {
                    SetProgressText(QStringLiteral("Disconnecting..."));
                    SetProgress(80);
                }
                return false;
            });
            sent = true;
        } catch (const Exception& e) {
            error = e.message();
        }
    }
    btnClose->setEnabled(true);
    if (sent)
        ShowMessageBox(
            QStringLiteral("The test message has been sent. Please check your mail box."),
            TMsgKind::mkPlain);
    else if (!error.isEmpty())
        ShowMessageBox(error, TMsgKind::mkError);
    edtTestAddressChange();
}

void ShowTestEmail(const QString& Server, int Port, bool Authenticate, const QString& UserName,
                   const QString& Password, std::optional<bool> SecureAuthentication,
                   std::optional<QString> CaFile) {
    if (TfrmTestEmail::Instance()) return;
    TSmtpSettings settings;
    settings.Server = Server.trimmed();
    settings.Port = Port;
    settings.Authenticate = Authenticate;
    if (Authenticate) {
        settings.UserName = UserName;
        settings.Password = Password;
    }
    settings.SecureAuthentication = SecureAuthentication.value_or(
        !Options || Options->Option(OptionKey::SecureAuthentication).AsBoolean());
    settings.CaFile = CaFile.value_or(
        Options ? Options->Option(OptionKey::SMTPCAFile).AsString().trimmed() : QString());
    TfrmTestEmail window(QApplication::activeWindow());
    window.SetSettings(settings);
    window.exec();
}

} // namespace quillo
