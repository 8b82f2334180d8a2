// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/smtp_sender.h"

#include "base/exception.h"
#include "base/globals.h"
#include "sharing/curl_library.h"
#include "sharing/mail_address.h"
#include "sharing/mail_headers.h"
#include "sharing/sharing_log.h"
#include "sharing/smtp_transcript.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QUuid>
#include <memory>

namespace quillo {

namespace {

// Sends one mail by driving libcurl: Send checks its input, sets up one easy handle with the
// envelope, headers and MIME parts, and blocks in easy_perform. While that runs, libcurl calls
// onDebug and onProgress with the same Transfer, which ties the transcript, the size estimate and
// the watcher's state together. onDebug feeds the transcript and raises tooLarge; onProgress turns
// that flag or the watcher's Cancel into an abort. Once the handle is closed, Send returns on
// success or picks the clearest failure text from the flag, the libcurl code, the certificate
// fault and the transcript.
struct Transfer {
    TSmtpSender::TState* state;
    SmtpTranscript transcript;
    qint64 messageSize = 0;     // what the message will be on the wire, about
    std::atomic<bool> tooLarge; // the server's announced limit is below messageSize
};

// Percent is written before Step, so a watcher that sees Sending already reads at least 10.
// Reached only gains bits: a send that gets to MAIL leaves 2+4+8+16 = 30, one that fails while
// connecting leaves 26. Without a watcher the state is null and nothing is recorded.
void setStep(Transfer& t, TSmtpStep step, int percent) {
    if (!t.state) return;
    t.state->Percent = percent;
    t.state->Step = step;
    t.state->Reached |= 1u << unsigned(step);
}

// Sees the protocol: the transcript keeps the server's replies for error texts, and the first
// MAIL command marks the end of connecting (and authenticating). Outgoing lines are only
// classified: they hold the password during AUTH.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    // One call may bring several reply lines, so they are split here; the transcript expects one
    // line at a time.
    if (type == CURLINFO_HEADER_IN) {
        for (const QByteArray& line : QByteArray(data, qsizetype(size)).split('\n'))
            if (!line.trimmed().isEmpty()) t.transcript.received(line);
    } else if (type == CURLINFO_HEADER_OUT) {
        // The data libcurl hands over has no terminating zero, so the copy is made with its
        // explicit size.
        const QByteArray line(data, qsizetype(size));
        t.transcript.sent(line);
        if (qstrnicmp(data, "MAIL FROM:", 10) == 0 && size >= 10) {
            const qint64 limit = t.transcript.sizeLimit();
            // A limit of 0 means none was announced and stops nothing. With a limit of 10240000
            // and an estimate of 15000000 the flag goes up here, but the abort itself comes from
            // onProgress.
            if (limit > 0 && t.messageSize > limit) t.tooLarge = true;
            if (t.state && t.state->Step.load() == TSmtpStep::Connecting)
                setStep(t, TSmtpStep::Sending, 10);
        }
    }
    // libcurl expects 0 from a debug callback.
    return 0;
}

// A return value other than 0 makes easy_perform end with CURLE_ABORTED_BY_CALLBACK, both for a
// message that is too large and for a cancel; Send tells them apart by tooLarge. The size check
// comes before the null test, so it also works without a watcher.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
    auto& t = *static_cast<Transfer*>(user);
    if (t.tooLarge.load()) return 1; // stopped before the message goes
    if (!t.state) return 0;
    if (t.state->Cancel.load()) return 1;
    // The upload maps onto 10 to 89: half way gives 10 + int(39.5) = 49, and 90 is left for
    // disconnecting. While libcurl does not know the total, ultotal is 0; the test then avoids the
    // division and Percent stays where it is.
    if (ultotal > 0 && t.state->Step.load() == TSmtpStep::Sending)
        t.state->Percent = 10 + int(79 * double(ulnow) / double(ultotal));
    return 0;
}

QByteArray crlfText(const QString& text) {
    QString s = text;
    // All line ends first become a single LF, then each LF becomes CRLF. Replacing LF directly
    // would turn an existing CRLF into CR CR LF.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s.toUtf8();
}

// Decides whether the body may go out as "7bit": no line over 900 bytes, no byte from 0x80 up and
// no zero byte. The body arrives with CRLF ends and is split at LF, so the CR counts: 899
// characters plus CR still pass. The limit stays below the 998 characters that RFC 5322 allows in
// a line.
bool isPlainAscii(const QByteArray& bytes) {
    for (const QByteArray& line : bytes.split('\n'))
        if (line.size() > 900) return false;
    for (char c : bytes)
        if (uchar(c) >= 0x80 || c == '\0') return false;
    return true;
}

