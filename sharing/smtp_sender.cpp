#include "sharing/smtp_sender.h"

#include "base/exception.h"
#include "base/globals.h"
#include "sharing/curl_library.h"
#include "sharing/sharing_log.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QUuid>
#include <memory>

namespace quillo {

namespace {

struct Transfer {
    TSmtpSender::TState* state;
    QByteArray lastReply; // the server's last reply line, for error messages
};

void setStep(Transfer& t, TSmtpStep step, int percent) {
    if (!t.state) return;
    t.state->Percent = percent;
    t.state->Step = step;
    t.state->Reached |= 1u << unsigned(step);
}

// Sees the protocol: server replies are kept for error texts, and the first MAIL command marks
// the end of connecting (and authenticating). Outgoing data is never stored: it holds the
// password during AUTH.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    if (type == CURLINFO_HEADER_IN) {
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        if (!line.isEmpty()) t.lastReply = line;
    } else if (type == CURLINFO_HEADER_OUT && size >= 10 &&
               qstrnicmp(data, "MAIL FROM:", 10) == 0) {
        if (t.state && t.state->Step.load() == TSmtpStep::Connecting)
            setStep(t, TSmtpStep::Sending, 10);
    }
    return 0;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
    auto& t = *static_cast<Transfer*>(user);
    if (!t.state) return 0;
    if (t.state->Cancel.load()) return 1;
    if (ultotal > 0 && t.state->Step.load() == TSmtpStep::Sending)
        t.state->Percent = 10 + int(79 * double(ulnow) / double(ultotal));
    return 0;
}

QByteArray crlfText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s.toUtf8();
}

bool isPlainAscii(const QByteArray& bytes) {
    for (const QByteArray& line : bytes.split('\n'))
        if (line.size() > 900) return false;
    for (char c : bytes)
        if (uchar(c) >= 0x80 || c == '\0') return false;
    return true;
}

// A server name that cannot change the URL it is put into.
QString checkedServer(const QString& server) {
    static const QRegularExpression valid(
        QStringLiteral("^([A-Za-z0-9._-]+|\\[[0-9A-Fa-f:.]+\\])$"));
    if (server.isEmpty())
        throw Exception(QStringLiteral("No SMTP server is set. Please enter it in the settings."));
    if (!valid.match(server).hasMatch())
        throw Exception(QStringLiteral("The SMTP server address \"%1\" is not valid.").arg(server));
    return server;
}

void check(const TCurlLibrary& Lib, CURLcode rc) {
    if (rc != CURLE_OK) throw Exception(QString::fromUtf8(Lib.easy_strerror(rc)));
}

struct CurlDeleter {
    const TCurlLibrary* Lib;
    void operator()(CURL* c) const { Lib->easy_cleanup(c); }
    void operator()(curl_mime* m) const { Lib->mime_free(m); }
    void operator()(curl_slist* l) const { Lib->slist_free_all(l); }
};

} // namespace

QStringList TSmtpSender::SplitRecipients(const QString& Recipients) {
    QStringList addresses;
    static const QRegularExpression angle(QStringLiteral("<([^<>]*)>"));
    for (const QString& item : Recipients.split(QLatin1Char(','))) {
        QString address = item.trimmed();
        const QRegularExpressionMatch m = angle.match(address);
        if (m.hasMatch()) address = m.captured(1).trimmed();
        address.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (!address.isEmpty()) addresses << address;
    }
    return addresses;
}

QByteArray TSmtpSender::EncodeHeader(const QString& Text) {
    QString flat = Text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray utf8 = flat.toUtf8();
    if (isPlainAscii(utf8)) return utf8;
    // Encoded words of at most 45 bytes of text each, never cutting a character in two.
    QByteArray out;
    qsizetype at = 0;
    while (at < utf8.size()) {
        qsizetype end = std::min<qsizetype>(at + 45, utf8.size());
        while (end < utf8.size() && end > at && (uchar(utf8[end]) & 0xC0) == 0x80)
            --end;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(at, end - at).toBase64() + "?=";
        at = end;
    }
    return out;
}

