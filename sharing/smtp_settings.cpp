// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/smtp_settings.h"

#include "base/globals.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "platform/password.h"

namespace quillo {

TSmtpSettings TSmtpSettings::FromOptions(const TOptions& Store) {
    TSmtpSettings s;
    s.Server = Store.Option(OptionKey::SMTPServer).AsString().trimmed();
    s.Port = Store.Option(OptionKey::SMTPPort).AsInteger();
    s.Authenticate = Store.Option(OptionKey::SMTPAuthentication).AsBoolean();
    if (s.Authenticate) {
        s.UserName = Store.Option(OptionKey::SMTPUserName).AsString();
        s.Password =
            UnprotectPassword(Store.Option(OptionKey::SMTPPassword).AsString(), SettingsFolder());
    }
    s.SecureAuthentication = Store.Option(OptionKey::SecureAuthentication).AsBoolean();
    s.CaFile = Store.Option(OptionKey::SMTPCAFile).AsString().trimmed();
    return s;
}

} // namespace quillo