// A server name that cannot change the URL it is put into.
QString checkedServer(const QString& server) {
    // Accepts "mail.example.org" or a bracketed address such as "[2001:db8::1]". A colon, slash or
    // @ outside brackets is refused, since "host:26" or "user@host" would change the port or user
    // part of the URL.
    static const QRegularExpression valid(
        QStringLiteral("^([A-Za-z0-9._-]+|\\[[0-9A-Fa-f:.]+\\])$"));
    if (server.isEmpty())
        throw Exception(QCoreApplication::translate(
            "SmtpSender", "No SMTP server is set. Please enter it in the settings."));
    if (!valid.match(server).hasMatch())
        throw Exception(QCoreApplication::translate("SmtpSender",
                                                    "The SMTP server address \"%1\" is not valid.")
                            .arg(server));
    return server;
}

// Turns a libcurl error code into an Exception with libcurl's own text, for calls made before the
// transfer starts.
void check(const TCurlLibrary& Lib, CURLcode rc) {
    if (rc != CURLE_OK) throw Exception(QString::fromUtf8(Lib.easy_strerror(rc)));
}

// One deleter serves the three libcurl types through overloads. It keeps a pointer to the library
// table, which therefore has to outlive every handle.
struct CurlDeleter {
    const TCurlLibrary* Lib;
    void operator()(CURL* c) const { Lib->easy_cleanup(c); }
    void operator()(curl_mime* m) const { Lib->mime_free(m); }
    void operator()(curl_slist* l) const { Lib->slist_free_all(l); }
};

using SList = std::unique_ptr<curl_slist, CurlDeleter>;

// slist_append returns the head of the list, which for a list that is not empty is the pointer
// already held. It is released before the reset, because resetting first would free the list just
// extended. On failure the old list is untouched and still owned, so throwing leaks nothing.
void append(const TCurlLibrary& lib, SList& list, const QByteArray& line) {
    curl_slist* next = lib.slist_append(list.get(), line.constData());
    if (!next) throw Exception(QCoreApplication::translate("SmtpSender", "Out of memory"));
    (void)list.release();
    list.reset(next);
}

