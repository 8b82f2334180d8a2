// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/frm_test_email.h"

#include "base/background_jobs.h"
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
#include <QVBoxLayout>

namespace quillo {

// Sends a test message from a small modal window without blocking the user interface.
// ShowTestEmail collects the SMTP values and must set them before exec, since the send button
// reads them from the window. A click builds the message, locks the window and starts a background
// job. The job's steps return as queued calls, and its result arrives through the future watcher,
// whose finished signal leads to SendFinished, which unlocks the window and reports the outcome.
TfrmTestEmail::TfrmTestEmail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTestEmail"));
    setWindowTitle(tr("Test E-Mail"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* group = new QGroupBox(tr(" Test E-Mail "), this);
    auto* label = new QLabel(tr("E-Mail Address:"), group);
    edtTestAddress = new QLineEdit(group);
    edtTestAddress->setObjectName(QStringLiteral("edtTestAddress"));
    label->setBuddy(edtTestAddress);
    auto* row = new QHBoxLayout(group);
    row->addWidget(label);
    row->addWidget(edtTestAddress, 1);

    btnSendTextEmail = new QPushButton(tr("Send Test E-Mail..."), this);
    btnSendTextEmail->setObjectName(QStringLiteral("btnSendTextEmail"));
    btnSendTextEmail->setEnabled(false);
    btnSendTextEmail->setDefault(true);
    btnClose = new QPushButton(tr("Close"), this);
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
    connect(&FSend, &QFutureWatcher<std::optional<QString>>::finished, this,
            &TfrmTestEmail::SendFinished);
}

TfrmTestEmail::~TfrmTestEmail() {
    // Disconnecting first keeps SendFinished from running on a window being destroyed. The wait is
    // needed because the running job holds a pointer to this window through its step callback;
    // step calls still queued afterwards are dropped by the QObject destructor.
    FSend.disconnect(this);
    FSend.waitForFinished();
}

void TfrmTestEmail::reject() {
    if (!FSending) QDialog::reject();
}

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
    // Makes reject do nothing, which covers Esc and the close box; disabling the button alone
    // would not.
    FSending = true;
    ShowProgress(tr("Connecting to server..."), false);
    // The steps reach the progress window as calls queued to this window, which outlives the
    // job (its destructor waits).
    const auto report = [this](TSmtpStep step, int) {
        QMetaObject::invokeMethod(
            this,
            [step] {
                // Steps other than these two change nothing, so the text "Connecting to server..."
                // stays until sending begins.
                if (step == TSmtpStep::Sending) {
                    SetProgressText(tr("Sending message..."));
                    SetProgress(30);
                } else if (step == TSmtpStep::Disconnecting) {
                    SetProgressText(tr("Disconnecting..."));
                    SetProgress(80);
                }
            },
            Qt::QueuedConnection);
        return false;
    };
    // The job gets its own copies of the settings and the message, so it reads no member of the
    // window from its thread. Errors come back as a value: no string means sent, a string holds
    // the error text.
    FSend.setFuture(BackgroundJobs::run(
        JobKind::Waiting, [settings = FSettings, message, report]() -> std::optional<QString> {
            try {
                SendBySMTP(settings, message, report);
            } catch (const Exception& e) {
                return e.message();
            } catch (const std::exception& e) {
                return QString::fromUtf8(e.what());
            }
            return std::nullopt;
        }));
}

// The progress window is closed and the lock lifted before a message box opens, since the box
// waits for the user. An error with empty text shows no box at all. The last call enables sending
// again only if an address is still entered.
void TfrmTestEmail::SendFinished() {
    HideProgress();
    FSending = false;
    btnClose->setEnabled(true);
    const std::optional<QString> error = FSend.result();
    if (!error)
        ShowMessageBox(tr("The test message has been sent. Please check your mail box."),
                       TMsgKind::mkPlain);
    else if (!error->isEmpty())
        ShowMessageBox(*error, TMsgKind::mkError);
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
    // A name or password left in the dialog's disabled fields is not taken over when
    // authentication is off.
    if (Authenticate) {
        settings.UserName = UserName;
        settings.Password = Password;
    }
    // The caller's value wins, even when it is false; only a missing one falls back to the stored
    // setting, and without a settings store to true.
    settings.SecureAuthentication = SecureAuthentication.value_or(
        !Options || Options->Option(OptionKey::SecureAuthentication).AsBoolean());
    settings.CaFile = CaFile.value_or(
        Options ? Options->Option(OptionKey::SMTPCAFile).AsString().trimmed() : QString());
    TfrmTestEmail window(QApplication::activeWindow());
    window.SetSettings(settings);
    window.exec();
}

} // namespace quillo
