// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test message window: sends "test" to the typed address with SMTP values the settings
// dialog has not saved yet, showing the steps in the progress window, and tells the user the
// outcome. The "From" address is the stored "SenderEMail" setting.
// Thread: UI thread only; the transfer itself runs on a worker (SendBySMTP) while this window
// stays responsive.
#include "base/only_instance.h"
#include "sharing/smtp_settings.h"

#include <QDialog>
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

private:
    void edtTestAddressChange();

    TSmtpSettings FSettings;
};

// Opens the test window modally with the given values; does nothing while one is open.
// SecureAuthentication and CaFile: the dialog's unsaved entries; by default the stored settings.
void ShowTestEmail(const QString& Server, int Port, bool Authenticate, const QString& UserName,
                   const QString& Password, std::optional<bool> SecureAuthentication = {},
                   std::optional<QString> CaFile = {});

} // namespace quillo