void TSmtpSender::Send(const TSmtpSettings& Settings, const TMailMessage& Message, TState* State) {
    const QString server = checkedServer(Settings.Server);
    const QStringList recipients = SplitRecipients(Message.Recipients);
    if (recipients.isEmpty()) throw Exception(QStringLiteral("No recipient address is given."));
    if (!Message.Attachment.isEmpty() && !QFileInfo(Message.Attachment).isFile())
        throw Exception(
            QStringLiteral("The file \"%1\" to attach does not exist.").arg(Message.Attachment));

    const TCurlLibrary& lib = TCurlLibrary::Open();
    Transfer t{State, {}};
    setStep(t, TSmtpStep::Connecting, 0);
    std::unique_ptr<CURL, CurlDeleter> curl(lib.easy_init(), CurlDeleter{&lib});
    if (!curl) throw Exception(QStringLiteral("Out of memory"));
    CURL* c = curl.get();
    char error[CURL_ERROR_SIZE] = {};
    lib.easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const bool implicitTls = Settings.Port == 465;
    const QByteArray url = (implicitTls ? "smtps://" : "smtp://") + server.toUtf8() + ':' +
                           QByteArray::number(Settings.Port);
    lib.easy_setopt(c, CURLOPT_URL, url.constData());
    lib.easy_setopt(
        c, CURLOPT_USE_SSL,
        long(implicitTls || Settings.SecureAuthentication ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = Settings.CaFile.toUtf8();
    if (!caFile.isEmpty()) lib.easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    lib.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(Settings.ConnectTimeoutSeconds));
    // A server that stops answering ends the send instead of hanging it.
    lib.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    lib.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    const QByteArray user = Settings.UserName.toUtf8();
    QByteArray password = Settings.Password.toUtf8();
    auto wipe = qScopeGuard([&] { password.fill('\0'); });
    if (Settings.Authenticate) {
        lib.easy_setopt(c, CURLOPT_USERNAME, user.constData());
        lib.easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        lib.easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    const QByteArray from = SplitRecipients(Message.Sender).value(0).toUtf8();
    lib.easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, CurlDeleter> rcpt(nullptr, CurlDeleter{&lib});
    for (const QString& r : recipients) {
        curl_slist* next = lib.slist_append(rcpt.get(), r.toUtf8().constData());
        if (!next) throw Exception(QStringLiteral("Out of memory"));
        rcpt.release();
        rcpt.reset(next);
    }
    lib.easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    const QString senderHost = from.contains('@')
                                   ? QString::fromUtf8(from.mid(from.indexOf('@') + 1))
                                   : QStringLiteral("localhost");
    const QList<QByteArray> headerLines{
        "From: " + EncodeHeader(Message.Sender),
        "To: " + EncodeHeader(recipients.join(QStringLiteral(", "))),
        "Subject: " + EncodeHeader(Message.Subject),
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8(),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() + '@' +
            senderHost.toUtf8() + '>',
        "X-Mailer: " + (MakerName + QLatin1Char(' ') + ProgramName).toUtf8()};
    std::unique_ptr<curl_slist, CurlDeleter> headers(nullptr, CurlDeleter{&lib});
    for (const QByteArray& line : headerLines) {
        curl_slist* next = lib.slist_append(headers.get(), line.constData());
        if (!next) throw Exception(QStringLiteral("Out of memory"));
        headers.release();
        headers.reset(next);
    }
    lib.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime(lib.mime_init(c), CurlDeleter{&lib});
    const QByteArray body = crlfText(Message.Body);
    curl_mimepart* text = lib.mime_addpart(mime.get());
    lib.mime_data(text, body.constData(), size_t(body.size()));
    lib.mime_type(text, "text/plain; charset=utf-8");
    lib.mime_encoder(text, isPlainAscii(body) ? "7bit" : "quoted-printable");
    if (!Message.Attachment.isEmpty()) {
        curl_mimepart* empty = lib.mime_addpart(mime.get());
        lib.mime_data(empty, "", 0);
        lib.mime_type(empty, "text/plain");
        lib.mime_encoder(empty, "7bit");
        curl_mimepart* file = lib.mime_addpart(mime.get());
        check(lib, lib.mime_filedata(file, QFile::encodeName(Message.Attachment).constData()));
        lib.mime_filename(file, QFileInfo(Message.Attachment).fileName().toUtf8().constData());
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(Message.Attachment, QMimeDatabase::MatchExtension);
        lib.mime_type(file, type.isDefault() ? "application/octet-stream"
                                             : type.name().toUtf8().constData());
        lib.mime_encoder(file, "base64");
    }
    lib.easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    lib.easy_setopt(c, CURLOPT_VERBOSE, 1L);
    lib.easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    lib.easy_setopt(c, CURLOPT_DEBUGDATA, &t);
    lib.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib.easy_setopt(c, CURLOPT_XFERINFODATA, &t);

    const CURLcode rc = lib.easy_perform(c);
    setStep(t, TSmtpStep::Disconnecting, 90);
    curl.reset(); // says QUIT and closes the connection
    setStep(t, TSmtpStep::Done, 90);
    if (rc == CURLE_OK) return;

    QString message;
    if (rc == CURLE_USE_SSL_FAILED)
        message = QStringLiteral("The server %1 offers no secure connection (TLS), so the password "
                                 "was not sent. Turn off \"Secure password authentication\" only "
                                 "if you trust this connection.")
                      .arg(server);
    else if (rc == CURLE_ABORTED_BY_CALLBACK)
        message = QStringLiteral("Sending was cancelled.");
    else
        message = QString::fromUtf8(*error ? error : lib.easy_strerror(rc));
    // The server's own words say most (a refused login, a full mailbox); network errors have none.
    if (!t.lastReply.isEmpty() && t.lastReply.size() >= 3 &&
        (t.lastReply[0] == '4' || t.lastReply[0] == '5'))
        message += QStringLiteral(": ") + QString::fromUtf8(t.lastReply);
    qCDebug(lcSharing) << "SMTP send to" << server << "failed:" << message;
    throw Exception(message);
}

} // namespace quillo
