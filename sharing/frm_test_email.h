// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test message window: sends "test" to the typed address with SMTP values the settings
// dialog has not saved yet, showing the steps in the progress window, and tells the user the
// outcome. The "From" address is the stored "SenderEMail" setting.
// Thread: UI thread only; the transfer runs as a waiting job of the process's pools while this
// window stays responsive: the steps come back as queued calls, the outcome as the job's value.
// The window cannot be closed while the transfer runs.
#include "base/only_instance.h"
#include "sharing/smtp_settings.h"

#include <QDialog>
#include <QFutureWatcher>
#include <optional>

class QLineEdit;
class QPushButton;

namespace quillo {

class TfrmTestEmail : public QDialog, public TOnlyInstance<TfrmTestEmail> {
    Q_OBJECT
public:
    explicit TfrmTestEmail(QWidget* parent = nullptr);
    ~TfrmTestEmail() override;

    void SetSettings(const TSmtpSettings& Settings) { FSettings = Settings; }

    QLineEdit* edtTestAddress = nullptr;
    QPushButton* btnSendTextEmail = nullptr;
    QPushButton* btnClose = nullptr;

    void btnSendTextEmailClick();
    // Esc and the close box: nothing while the transfer runs.
    void reject() override;

private:
    void edtTestAddressChange();
    void SendFinished();

    TSmtpSettings FSettings;
    // The running transfer; its value: the error, none when the message was sent.
    QFutureWatcher<std::optional<QString>> FSend;
    bool FSending = false;
};

// Opens the test window modally with the given values; does nothing while one is open.
// SecureAuthentication and CaFile: the dialog's unsaved entries; by default the stored settings.
void ShowTestEmail(const QString& Server, int Port, bool Authenticate, const QString& UserName,
                   const QString& Password, std::optional<bool> SecureAuthentication = {},
                   std::optional<QString> CaFile = {});

} // namespace quillo
