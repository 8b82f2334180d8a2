#include "sharing/smtp_settings.h"

#include "base/globals.h"
#include "base/options.h"
#include "platform/password.h"

namespace quillo {

TSmtpSettings TSmtpSettings::FromOptions(const TOptions& Options) {
    TSmtpSettings s;
    s.Server = Options.Option(QStringLiteral("SMTPServer")).AsString().trimmed();
    s.Port = Options.Option(QStringLiteral("SMTPPort")).AsInteger();
    s.Authenticate = Options.Option(QStringLiteral("SMTPAuthentication")).AsBoolean();
    if (s.Authenticate) {
        s.UserName = Options.Option(QStringLiteral("SMTPUserName")).AsString();
        s.Password = UnprotectPassword(Options.Option(QStringLiteral("SMTPPassword")).AsString(),
                                       SettingsFolder());
    }
    s.SecureAuthentication = Options.Option(QStringLiteral("SecureAuthentication")).AsBoolean();
    s.CaFile = qEnvironmentVariable("QUILLO_SMTP_CA_FILE");
    return s;
}

} // namespace quillo
