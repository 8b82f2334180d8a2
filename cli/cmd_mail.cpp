// SPDX-License-Identifier: GPL-3.0-or-later
// "mail": sends an album as an album archive, as the e-mail job of the publishing wizard does,
// through the SMTP server of the settings or (--client) the desktop's mail program.
#include "album/album.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/option_keys.h"
#include "cli/cli_albums.h"
#include "cli/command.h"
#include "sharing/mail_archive.h"
#include "sharing/mail_sending.h"
#include "sharing/smtp_settings.h"
#include "webalbum/album_delivery.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <optional>

namespace quillo::cli {

namespace {

int runMail(const CliArguments& args);

const CliCommand Mail{
    .name = "mail",
    .arguments = "TITLE",
    .summary = "send album TITLE as an album archive to the comma-separated ADDRESSES (SMTP "
               "settings, or the desktop's mail program with --client)",
    .options = {CliOption::value("to", "ADDRESSES", "the recipients, separated by commas")
                    .required()
                    .checkedBy([](const QString& value) {
                        return value.trimmed().isEmpty() ? QStringLiteral("an address") : QString();
                    }),
                CliOption::value("subject", "TEXT", "the subject (the settings' default)"),
                CliOption::value("text", "TEXT", "the message (the invitation text)"),
                CliOption::flag("client", "hands the message to the desktop's mail program")},
    .run = runMail,
    .order = 70};
const CliRegistrar registrar(Mail);

int runMail(const CliArguments& args) {
    const QString title = args.at(0);
    InitGlobals();
    // The command line only reads the settings; it never writes them back.
    auto done = qScopeGuard([] {
        Options->Discard();
        DoneGlobals();
    });

    const CliAlbums albums;
    const TAlbum* album = &albums.find(title);
    // Read first: a password that cannot be read refuses the job before the archive is made.
    const std::optional<TSmtpSettings> smtp =
        args.isSet(QStringLiteral("client"))
            ? std::nullopt
            : std::optional<TSmtpSettings>(TSmtpSettings::FromOptions(*Options));

    RemoveLeftoverMailArchives(); // archives earlier runs handed to the mail program
    MailArchive archive(*album);
    TMailMessage message;
    message.Subject = args.value(QStringLiteral("subject")).value_or(DefaultMailSubject());
    message.Body = args.value(QStringLiteral("text")).value_or(InvitationText());
    message.Recipients = args.valueOr(QStringLiteral("to"), QString());
    message.Sender = Options->Option(OptionKey::SenderEMail).AsString();
    message.Attachment = archive.path();
    if (const QString note = LargeArchiveNote(archive.path()); !note.isEmpty())
        out(QStringLiteral("Warning: ") + note); // standard error is for the failure alone

    if (args.isSet(QStringLiteral("client"))) {
        SendByMailProgram(message);
        // The mail program reads the archive after this command has ended: the next start
        // removes it.
        archive.keepAfterExit();
        out(QCoreApplication::translate("Cli", "The Album was handed to the mail program: %1")
                .arg(message.Attachment));
        return 0;
    }
    SendBySMTP(*smtp, message, [](TSmtpStep step, int) {
        static TSmtpStep shown = TSmtpStep::Idle;
        if (step != shown) {
            shown = step;
            if (step == TSmtpStep::Connecting)
                out(QCoreApplication::translate("Cli", "Connecting to server..."));
            if (step == TSmtpStep::Sending)
                out(QCoreApplication::translate("Cli", "Sending message..."));
            if (step == TSmtpStep::Disconnecting)
                out(QCoreApplication::translate("Cli", "Disconnecting..."));
        }
        return false;
    });
    out(QCoreApplication::translate("Cli", "The Album was successfully sent."));
    return 0;
}

} // namespace

} // namespace quillo::cli
