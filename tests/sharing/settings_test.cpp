// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog: its checks in order, the enabling rules, what "OK" writes and in which
// order, and the protected password.
#include "base/globals.h"
#include "base/options.h"
#include "base/options_viewer.h"
#include "platform/password.h"
#include "sharing/frm_settings.h"
#include "tests/support/test_env.h"
#include "tests/windows/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// A settings store of its own, installed as the program's store for the test's duration.
struct Store {
    // Each Store gets a new folder from makeTempDir, so no saved value can pass from one case to
    // the next.
    TOptions options{QStringLiteral("HKEY_CURRENT_USER"),
                     QStringLiteral("\\Software\\Test\\Settings"),
                     makeTempDir(QStringLiteral("settings")) + QStringLiteral("/user.reg")};
    // Member initialisers run before the constructor body, so this keeps the outer store before
    // Options is redirected.
    TOptions* previous = Options;
    Store() {
        // The tests count on these defaults, for example on DisplayQuickStart starting as true.
        RegisterDefaults(options);
        Options = &options;
    }
    // The global is put back before the member options is destroyed, so it never points at a dead
    // store. Stores must therefore nest: the last one built has to go first.
    ~Store() {
        Options = previous;
        options.Discard();
    }
    TOption& operator[](const char* name) { return options.Option(QLatin1String(name)); }
};

// The dialog refuses an editor it cannot find, so the accepted cases need a path that exists on
// any Unix system.
const QString kEditor = QStringLiteral("/bin/sh");

} // namespace

TEST(SettingsDialog, ChecksRunInOrderAndARefusalSavesNothing) {
    const QString missing = QStringLiteral("/nonexistent/editor");
    // Most refused rows break several rules at once, and the one message expected shows which
    // check comes first. "server first" also lacks a sender and an editor path and has port 0, yet
    // only the server is reported. A server of two blanks passes the first server check, which is
    // why "then the editor" gets as far as the editor; the same blanks are refused only once
    // everything else is right. "a missing editor file" shows that the editor is checked for the
    // default client too.
    const struct {
        const char* what;
        bool internal;
        QString server, sender, port;
        bool editor;
        QString editorPath;
        QString message; // empty: saved
    } cases[] = {
        {"default client skips the e-mail checks",
         false,
         {},
         {},
         QStringLiteral("x"),
         false,
         {},
         {}},
        {"server first",
         true,
         {},
         {},
         QStringLiteral("0"),
         true,
         {},
         QStringLiteral(
             "You haven't specified mail server address. This is required to send e-mails.")},
        {"then sender",
         true,
         QStringLiteral("smtp.example.org"),
         {},
         QStringLiteral("0"),
         true,
         {},
         QStringLiteral(
             "You haven't specified your E-Mail address. This is required to send e-mails.")},
        {"port 0",
         true,
         QStringLiteral("smtp"),
         QStringLiteral("a@b"),
         QStringLiteral("0"),
         true,
         {},
         QStringLiteral("Wrong SMTP port value specified.")},
        {"negative port",
         true,
         QStringLiteral("smtp"),
         QStringLiteral("a@b"),
         QStringLiteral("-25"),
         false,
         {},
         QStringLiteral("Wrong SMTP port value specified.")},
        {"letters",
         true,
         QStringLiteral("smtp"),
         QStringLiteral("a@b"),
         QStringLiteral("abc"),
         false,
         {},
         QStringLiteral("Wrong SMTP port value specified.")},
        {"then the editor",
         true,
         QStringLiteral("  "),
         QStringLiteral("a@b"),
         QStringLiteral("25"),
         true,
         {},
         QStringLiteral("You haven't specified an external editor program.")},
        {"a missing editor file",
         false,
         {},
         {},
         QStringLiteral("25"),
         true,
         missing,
         QStringLiteral("Cannot find external editor \"/nonexistent/editor\".")},
        {"blank server last", true, QStringLiteral("  "), QStringLiteral("a@b"),
         QStringLiteral("25"), true, kEditor,
         QStringLiteral("You haven't specified a Mail Server Address.")},
        {"all good",
         true,
         QStringLiteral("smtp"),
         QStringLiteral("a@b"),
         QStringLiteral("587"),
         true,
         kEditor,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each row brings DisplayQuickStart back to true, which the saved-or-not
        // check below depends on. It is declared before the dialog so that it outlives it.
        Store store;
        // Takes the place of the real message boxes, which would otherwise wait for a user during
        // the click.
        MessageCollector messages;
        TfrmSettings dialog;
        dialog.rbUseInternalEmail->setChecked(c.internal);
        dialog.rbUseDefaultClient->setChecked(!c.internal);
        dialog.edtMailServerAddress->setText(c.server);
        dialog.edtSenderEMail->setText(c.sender);
        dialog.edtSMTPPort->setText(c.port);
        dialog.cbUseExternalEditor->setChecked(c.editor);
        dialog.edtExternalEditor->setText(c.editorPath);
        // Serves as the probe for saving: the stored value is true by default, so it turns false
        // only if "OK" really wrote the settings.
        dialog.cbDisplayQuickStart->setChecked(false);
        // The dialog has to be on show for isVisible() to tell a refusal, which leaves it open,
        // from an accepted close.
        dialog.show();
        dialog.btnOK->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(';').toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(store["DisplayQuickStart"].AsBoolean());
        } else {
            // Comparing the whole list also proves that the checks stop at the first failure and
            // do not report a second one.
            EXPECT_EQ(messages.texts(), QStringList{c.message});
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(store["DisplayQuickStart"].AsBoolean()) << "saved despite the refusal";
        }
    }
}