// Uses the C locale and decimal units whatever the user's language: 10240000 gives "10.2 MB".
QString sizeText(qint64 bytes) {
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// Base64 in lines of 76 characters: four bytes out for three in, plus the line ends.
qint64 base64Size(qint64 bytes) {
    // Both divisions round up. For 100 bytes: 102 / 3 * 4 = 136 characters, on 2 lines with 2
    // bytes of line end each, so 140 in all.
    const qint64 chars = (bytes + 2) / 3 * 4;
    return chars + (chars + 75) / 76 * 2;
}

// The common ground of the two TLS backends, so that the wording in certificateMessage does not
// depend on either. None means that the transfer did not fail on a certificate.
enum class CertificateFault { None, Expired, NotYetValid, UnknownAuthority, WrongHost, Other };

// What the TLS library's verification said, in the codes of the backend libcurl was built on
// (OpenSSL's X509_V_ERR values, or GnuTLS's status bits). libcurl checks the host name itself
// after the chain, and says so in its message.
CertificateFault certificateFault(const TCurlLibrary& lib, CURL* c, const QString& detail) {
    // Tested first because the chain itself may have verified well, in which case the numeric
    // result would not show the wrong name.
    if (detail.contains(QLatin1String("target host name"))) return CertificateFault::WrongHost;
    long result = 0;
    // An unreadable result counts as 0, which ends in Other on both paths.
    if (lib.easy_getinfo(c, CURLINFO_SSL_VERIFYRESULT, &result) != CURLE_OK) result = 0;
    const curl_version_info_data* info = lib.version_info(CURLVERSION_NOW);
    const bool gnutls = info && info->ssl_version && qstrnicmp(info->ssl_version, "GnuTLS", 6) == 0;
    if (gnutls) {
        // GnuTLS sets several bits at once, so the order of the tests decides: 1024 + 64, expired
        // and unknown signer, is reported as Expired.
        if (result & 1024) return CertificateFault::Expired;                // GNUTLS_CERT_EXPIRED
        if (result & 512) return CertificateFault::NotYetValid;             // NOT_ACTIVATED
        if (result & (64 | 128)) return CertificateFault::UnknownAuthority; // SIGNER_NOT_FOUND/CA
        if (result & 16384) return CertificateFault::WrongHost;             // UNEXPECTED_OWNER
        return CertificateFault::Other;
    }
    // OpenSSL reports a single code instead of bits, so it is compared as a whole.
    switch (result) {
    case 10:
        return CertificateFault::Expired; // X509_V_ERR_CERT_HAS_EXPIRED
    case 9:
        return CertificateFault::NotYetValid; // X509_V_ERR_CERT_NOT_YET_VALID
    case 2:                                   // UNABLE_TO_GET_ISSUER_CERT
    case 18:                                  // DEPTH_ZERO_SELF_SIGNED_CERT
    case 19:                                  // SELF_SIGNED_CERT_IN_CHAIN
    case 20:                                  // UNABLE_TO_GET_ISSUER_CERT_LOCALLY
    case 21:
        return CertificateFault::UnknownAuthority; // UNABLE_TO_VERIFY_LEAF_SIGNATURE
    case 62:                                       // X509_V_ERR_HOSTNAME_MISMATCH
    case 64:
        return CertificateFault::WrongHost; // X509_V_ERR_IP_ADDRESS_MISMATCH
    default:
        return CertificateFault::Other;
    }
}

// The detail text is shown only for a fault without wording of its own. The closing sentence holds
// because the certificate is checked in the TLS handshake, before any MAIL command.
QString certificateMessage(CertificateFault fault, const QString& server, const QString& detail) {
    const QString tail = QCoreApplication::translate(
        "SmtpSender", " The connection was not trusted and nothing was sent.");
    switch (fault) {
    case CertificateFault::Expired:
        return QCoreApplication::translate("SmtpSender",
                                           "The certificate of the server %1 has expired.")
                   .arg(server) +
               tail;
    case CertificateFault::NotYetValid:
        return QCoreApplication::translate("SmtpSender",
                                           "The certificate of the server %1 is not valid yet.")
                   .arg(server) +
               tail;
    case CertificateFault::UnknownAuthority:
        return QCoreApplication::translate(
                   "SmtpSender", "The certificate of the server %1 is not signed by an authority "
                                 "this computer trusts. For a private server, choose its "
                                 "authority's certificate file in the settings.")
                   .arg(server) +
               tail;
    case CertificateFault::WrongHost:
        return QCoreApplication::translate(
                   "SmtpSender", "The certificate of the server is made out for another host name "
                                 "than %1.")
                   .arg(server) +
               tail;
    default:
        return QCoreApplication::translate(
                   "SmtpSender", "The certificate of the server %1 could not be verified (%2).")
                   .arg(server, detail) +
               tail;
    }
}

} // namespace

