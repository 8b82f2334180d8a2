// "mail": sends an album as an album archive, as the e-mail job of the publishing wizard does,
// through the SMTP server of the settings or (--client) the desktop's mail program.
#include "album/album.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/option_keys.h"
#include "cli/command.h"
#include "sharing/mail_archive.h"
#include "sharing/mail_sending.h"
#include "webalbum/album_delivery.h"

#include <QScopeGuard>

namespace quillo::cli {

namespace {

int runMail(const QStringList& args);

const CliCommand Mail{
    "mail", "mail TITLE --to ADDRESSES [--subject TEXT] [--text TEXT] [--client]",
    "send album TITLE as an album archive to the comma-separated ADDRESSES (SMTP settings, or "
    "the desktop's mail program with --client)",
    runMail, 70};
const CliRegistrar registrar(Mail);

struct MailOptions {
    QString title, to;
    std::optional<QString> subject, text;
    bool client = false;
};

bool parse(const QStringList& args, MailOptions& o) {
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) return false;
    o.title = args.first();
    for (int i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--client")) {
            o.client = true;
            continue;
        }
        if (i + 1 >= args.size()) return false;
        const QString value = args[++i];
        if (option == QLatin1String("--to"))
            o.to = value;
        else if (option == QLatin1String("--subject"))
            o.subject = value;
        else if (option == QLatin1String("--text"))
            o.text = value;
        else
            return false;
    }
    return !o.to.trimmed().isEmpty();
}

int runMail(const QStringList& args) {
    MailOptions o;
    if (!parse(args, o)) return usageError(Mail);
    InitGlobals();
    // The command line only reads the settings; it never writes them back.
    auto done = qScopeGuard([] {
        Options->Discard();
        DoneGlobals();
    });

    TAlbums albums;
    const TAlbum* album = albums.FindByTitle(o.title);
    if (!album) throw Exception(QStringLiteral("Album \"%1\" not found.").arg(o.title));

    RemoveLeftoverMailArchives(); // archives earlier runs handed to the mail program
    MailArchive archive(*album);
    TMailMessage message;
    message.Subject = o.subject.value_or(DefaultMailSubject());
    message.Body = o.text.value_or(InvitationText());
    message.Recipients = o.to;
    message.Sender = Options->Option(OptionKey::SenderEMail).AsString();
    message.Attachment = archive.path();
    if (const QString note = LargeArchiveNote(archive.path()); !note.isEmpty())
        err(QStringLiteral("Warning: ") + note);

    if (o.client) {
        SendByMailProgram(message);
        // The mail program reads the archive after this command has ended: the next start
        // removes it.
        archive.keepAfterExit();
        out(QStringLiteral("The Album was handed to the mail program: %1").arg(message.Attachment));
        return 0;
    }
    SendBySMTP(TSmtpSettings::FromOptions(*Options), message, [](TSmtpStep step, int) {
        static TSmtpStep shown = TSmtpStep::Idle;
        if (step != shown) {
            shown = step;
            if (step == TSmtpStep::Connecting) out(QStringLiteral("Connecting to server..."));
            if (step == TSmtpStep::Sending) out(QStringLiteral("Sending message..."));
            if (step == TSmtpStep::Disconnecting) out(QStringLiteral("Disconnecting..."));
        }
        return false;
    });
    out(QStringLiteral("The Album was successfully sent."));
    return 0;
}

} // namespace

} // namespace quillo::cli