TEST(SettingsDialog, EnablingRules) {
    Store store;
    TfrmSettings dialog;
    // All rows use the same dialog, so the controls must follow changes in both directions. In the
    // second row authentication is ticked while the default client is chosen, so the account
    // fields must stay disabled although their check box is on.
    const struct {
        bool editor, internal, auth;
    } cases[] = {
        {false, false, false}, {true, false, true}, {false, true, false},
        {true, true, true},    {false, true, true},
    };
    for (const auto& c : cases) {
        dialog.cbUseExternalEditor->setChecked(c.editor);
        (c.internal ? dialog.rbUseInternalEmail : dialog.rbUseDefaultClient)->setChecked(true);
        // setChecked works on a disabled box as well, which is how a row can have authentication
        // on without the internal client.
        dialog.cbRequiresAuthentication->setChecked(c.auth);
        SCOPED_TRACE(testing::Message() << c.editor << c.internal << c.auth);
        EXPECT_EQ(dialog.edtExternalEditor->isEnabled(), c.editor);
        EXPECT_EQ(dialog.btnBrowse->isEnabled(), c.editor);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 dialog.edtMailServerAddress, dialog.edtSMTPPort, dialog.edtSenderEMail,
                 dialog.cbRequiresAuthentication, dialog.btnTestEmail})
            EXPECT_EQ(w->isEnabled(), c.internal) << w->objectName().toStdString();
        // The account fields need the check box both checked and enabled.
        for (QWidget* w : std::initializer_list<QWidget*>{dialog.edtUserName, dialog.edtPassword,
                                                          dialog.cbSecureAuthentication})
            EXPECT_EQ(w->isEnabled(), c.internal && c.auth) << w->objectName().toStdString();
        // The CA file depends on the internal client alone, not on authentication: in the third
        // row it is enabled while the user name is not.
        EXPECT_EQ(dialog.edtCAFile->isEnabled(), c.internal);
        // The warning shows only while the password could go in the clear.
        for (bool secure : {true, false}) {
            dialog.cbSecureAuthentication->setChecked(secure);
            // The dialog is never shown here, so isVisible() would be false for every label;
            // isHidden() tells whether the label itself was hidden. In the fourth row the warning
            // is absent while secure is true and appears once it is false.
            EXPECT_EQ(!dialog.lblPasswordInClear->isHidden(), c.internal && c.auth && !secure);
        }
        // The loop above ends with the box off, so it is ticked again to start each row from the
        // same state.
        dialog.cbSecureAuthentication->setChecked(true);
    }
}

