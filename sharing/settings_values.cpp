#include "sharing/settings_values.h"
#include "base/globals.h"

#include "base/exception.h"
#include "base/options.h"
#include "platform/password.h"

#include <QFileInfo>

namespace quillo {

namespace {

bool boolOf(const TOptions& Store, const char* Name) {
    return Store.Option(QLatin1String(Name)).AsBoolean();
}

QString stringOf(const TOptions& Store, const char* Name) {
    return Store.Option(QLatin1String(Name)).AsString();
}

} // namespace

TSettingsValues LoadSettingsValues(const TOptions& Store) {
    TSettingsValues v;
    v.DisplayQuickStart = boolOf(Store, "DisplayQuickStart");
    v.UseExternalEditor = boolOf(Store, "UseExternalEditor");
    v.ExternalEditor = stringOf(Store, "ExternalEditor");
    v.ThumbSize = Store.Option(QStringLiteral("ThumbSize")).AsInteger();
    v.DefaultEmailClient = boolOf(Store, "DefaultEmailClient");
    v.SMTPServer = stringOf(Store, "SMTPServer");
    v.SMTPPort = QString::number(Store.Option(QStringLiteral("SMTPPort")).AsInteger());
    v.SenderEMail = stringOf(Store, "SenderEMail");
    v.SMTPAuthentication = boolOf(Store, "SMTPAuthentication");
    v.SMTPUserName = stringOf(Store, "SMTPUserName");
    v.SMTPPassword = UnprotectPassword(stringOf(Store, "SMTPPassword"), SettingsFolder());
    v.SecureAuthentication = boolOf(Store, "SecureAuthentication");
    v.EjectCD = boolOf(Store, "EjectCD");
    v.ClearCD = boolOf(Store, "ClearCD");
    v.BestFit = boolOf(Store, "BestFit");
    return v;
}

void CheckSettingsValues(const TSettingsValues& v) {
    const bool ownSending = !v.DefaultEmailClient;
    if (ownSending) {
        if (v.SMTPServer.isEmpty())
            throw Exception(QStringLiteral("You haven't specified mail server address. This is "
                                           "required to send e-mails."));
        if (v.SenderEMail.isEmpty())
            throw Exception(QStringLiteral("You haven't specified your E-Mail address. This is "
                                           "required to send e-mails."));
        bool ok = false;
        const int port = v.SMTPPort.trimmed().toInt(&ok);
        if (!ok || port <= 0) throw Exception(QStringLiteral("Wrong SMTP port value specified."));
    }
    if (v.UseExternalEditor) {
        if (v.ExternalEditor.isEmpty())
            throw Exception(QStringLiteral("You haven't specified an external editor program."));
        if (!QFileInfo(v.ExternalEditor).isFile())
            throw Exception(
                QStringLiteral("Cannot find external editor \"%1\".").arg(v.ExternalEditor));
    }
    if (ownSending && v.SMTPServer.trimmed().isEmpty())
        throw Exception(QStringLiteral("You haven't specified a Mail Server Address."));
}

void SaveSettingsValues(const TSettingsValues& v, TOptions& Store) {
    const auto option = [&Store](const char* Name) -> TOption& {
        return Store.Option(QLatin1String(Name));
    };
    option("DisplayQuickStart").SetAsBoolean(v.DisplayQuickStart);
    option("UseExternalEditor").SetAsBoolean(v.UseExternalEditor);
    option("ExternalEditor").SetAsString(v.ExternalEditor);
    option("ThumbSize").SetAsInteger(v.ThumbSize);
    option("DefaultEmailClient").SetAsBoolean(v.DefaultEmailClient);
    option("SMTPServer").SetAsString(v.SMTPServer);
    // A port text that is no positive number (possible only with the desktop's mail program
    // chosen, where it is not checked) keeps the stored port instead of storing 0.
    bool portOk = false;
    const int port = v.SMTPPort.trimmed().toInt(&portOk);
    if (portOk && port > 0) option("SMTPPort").SetAsInteger(port);
    option("SMTPAuthentication").SetAsBoolean(v.SMTPAuthentication);
    option("SMTPUserName").SetAsString(v.SMTPUserName);
    TOption& password = option("SMTPPassword");
    if (UnprotectPassword(password.AsString(), SettingsFolder()) != v.SMTPPassword || v.SMTPPassword.isEmpty())
        password.SetAsString(ProtectPassword(v.SMTPPassword, SettingsFolder()));
    option("SenderEMail").SetAsString(v.SenderEMail);
    option("SecureAuthentication").SetAsBoolean(v.SecureAuthentication);
    option("EjectCD").SetAsBoolean(v.EjectCD);
    option("ClearCD").SetAsBoolean(v.ClearCD);
    option("BestFit").SetAsBoolean(v.BestFit);
}

} // namespace quillo
