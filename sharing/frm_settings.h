// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Settings...": the user's preferences on two tabs, "General" and "E-Mail". Opened from the
// main window and from the publishing wizard's e-mail page. "OK" checks the entries (the first
// failing check is shown and the dialog stays open with nothing saved) and then writes every
// value to the settings store in memory; the store reaches the disk at shutdown. "Cancel"
// saves nothing. Thread: UI thread only.
#include "base/only_instance.h"
#include "sharing/settings_values.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quillo {

// The SMTP entries "Test E-Mail..." hands to the test window, not yet saved.
struct TTestEmailRequest {
    QString Server;
    int Port = 25;
    bool Authenticate = false;
    QString UserName;
    QString Password;
    bool SecureAuthentication = true; // the password only over an encrypted connection
    QString CaFile;                   // a private server's certificate authority; empty: none
};
using TTestEmailOpener = std::function<void(const TTestEmailRequest&)>;

class TfrmSettings : public QDialog, public TOnlyInstance<TfrmSettings> {
    Q_OBJECT
public:
    explicit TfrmSettings(QWidget* Parent = nullptr);
    ~TfrmSettings() override;

    // Replaces what "Test E-Mail..." opens (the test message window by default); returns the
    // previous opener. Tests use it to see the entries handed over.
    static TTestEmailOpener SetTestEmailOpener(TTestEmailOpener Opener);

    void LoadSettings();
    // Checks, then writes; throws Exception with the first failing check's message.
    void SaveSettings();
    // The entries as they stand.
    TSettingsValues Values() const;
    // The enabling rules of both tabs.
    void UpdateEnabling();

    QTabWidget* PageControl = nullptr;
    QCheckBox* cbDisplayQuickStart = nullptr;
    QCheckBox* cbUseExternalEditor = nullptr;
    QLineEdit* edtExternalEditor = nullptr;
    QPushButton* btnBrowse = nullptr;
    QComboBox* cbThumbSize = nullptr;
    QCheckBox* cbEjectCD = nullptr;
    QCheckBox* cbClearCD = nullptr;
    QCheckBox* cbBestFit = nullptr;
    QCheckBox* cbUseThumbnailCache = nullptr;
    QRadioButton* rbUseDefaultClient = nullptr;
    QRadioButton* rbUseInternalEmail = nullptr;
    QLineEdit* edtMailServerAddress = nullptr;
    QLineEdit* edtSMTPPort = nullptr;
    QLineEdit* edtSenderEMail = nullptr;
    QCheckBox* cbRequiresAuthentication = nullptr;
    QLineEdit* edtUserName = nullptr;
    QLineEdit* edtPassword = nullptr;
    QCheckBox* cbSecureAuthentication = nullptr;
    QLabel* lblPasswordInClear = nullptr; // the warning while the box above is enabled and off
    QLineEdit* edtCAFile = nullptr;
    QPushButton* btnBrowseCAFile = nullptr;
    QLabel* lblPasswordUnavailable = nullptr; // shown when the keyring cannot be reached
    QPushButton* btnTestEmail = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    QWidget* NewGeneralTab();
    QWidget* NewEmailTab();
    void btnBrowseClick();
    void btnBrowseCAFileClick();
    void btnTestEmailClick();
    void btnOKClick();

    bool FPasswordUnavailable = false; // as loaded: the stored password could not be read
};

// The dialog's tabs, in order.
enum class TSettingsTab { General = 0, Email = 1 };

// Shows the settings dialog modally on Tab; returns at once while one is open.
void ShowSettings(TSettingsTab Tab = TSettingsTab::General);

} // namespace quillo