TEST(SettingsDialog, LoadsAndWritesEverySettingInOrder) {
    Store store;
    store["ThumbSize"].SetAsInteger(1);
    store["SMTPServer"].SetAsString(QStringLiteral("old.example.org"));
    // Stored in protected form, so the dialog has to unprotect it to show "old secret". The same
    // folder must be given for protecting and unprotecting.
    store["SMTPPassword"].SetAsString(
        ProtectPassword(QStringLiteral("old secret"), SettingsFolder()));
    store["DefaultEmailClient"].SetAsBoolean(false);

    QStringList changed;
    TOptionsViewer viewer;
    // Notes the option's name at each notification, so the list keeps the order of the writes.
    viewer.SetOnChange([&](TOptionsViewer*) { changed << store.options.LastChanged(); });
    // Added only after the starting values are set, so that their changes do not get into the
    // list.
    store.options.AddViewer(&viewer);

    TfrmSettings dialog;
    // The constructor alone has loaded the store; nothing else was called on the dialog before
    // these checks.
    EXPECT_EQ(dialog.cbThumbSize->currentIndex(), 1);
    EXPECT_EQ(dialog.edtMailServerAddress->text(), QStringLiteral("old.example.org"));
    EXPECT_EQ(dialog.edtPassword->text(), QStringLiteral("old secret"));
    EXPECT_EQ(dialog.edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.rbUseInternalEmail->isChecked());

    dialog.cbDisplayQuickStart->setChecked(false);
    dialog.cbUseExternalEditor->setChecked(true);
    dialog.edtExternalEditor->setText(kEditor);
    dialog.cbThumbSize->setCurrentIndex(0);
    dialog.edtMailServerAddress->setText(QStringLiteral("smtp.example.org"));
    dialog.edtSMTPPort->setText(QStringLiteral("465"));
    dialog.edtSenderEMail->setText(QStringLiteral("me@example.org"));
    dialog.cbRequiresAuthentication->setChecked(true);
    dialog.edtUserName->setText(QStringLiteral("me"));
    dialog.edtPassword->setText(QStringLiteral("new secret"));
    EXPECT_TRUE(dialog.cbSecureAuthentication->isChecked()) << "on for new settings";
    dialog.cbSecureAuthentication->setChecked(false);
    dialog.cbEjectCD->setChecked(false);
    dialog.cbClearCD->setChecked(true);
    dialog.cbBestFit->setChecked(false);
    dialog.cbUseThumbnailCache->setChecked(false);
    // The blanks at both ends must be gone from the stored path, as checked below.
    dialog.edtCAFile->setText(QStringLiteral(" /etc/ssl/private-ca.pem "));
    dialog.rbUseDefaultClient->setChecked(true); // the SMTP entries are kept all the same
    // Called directly instead of through btnOK, so the dialog need be neither shown nor closed.
    dialog.SaveSettings();
    // The viewer is destroyed before the store, so it must be taken off while both exist. The
    // second save further down then goes unrecorded too.
    store.options.RemoveViewer(&viewer);

    // An exact list fails on a missing, repeated or misplaced write. DefaultEmailClient comes
    // before the SMTP entries and is now true, yet those entries are still written.
    EXPECT_EQ(changed,
              (QStringList{"DisplayQuickStart", "UseExternalEditor", "ExternalEditor", "ThumbSize",
                           "DefaultEmailClient", "SMTPServer", "SMTPPort", "SMTPAuthentication",
                           "SMTPUserName", "SMTPPassword", "SenderEMail", "SecureAuthentication",
                           "EjectCD", "ClearCD", "BestFit", "UseThumbnailCache", "SMTPCAFile"}));
    EXPECT_EQ(store["SMTPCAFile"].AsString(), QStringLiteral("/etc/ssl/private-ca.pem"));
    EXPECT_EQ(store["SMTPPort"].AsInteger(), 465);
    EXPECT_EQ(store["SMTPServer"].AsString(), QStringLiteral("smtp.example.org"));
    const QString stored = store["SMTPPassword"].AsString();
    // Both the old and the new password contain "secret", so either one stored in the clear would
    // fail here.
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
    EXPECT_EQ(UnprotectPassword(stored, SettingsFolder()), QStringLiteral("new secret"));

    // Saving again unchanged leaves the stored password as it is.
    TfrmSettings again;
    again.SaveSettings();
    // Compares the protected text and not the password, so protecting the same password again with
    // a different result would fail.
    EXPECT_EQ(store["SMTPPassword"].AsString(), stored);
}

