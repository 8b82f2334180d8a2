// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/settings_values.h"
#include "base/globals.h"

#include "base/exception.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "platform/password.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillo {

namespace {

// Carries the settings between the option store and a plain TSettingsValues record.
// LoadSettingsValues fills the record, CheckSettingsValues throws at the first problem without
// changing anything, and SaveSettingsValues writes the record back. Saving does not run the check
// itself, so a caller that wants bad values refused must check first. The port travels as text and
// is parsed both in the check and in the save, while the password passes through the platform's
// protection on its way in and out.
bool boolOf(const TOptions& Store, QLatin1String Name) {
    return Store.Option(Name).AsBoolean();
}

QString stringOf(const TOptions& Store, QLatin1String Name) {
    return Store.Option(Name).AsString();
}

} // namespace

TSettingsValues LoadSettingsValues(const TOptions& Store) {
    TSettingsValues v;
    v.DisplayQuickStart = boolOf(Store, OptionKey::DisplayQuickStart);
    v.UseExternalEditor = boolOf(Store, OptionKey::UseExternalEditor);
    v.ExternalEditor = stringOf(Store, OptionKey::ExternalEditor);
    v.ThumbSize = Store.Option(OptionKey::ThumbSize).AsInteger();
    v.DefaultEmailClient = boolOf(Store, OptionKey::DefaultEmailClient);
    v.SMTPServer = stringOf(Store, OptionKey::SMTPServer);
    v.SMTPPort = QString::number(Store.Option(OptionKey::SMTPPort).AsInteger());
    v.SenderEMail = stringOf(Store, OptionKey::SenderEMail);
    v.SMTPAuthentication = boolOf(Store, OptionKey::SMTPAuthentication);
    v.SMTPUserName = stringOf(Store, OptionKey::SMTPUserName);
    // The result has two parts because an empty text alone could not tell a password that was
    // never set from one that cannot be read; saving relies on the difference.
    const TStoredPassword password =
        ReadStoredPassword(stringOf(Store, OptionKey::SMTPPassword), SettingsFolder());
    v.SMTPPassword = password.Plain;
    v.SMTPPasswordUnavailable = password.Unavailable;
    v.SecureAuthentication = boolOf(Store, OptionKey::SecureAuthentication);
    v.EjectCD = boolOf(Store, OptionKey::EjectCD);
    v.ClearCD = boolOf(Store, OptionKey::ClearCD);
    v.BestFit = boolOf(Store, OptionKey::BestFit);
    v.UseThumbnailCache = boolOf(Store, OptionKey::UseThumbnailCache);
    v.SMTPCAFile = stringOf(Store, OptionKey::SMTPCAFile);
    return v;
}

void CheckSettingsValues(const TSettingsValues& v) {
    // With the desktop's mail program chosen, server, sender and port are not examined and may be
    // empty or malformed.
    const bool ownSending = !v.DefaultEmailClient;
    if (ownSending) {
        if (v.SMTPServer.isEmpty())
            throw Exception(QCoreApplication::translate(
                "Settings", "You haven't specified mail server address. This is "
                            "required to send e-mails."));
        if (v.SenderEMail.isEmpty())
            throw Exception(QCoreApplication::translate(
                "Settings", "You haven't specified your E-Mail address. This is "
                            "required to send e-mails."));
        bool ok = false;
        // " 25 " gives 25; an empty text or "25x" clears ok, while "0" and "-1" convert but fail
        // the test for a positive number.
        const int port = v.SMTPPort.trimmed().toInt(&ok);
        if (!ok || port <= 0)
            throw Exception(
                QCoreApplication::translate("Settings", "Wrong SMTP port value specified."));
    }
    if (v.UseExternalEditor) {
        if (v.ExternalEditor.isEmpty())
            throw Exception(QCoreApplication::translate(
                "Settings", "You haven't specified an external editor program."));
        // The name is taken as a path: a bare "vi" is looked for in the current folder, not along
        // PATH. A folder of that name is refused, a link to a file accepted.
        if (!QFileInfo(v.ExternalEditor).isFile())
            throw Exception(
                QCoreApplication::translate("Settings", "Cannot find external editor \"%1\".")
                    .arg(v.ExternalEditor));
    }
    // Catches a server of blanks alone, which passes the isEmpty test above. Coming last, it is
    // reported only once the editor settings are in order.
    if (ownSending && v.SMTPServer.trimmed().isEmpty())
        throw Exception(QCoreApplication::translate(
            "Settings", "You haven't specified a Mail Server Address."));
}

void SaveSettingsValues(const TSettingsValues& v, TOptions& Store) {
    // The explicit reference type matters: without it the lambda would return a TOption by value,
    // and the setters would not act on the store's own option.
    const auto option = [&Store](QLatin1String Name) -> TOption& { return Store.Option(Name); };
    option(OptionKey::DisplayQuickStart).SetAsBoolean(v.DisplayQuickStart);
    option(OptionKey::UseExternalEditor).SetAsBoolean(v.UseExternalEditor);
    option(OptionKey::ExternalEditor).SetAsString(v.ExternalEditor);
    option(OptionKey::ThumbSize).SetAsInteger(v.ThumbSize);
    option(OptionKey::DefaultEmailClient).SetAsBoolean(v.DefaultEmailClient);
    option(OptionKey::SMTPServer).SetAsString(v.SMTPServer);
    // A port text that is no positive number (possible only with the desktop's mail program
    // chosen, where it is not checked) keeps the stored port instead of storing 0.
    bool portOk = false;
    const int port = v.SMTPPort.trimmed().toInt(&portOk);
    if (portOk && port > 0) option(OptionKey::SMTPPort).SetAsInteger(port);
    option(OptionKey::SMTPAuthentication).SetAsBoolean(v.SMTPAuthentication);
    option(OptionKey::SMTPUserName).SetAsString(v.SMTPUserName);
    TOption& password = option(OptionKey::SMTPPassword);
    // When the stored password could not be read and the field is still empty, the stored text
    // stays as it is; a newly typed password replaces it.
    const bool keepUnread = v.SMTPPasswordUnavailable && v.SMTPPassword.isEmpty();
    // A password equal to the stored one is not protected and written again. An empty one is
    // written whatever the comparison says, so it also replaces a stored text that merely reads as
    // empty.
    if (!keepUnread &&
        (UnprotectPassword(password.AsString(), SettingsFolder()) != v.SMTPPassword ||
         v.SMTPPassword.isEmpty()))
        password.SetAsString(ProtectPassword(v.SMTPPassword, SettingsFolder()));
    option(OptionKey::SenderEMail).SetAsString(v.SenderEMail);
    option(OptionKey::SecureAuthentication).SetAsBoolean(v.SecureAuthentication);
    option(OptionKey::EjectCD).SetAsBoolean(v.EjectCD);
    option(OptionKey::ClearCD).SetAsBoolean(v.ClearCD);
    option(OptionKey::BestFit).SetAsBoolean(v.BestFit);
    option(OptionKey::UseThumbnailCache).SetAsBoolean(v.UseThumbnailCache);
    // Trimmed here, unlike the server and sender, so the next load may give a shorter path than
    // the one entered.
    option(OptionKey::SMTPCAFile).SetAsString(v.SMTPCAFile.trimmed());
}

} // namespace quillo
