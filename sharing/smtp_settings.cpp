// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/smtp_settings.h"

#include "base/exception.h"
#include "base/globals.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "platform/password.h"

#include <QCoreApplication>

namespace quillo {

// Builds the settings for one send from the options store, reading the password only when
// authentication is on. Server and CA file lose surrounding blanks, so a blank CA path counts as
// none; the user name is taken as stored. The connect timeout is not read and keeps its default of
// 30 seconds.
TSmtpSettings TSmtpSettings::FromOptions(const TOptions& Store) {
    TSmtpSettings s;
    s.Server = Store.Option(OptionKey::SMTPServer).AsString().trimmed();
    s.Port = Store.Option(OptionKey::SMTPPort).AsInteger();
    s.Authenticate = Store.Option(OptionKey::SMTPAuthentication).AsBoolean();
    // Skipping this block without authentication means an unreachable keyring cannot stop a mail
    // that needs no password.
    if (s.Authenticate) {
        s.UserName = Store.Option(OptionKey::SMTPUserName).AsString();
        const TStoredPassword stored =
            ReadStoredPassword(Store.Option(OptionKey::SMTPPassword).AsString(), SettingsFolder());
        // An empty password in its place would only bring the server's refusal.
        if (stored.Unavailable)
            throw Exception(QCoreApplication::translate(
                                "SmtpSettings",
                                "The desktop keyring cannot be reached, so the stored password "
                                "cannot be read (%1). The mail is not sent.")
                                .arg(stored.Why));
        s.Password = stored.Plain;
    }
    s.SecureAuthentication = Store.Option(OptionKey::SecureAuthentication).AsBoolean();
    s.CaFile = Store.Option(OptionKey::SMTPCAFile).AsString().trimmed();
    return s;
}

} // namespace quillo