TEST(SettingsDialog, TestEmailChecksTheEntriesAndHandsThemOver) {
    Store store;
    MessageCollector messages;
    TfrmSettings dialog;
    dialog.rbUseInternalEmail->setChecked(true);
    // The server is still empty by default, so this click must stop at the first message. Both
    // clicks up to the check below come before the opener is replaced and must not get as far as
    // using it.
    dialog.btnTestEmail->click();
    dialog.edtMailServerAddress->setText(QStringLiteral("smtp.example.org"));
    dialog.edtSMTPPort->setText(QStringLiteral("x25"));
    dialog.btnTestEmail->click();
    EXPECT_EQ(messages.texts(), (QStringList{"You haven't specified Mail Server.",
                                             "'x25' is not a valid integer value"}));

    std::vector<TTestEmailRequest> requests;
    // The opener is shared by all dialogs of the class. This one records each request instead of
    // opening anything, and the former one is kept to be put back.
    const TTestEmailOpener previous = TfrmSettings::SetTestEmailOpener(
        [&](const TTestEmailRequest& r) { requests.push_back(r); });
    dialog.edtSMTPPort->setText(QStringLiteral("2525"));
    dialog.cbRequiresAuthentication->setChecked(true);
    dialog.cbSecureAuthentication->setChecked(true);
    dialog.edtUserName->setText(QStringLiteral("me"));
    dialog.edtPassword->setText(QStringLiteral("pw"));
    dialog.edtCAFile->setText(QStringLiteral("/srv/ca.pem"));
    dialog.btnTestEmail->click();
    // Put back before the ASSERT, which leaves the test on failure: the shared opener would
    // otherwise keep a lambda referring to the destroyed requests.
    TfrmSettings::SetTestEmailOpener(previous);
    // An ASSERT and not an EXPECT, since the lines below index requests[0], which must exist.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Server, QStringLiteral("smtp.example.org"));
    EXPECT_EQ(requests[0].Port, 2525);
    EXPECT_TRUE(requests[0].Authenticate);
    EXPECT_EQ(requests[0].UserName, QStringLiteral("me"));
    EXPECT_EQ(requests[0].Password, QStringLiteral("pw"));
    EXPECT_TRUE(requests[0].SecureAuthentication);
    EXPECT_EQ(requests[0].CaFile, QStringLiteral("/srv/ca.pem"));
    EXPECT_TRUE(store["SMTPServer"].AsString().isEmpty()) << "a test saves nothing";
}

// "Change E-Mail Settings..." of the publishing wizard opens the dialog on its E-Mail tab.
TEST(SettingsDialog, OpensOnTheTabAskedFor) {
    Store store;
    for (const TSettingsTab tab : {TSettingsTab::General, TSettingsTab::Email}) {
        QString shown;
        // Arranged before ShowSettings, which returns only once the dialog is closed. The reject()
        // lets it return, and shown stays empty if no dialog came up, so the comparison then
        // fails.
        onModal<TfrmSettings>([&](TfrmSettings* dialog) {
            shown = dialog->PageControl->tabText(dialog->PageControl->currentIndex());
            dialog->reject();
        });
        ShowSettings(tab);
        EXPECT_EQ(shown, tab == TSettingsTab::Email ? QStringLiteral("E-Mail")
                                                    : QStringLiteral("General"));
    }
}

TEST(SettingsDialog, UnreachableKeyringIsSaidAndItsPasswordKept) {
    // No session bus and no bus socket: the keyring cannot be reached.
    const ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", QByteArray());
    const ScopedEnvironment noSocket("XDG_RUNTIME_DIR",
                                     makeTempDir(QStringLiteral("no-bus")).toUtf8());
    const QString inKeyring = QStringLiteral("$QK1$0123456789abcdef01234567");
    EXPECT_TRUE(ReadStoredPassword(inKeyring, SettingsFolder()).Unavailable);
    // The counterpart: a scrambled password is read without the keyring, so it does not count as
    // unavailable even with no bus.
    EXPECT_FALSE(
        ReadStoredPassword(ScramblePassword(QStringLiteral("pw")), SettingsFolder()).Unavailable);

    Store store;
    store["SMTPAuthentication"].SetAsBoolean(true);
    store["DefaultEmailClient"].SetAsBoolean(true);
    // With nothing typed, saving must leave the stored keyring value exactly as it was, so the
    // password is not lost while the keyring is away. Typing "typed anew" replaces it.
    const struct {
        const char* typed;
        bool kept;
    } cases[] = {{"", true}, {"typed anew", false}};
    for (const auto& c : cases) {
        // Set again for each row, and before the dialog is built, because the constructor reads it
        // and the second row overwrites it.
        store["SMTPPassword"].SetAsString(inKeyring);
        TfrmSettings dialog;
        EXPECT_FALSE(dialog.lblPasswordUnavailable->isHidden());
        EXPECT_EQ(dialog.edtPassword->text(), QString());
        // The empty row leaves the field untouched instead of setting an empty text, like a user
        // who never went near it.
        if (*c.typed) dialog.edtPassword->setText(QString::fromUtf8(c.typed));
        dialog.SaveSettings();
        const QString stored = store["SMTPPassword"].AsString();
        EXPECT_EQ(stored == inKeyring, c.kept) << c.typed;
        if (!c.kept) {
            // This succeeds while the keyring is still out of reach, so the new password must have
            // been stored in a form that does not need it.
            EXPECT_EQ(UnprotectPassword(stored, SettingsFolder()), QString::fromUtf8(c.typed));
        }
    }
    // A password that can be read shows no such note.
    TfrmSettings readable;
    // The last row left a password that can be read without the keyring, and this dialog loads
    // that one.
    EXPECT_TRUE(readable.lblPasswordUnavailable->isHidden());
}