// Works in three stages: input is checked before libcurl is touched, then the message is built and
// sent, then the outcome is put into words. Failures before easy_perform throw directly and leave
// State at Idle or Connecting; later ones pass through Disconnecting and Done first.
void TSmtpSender::Send(const TSmtpSettings& Settings, const TMailMessage& Message, TState* State) {
    const QString server = checkedServer(Settings.Server);
    const QList<MailAddress> recipients = parseAddressList(Message.Recipients);
    if (recipients.isEmpty())
        throw Exception(
            QCoreApplication::translate("SmtpSender", "No recipient address is given."));
    // A blank sender is allowed: the envelope sender is then empty and no From line is written.
    const std::optional<MailAddress> sender = Message.Sender.trimmed().isEmpty()
                                                  ? std::nullopt
                                                  : std::optional(parseMailbox(Message.Sender));
    if (!Message.Attachment.isEmpty() && !QFileInfo(Message.Attachment).isFile())
        throw Exception(
            QCoreApplication::translate("SmtpSender", "The file \"%1\" to attach does not exist.")
                .arg(Message.Attachment));
    // Opened only to prove that it can be read, so the user gets the file's name and the system's
    // reason instead of a TLS error later.
    if (!Settings.CaFile.isEmpty()) {
        QFile ca(Settings.CaFile);
        if (!ca.open(QIODevice::ReadOnly))
            throw Exception(
                QCoreApplication::translate("SmtpSender",
                                            "The certificate authority file \"%1\" cannot be read: "
                                            "%2")
                    .arg(Settings.CaFile, ca.errorString()));
    }

    const TCurlLibrary& lib = TCurlLibrary::Open();
    // Declared before the handle so that it outlives it: closing the handle still sends QUIT, and
    // the trace of that goes to onDebug with this object.
    Transfer t{State, {}, 0, {false}};
    setStep(t, TSmtpStep::Connecting, 0);
    std::unique_ptr<CURL, CurlDeleter> curl(lib.easy_init(), CurlDeleter{&lib});
    if (!curl) throw Exception(QCoreApplication::translate("SmtpSender", "Out of memory"));
    CURL* c = curl.get();
    // Starts zeroed, so an empty buffer after the transfer means libcurl left no text and
    // easy_strerror is used.
    char error[CURL_ERROR_SIZE] = {};
    lib.easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const bool implicitTls = Settings.Port == 465;
    // Port 465 always needs TLS. Port 587 needs it only with both Authenticate and
    // SecureAuthentication; otherwise CURLUSESSL_TRY goes on in the clear when the server offers
    // no STARTTLS.
    const bool requireTls = implicitTls || (Settings.Authenticate && Settings.SecureAuthentication);
    const QByteArray url = (implicitTls ? "smtps://" : "smtp://") + server.toUtf8() + ':' +
                           QByteArray::number(Settings.Port);
    lib.easy_setopt(c, CURLOPT_URL, url.constData());
    lib.easy_setopt(c, CURLOPT_USE_SSL, long(requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl demand that the certificate matches the host name.
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = QFile::encodeName(Settings.CaFile);
    // Set only when a file is chosen, so that libcurl otherwise keeps its default authorities.
    if (!caFile.isEmpty()) lib.easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    lib.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(Settings.ConnectTimeoutSeconds));
    // A server that stops answering ends the send instead of hanging it.
    lib.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit above: less than 1 byte per second for 60 seconds ends the transfer.
    lib.easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // Send may run on any thread, and libcurl's signal-based timeouts do not suit programs with
    // several threads.
    lib.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    const QByteArray user = Settings.UserName.toUtf8();
    QByteArray password = Settings.Password.toUtf8();
    // Overwrites this local copy on every way out, exceptions included. libcurl copies string
    // options, so the handle does not depend on it.
    auto wipe = qScopeGuard([&] { password.fill('\0'); });
    if (Settings.Authenticate) {
        lib.easy_setopt(c, CURLOPT_USERNAME, user.constData());
        lib.easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        // Limits libcurl to the LOGIN mechanism, even when the server offers others.
        lib.easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    // The envelope carries the bare addresses; the headers carry the names.
    const QByteArray from = sender ? sender->address.toLatin1() : QByteArray();
    lib.easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    SList rcpt(nullptr, CurlDeleter{&lib});
    for (const MailAddress& r : recipients)
        append(lib, rcpt, r.address.toLatin1());
    // Unlike strings, lists are not copied by libcurl: rcpt, and headers below, must stay alive
    // until the transfer is over.
    lib.easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    const QByteArray senderHost =
        from.contains('@') ? from.mid(from.lastIndexOf('@') + 1) : QByteArrayLiteral("localhost");
    QList<QByteArray> headerLines;
    // The numbers passed to the encoders are the widths of the field names already on the line: 6
    // for "From: ", 4 for "To: ", 9 for "Subject: ".
    if (sender) headerLines << "From: " + encodeMailbox(*sender, 6);
    headerLines << "To: " + encodeAddressList(recipients, 4)
                << "Subject: " + encodeUnstructured(Message.Subject, 9)
                << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8()
                << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() +
                       '@' + senderHost + '>'
                << "X-Mailer: " + (MakerName + QLatin1Char(' ') + ProgramName).toUtf8();
    SList headers(nullptr, CurlDeleter{&lib});
    for (const QByteArray& line : headerLines)
        append(lib, headers, line);
    lib.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime(lib.mime_init(c), CurlDeleter{&lib});
    const QByteArray body = crlfText(Message.Body);
    curl_mimepart* text = lib.mime_addpart(mime.get());
    lib.mime_data(text, body.constData(), size_t(body.size()));
    lib.mime_type(text, "text/plain; charset=utf-8");
    // The 7bit encoder of libcurl fails on bytes from 0x80 up, hence the test of the body first.
    lib.mime_encoder(text, isPlainAscii(body) ? "7bit" : "quoted-printable");
    // An estimate that must be complete before easy_perform, since onDebug compares it at MAIL.
    // Quoted-printable can turn one byte into three ("=C3"), so a body of 1000 bytes counts as
    // 2048 + 3000 = 5048 before headers and attachment.
    t.messageSize = 2048 + body.size() * 3;
    for (const QByteArray& line : headerLines)
        t.messageSize += line.size() + 2;
    if (!Message.Attachment.isEmpty()) {
        curl_mimepart* empty = lib.mime_addpart(mime.get());
        lib.mime_data(empty, "", 0);
        lib.mime_type(empty, "text/plain");
        lib.mime_encoder(empty, "7bit");
        curl_mimepart* file = lib.mime_addpart(mime.get());
        check(lib, lib.mime_filedata(file, QFile::encodeName(Message.Attachment).constData()));
        const QString name = QFileInfo(Message.Attachment).fileName();
        // Goes by the file name alone; the content is not read.
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(Message.Attachment, QMimeDatabase::MatchExtension);
        const QByteArray contentType =
            attachmentContentType(type.isDefault() ? QByteArrayLiteral("application/octet-stream")
                                                   : type.name().toLatin1(),
                                  name);
        lib.mime_type(file, contentType.constData());
        // The disposition is ours: libcurl would write a name outside ASCII as raw bytes.
        SList partHeaders(nullptr, CurlDeleter{&lib});
        append(lib, partHeaders, "Content-Disposition: " + attachmentDisposition(name));
        // The 1 hands the list to the MIME part, but only if the call succeeds. The release
        // therefore follows the check: a failure still frees the list here, and a success does not
        // free it twice.
        check(lib, lib.mime_headers(file, partHeaders.get(), 1));
        (void)partHeaders.release();
        lib.mime_encoder(file, "base64");
        t.messageSize += base64Size(QFileInfo(Message.Attachment).size());
    }
    lib.easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    // Needed for onDebug to be called at all; without it there is no transcript, no size check and
    // no step Sending.
    lib.easy_setopt(c, CURLOPT_VERBOSE, 1L);
    lib.easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    lib.easy_setopt(c, CURLOPT_DEBUGDATA, &t);
    // Progress calls are off by default in libcurl; turning them on is what makes cancelling and
    // the size stop work.
    lib.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib.easy_setopt(c, CURLOPT_XFERINFODATA, &t);

    const CURLcode rc = lib.easy_perform(c);
    t.transcript.freeze(); // the reply to QUIT below says nothing about this transfer
    // Detail and fault are taken while the handle still exists, as certificateFault queries it.
    const QString detail = QString::fromUtf8(*error ? error : lib.easy_strerror(rc));
    const CertificateFault fault = rc == CURLE_PEER_FAILED_VERIFICATION
                                       ? certificateFault(lib, c, detail)
                                       : CertificateFault::None;
    setStep(t, TSmtpStep::Disconnecting, 90);
    curl.reset(); // says QUIT and closes the connection
    // Done is set after a failure too, so it means finished, not sent; only a normal return from
    // Send means success.
    setStep(t, TSmtpStep::Done, 90);
    if (rc == CURLE_OK) return;

    const QString refusal = t.transcript.refusal(server);
    QString message;
    // Comes first because this stop also ends as CURLE_ABORTED_BY_CALLBACK and would otherwise be
    // reported as cancelled by the user.
    if (t.tooLarge.load()) {
        message = QCoreApplication::translate(
                      "SmtpSender", "The message with the archive is about %1, more than the %2 "
                                    "the server %3 accepts, so it was not sent.")
                      .arg(sizeText(t.messageSize), sizeText(t.transcript.sizeLimit()), server);
        if (!t.transcript.failedReply().isEmpty())
            message += QCoreApplication::translate("SmtpSender", " The server said: ") +
                       QString::fromUtf8(t.transcript.failedReply());
    } else if (rc == CURLE_USE_SSL_FAILED) {
        message =
            QCoreApplication::translate(
                "SmtpSender", "The server %1 offers no secure connection (TLS), so the password "
                              "was not sent. Turn off \"Secure password authentication\" only "
                              "if you trust this connection.")
                .arg(server);
    } else if (fault != CertificateFault::None) {
        message = certificateMessage(fault, server, detail);
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        message = QCoreApplication::translate("SmtpSender", "Sending was cancelled.");
    } else if (!refusal.isEmpty()) {
        // The server's own words say most (a refused login, a full mailbox).
        message = refusal;
    } else {
        message = detail;
    }
    qCDebug(lcSharing) << "SMTP send to" << server << "failed:" << detail << "-" << message;
    throw Exception(message);
}

} // namespace quillo
