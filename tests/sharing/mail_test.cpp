// SPDX-License-Identifier: GPL-3.0-or-later
// Sending through a real SMTP server on loopback: what arrives (envelope, headers, body lines,
// the empty text part, the attachment's bytes and name), the connection security rules (a
// password never crosses a connection without TLS unless the user allowed it and the server
// offers none; certificates are checked), and the error texts of refusals and dead servers.
#include "base/exception.h"
#include "base/globals.h"
#include "base/options.h"
#include "platform/password.h"
#include "sharing/mail_sending.h"
#include "tests/sharing/mail_peer.h"
#include "tests/support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Shared by the peers and by settingsFor(), so a login succeeds unless a test changes one side.
const QString User = QStringLiteral("album.sender");
const QString Password = QStringLiteral("s3cret-pass");

// Settings that work with the given peer, from which each test changes only what it is about. The
// authority file is the peer's own and is empty for a peer without TLS.
TSmtpSettings settingsFor(const SmtpPeer& peer) {
    TSmtpSettings s;
    s.Server = QStringLiteral("127.0.0.1");
    s.Port = peer.Port();
    s.Authenticate = true;
    s.UserName = User;
    s.Password = Password;
    s.CaFile = peer.CertificateFile();
    s.SecureAuthentication = false; // each test says when it wants TLS required
    s.ConnectTimeoutSeconds = 10;
    return s;
}

// Sends and returns the error text (empty on success) and the steps seen.
QString send(const TSmtpSettings& settings, const TMailMessage& message,
             QList<TSmtpStep>* steps = nullptr) {
    try {
        SendBySMTP(settings, message, [&](TSmtpStep step, int) {
            // Progress within one step calls back repeatedly; only a change of step is recorded,
            // so a long transfer still gives a single Sending. The false returned each time lets
            // the transfer go on, as the completed deliveries show.
            if (steps && (steps->isEmpty() || steps->last() != step)) steps->append(step);
            return false;
        });
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

// The log keeps the contents of a part as base64. A part without data gives an empty array.
QByteArray partData(const QJsonObject& part) {
    return QByteArray::fromBase64(part.value(QStringLiteral("data")).toString().toLatin1());
}

} // namespace

TEST(SmtpSending, MessageArrivesWithEveryRecipientBodyAndAttachment) {
    SmtpPeer peer(SmtpPeer::Tls::None, User, Password);
    ASSERT_TRUE(peer.Ready());
    // An attachment of a few hundred KiB of noise with a name that needs care.
    QByteArray bytes(300000, Qt::Uninitialized);
    // A fixed seed makes the noise the same in each run. It can contain any byte value, line ends
    // and zeros included, so a transfer that treated the file as text would change it.
    QRandomGenerator noise(3);
    for (char& c : bytes)
        c = char(noise.generate());
    const QString attachment = writeFile(makeTempDir() + QStringLiteral("/Ürlaub 2026.alb"), bytes);

    TMailMessage m;
    m.Subject = QStringLiteral("Take a look at my pictures! – Sommer");
    // Mixes CR LF with bare LF. The body must arrive with CR LF throughout, so the "\n\n" is
    // expected as two full line ends.
    m.Body = QStringLiteral("Hi!\r\nLine two\n\nLast line");
    // The spacing after the commas varies and one entry has a name; the envelope must hold the
    // three bare addresses.
    m.Recipients = QStringLiteral("anna@example.test, Bob <bob@example.test>,carl@example.test");
    m.Sender = QStringLiteral("me@example.test");
    m.Attachment = attachment;
    QList<TSmtpStep> steps;
    ASSERT_EQ(send(settingsFor(peer), m, &steps), QString());
    // The list is complete and in order: Disconnecting comes before Done, and no step is reported
    // a second time later on.
    EXPECT_EQ(steps, (QList<TSmtpStep>{TSmtpStep::Connecting, TSmtpStep::Sending,
                                       TSmtpStep::Disconnecting, TSmtpStep::Done}));

    const QList<QJsonObject> auths = peer.Events(QStringLiteral("auth"));
    // One login serves all three recipients. Its count is asserted because the entry is read right
    // after.
    ASSERT_EQ(auths.size(), 1);
    EXPECT_EQ(auths[0].value(QStringLiteral("mechanism")).toString(), QStringLiteral("LOGIN"));
    EXPECT_TRUE(auths[0].value(QStringLiteral("ok")).toBool());

    const QList<QJsonObject> mails = peer.Events(QStringLiteral("message"));
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject& mail = mails[0];
    EXPECT_EQ(mail.value(QStringLiteral("from")).toString(), m.Sender);
    EXPECT_EQ(mail.value(QStringLiteral("rcpts")).toArray(),
              QJsonArray({"anna@example.test", "bob@example.test", "carl@example.test"}));
    // Compares the subject as decoded by the reader, including the dash outside ASCII.
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(), m.Subject);
    const QJsonArray parts = mail.value(QStringLiteral("parts")).toArray();
    // Body, an empty text part and the file, in this order; the asserted count guards the indexes
    // below.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(partData(parts[0].toObject()), QByteArray("Hi!\r\nLine two\r\n\r\nLast line"));
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("type")).toString(),
              QStringLiteral("text/plain"));
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("encoding")).toString(),
              QStringLiteral("7bit"));
    // The part between body and file exists but has no content, not even a line end.
    EXPECT_EQ(partData(parts[1].toObject()), QByteArray());
    const QJsonObject file = parts[2].toObject();
    EXPECT_EQ(file.value(QStringLiteral("filename")).toString(), QStringLiteral("Ürlaub 2026.alb"));
    EXPECT_EQ(file.value(QStringLiteral("encoding")).toString(), QStringLiteral("base64"));
    // Compared inside EXPECT_TRUE so that a failure does not print 300,000 bytes twice.
    EXPECT_TRUE(partData(file) == bytes);

    // Without an attachment the message carries the body alone.
    m.Attachment.clear();
    ASSERT_EQ(send(settingsFor(peer), m), QString());
    // The first message is still in the log, so the new one is at index 1. It has a single part:
    // the empty text part goes away together with the file.
    ASSERT_EQ(peer.Events(QStringLiteral("message")).size(), 2);
    EXPECT_EQ(
        peer.Events(QStringLiteral("message"))[1].value(QStringLiteral("parts")).toArray().size(),
        1);
}

// Which connections carry the password: a table over the server's offer, the certificate's
// standing and the "SecureAuthentication" setting.
TEST(SmtpSending, PasswordOnlyOverTlsUnlessAllowed) {
    SmtpPeer plain(SmtpPeer::Tls::None, User, Password);
    SmtpPeer secure(SmtpPeer::Tls::StartTls, User, Password);
    // Used for the case that sends without logging in, where a missing TLS must not matter.
    SmtpPeer open(SmtpPeer::Tls::None, QStringLiteral("-"), QString());
    ASSERT_TRUE(plain.Ready());
    ASSERT_TRUE(secure.Ready());
    ASSERT_TRUE(open.Ready());
    // The peer is held by reference because several cases share one. An empty error means the
    // message must be delivered, and authOverTls counts only then.
    struct Case {
        const char* name;
        SmtpPeer& peer;
        bool requireTls;
        bool trustCertificate;
        const char* error; // part of the error text; empty: delivered
        bool authOverTls;  // when delivered
        bool authenticate = true;
    };
    const Case cases[] = {
        {"STARTTLS offered and required", secure, true, true, "", true},
        {"STARTTLS offered, not required: still used", secure, false, true, "", true},
        {"no TLS, not required: the user's choice", plain, false, true, "", false},
        {"no TLS but required: refused before AUTH", plain, true, true, "no secure connection",
         false},
        {"certificate not trusted: refused before AUTH", secure, true, false, "certificate", false},
        {"no authentication: nothing refused for want of TLS", open, true, true, "", false, false},
    };
    for (const Case& c : cases) {
        // Earlier cases have already left events with the same peer, so each case is judged by the
        // difference to these counts.
        const qsizetype authsBefore = c.peer.Events(QStringLiteral("auth")).size();
        const qsizetype mailsBefore = c.peer.Events(QStringLiteral("message")).size();
        TSmtpSettings s = settingsFor(c.peer);
        s.SecureAuthentication = c.requireTls;
        s.Authenticate = c.authenticate;
        // Without its authority file the peer's certificate comes from an authority unknown to
        // this computer, though the certificate itself is unchanged.
        if (!c.trustCertificate) s.CaFile.clear();
        TMailMessage m{QStringLiteral("test"),
                       QStringLiteral("body"),
                       QStringLiteral("to@example.test"),
                       QStringLiteral("me@example.test"),
                       {}};
        const QString error = send(s, m);
        const QList<QJsonObject> auths = c.peer.Events(QStringLiteral("auth"));
        // The error text is searched for a part of it, ignoring case. An unchanged number of
        // logins is the real point: the refusal came before the password was offered.
        if (*c.error) {
            EXPECT_TRUE(error.contains(QLatin1String(c.error), Qt::CaseInsensitive))
                << c.name << ": " << error.toStdString();
            EXPECT_EQ(auths.size(), authsBefore) << c.name;
            EXPECT_EQ(c.peer.Events(QStringLiteral("message")).size(), mailsBefore) << c.name;
        } else {
            EXPECT_EQ(error, QString()) << c.name;
            // Asserted, since last() below needs an entry. A case with authentication adds one
            // login, the one without adds none.
            ASSERT_EQ(auths.size(), authsBefore + (c.authenticate ? 1 : 0)) << c.name;
            if (c.authenticate) {
                // Reads what the server saw on its side of the connection, not what the settings
                // asked for. This is how "not required: still used" is told apart from a login in
                // the clear.
                EXPECT_EQ(auths.last().value(QStringLiteral("tls")).toBool(), c.authOverTls)
                    << c.name;
            }
            EXPECT_EQ(c.peer.Events(QStringLiteral("message")).size(), mailsBefore + 1) << c.name;
        }
    }
}

TEST(SmtpSending, FailuresCarryTheServersOrTheNetworksWords) {
    SmtpPeer peer(SmtpPeer::Tls::None, User, Password);
    ASSERT_TRUE(peer.Ready());
    // The last field is the attachment, left empty here, so a failure comes from the settings and
    // not from a file.
    const TMailMessage m{QStringLiteral("s"),
                         QStringLiteral("b"),
                         QStringLiteral("to@example.test"),
                         QStringLiteral("me@example.test"),
                         {}};

    TSmtpSettings wrong = settingsFor(peer);
    wrong.Password = QStringLiteral("not it");
    const QString denied = send(wrong, m);
    // The status code comes from the server's reply, so finding it shows that the reply reached
    // the user.
    EXPECT_TRUE(denied.contains(QLatin1String("535"))) << denied.toStdString();

    TSmtpSettings dead = settingsFor(peer);
    // Nothing listens on this port, so the connection itself fails and the text comes from the
    // network side.
    dead.Port = SmtpPeer::FreePort();
    const QString refused = send(dead, m);
    EXPECT_TRUE(refused.contains(QLatin1String("connect"), Qt::CaseInsensitive))
        << refused.toStdString();

    TMailMessage missing = m;
    missing.Attachment = makeTempDir() + QStringLiteral("/gone.alb");
    // The message names the full path, and the settings are those of a working server, so the
    // missing file alone is the cause.
    EXPECT_EQ(send(settingsFor(peer), missing),
              QStringLiteral("The file \"%1\" to attach does not exist.").arg(missing.Attachment));

    TSmtpSettings bad = settingsFor(peer);
    // A slash does not belong in a host name. The test asks only that there is an error, not for
    // its wording.
    bad.Server = QStringLiteral("host/evil");
    EXPECT_FALSE(send(bad, m).isEmpty());
    // The four attempts share one log, so this covers all of them.
    EXPECT_TRUE(peer.Events(QStringLiteral("message")).isEmpty());
}

TEST(SmtpSending, Texts) {
    // With authentication off and no user name, the last line still appears and ends after "User
    // Name: ", trailing space included. Lines are joined with CR LF.
    EXPECT_EQ(TestMessageText(QStringLiteral("mail.example.test"), 587, false, QString()),
              QStringLiteral("This is a test message created by Tansywheel Quillo.\r\nYou used the "
                             "following settings: \r\n\r\nMail Server: mail.example.test\r\nPort: "
                             "587\r\nAuthentication: no\r\nUser Name: "));
    // Checks the start and the end of the text, not what lies between. The CR LF in the second
    // check matters to the mail program route, which turns these line ends into LF.
    EXPECT_TRUE(InvitationText().startsWith(
        QStringLiteral("Hi! Here's my photo album. It was created by Quillo. In order")));
    EXPECT_TRUE(
        InvitationText().endsWith(QStringLiteral("\r\n\r\nThat's all! Hope you'll enjoy it!")));
}

// The settings a new user has: with a password to send, a server without TLS never sees it.
TEST(SmtpSending, DefaultSettingsKeepThePasswordOffAPlainConnection) {
    SmtpPeer plain(SmtpPeer::Tls::None, User, Password);
    ASSERT_TRUE(plain.Ready());
    // SecureAuthentication is left out on purpose: its default is what is tested, so setting it
    // here would defeat the test.
    InitGlobals();
    Options->Option(QStringLiteral("SMTPServer")).SetAsString(QStringLiteral("127.0.0.1"));
    Options->Option(QStringLiteral("SMTPPort")).SetAsInteger(plain.Port());
    Options->Option(QStringLiteral("SMTPAuthentication")).SetAsBoolean(true);
    Options->Option(QStringLiteral("SMTPUserName")).SetAsString(User);
    Options->Option(QStringLiteral("SMTPPassword"))
        .SetAsString(ProtectPasswordLocally(Password, SettingsFolder()));
    // The settings are read while the options are open and kept in a value of their own, so they
    // can still be used after DoneGlobals.
    const TSmtpSettings settings = TSmtpSettings::FromOptions(*Options);
    Options->Discard();
    DoneGlobals();
    const TMailMessage m{QStringLiteral("s"),
                         QStringLiteral("b"),
                         QStringLiteral("to@example.test"),
                         QStringLiteral("me@example.test"),
                         {}};
    EXPECT_TRUE(send(settings, m).contains(QLatin1String("offers no secure connection")));
    // The server has no record of a login attempt, so the password was not offered to it.
    EXPECT_TRUE(plain.Events(QStringLiteral("auth")).isEmpty());
    EXPECT_TRUE(plain.Events(QStringLiteral("message")).isEmpty());
}

// A password kept in a keyring out of reach is not replaced by an empty one: the settings are
// refused, with the keyring's reason, before anything connects; without authentication the
// keyring is never asked.
TEST(SmtpSending, AKeyringOutOfReachRefusesTheSettingsBeforeConnecting) {
    // Both variables are replaced, because a D-Bus client without an address may still find the
    // bus by its socket in XDG_RUNTIME_DIR. The two objects live until the end of the test, past
    // DoneGlobals.
    const ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", QByteArray());
    const ScopedEnvironment noSocket("XDG_RUNTIME_DIR",
                                     makeTempDir(QStringLiteral("no-bus")).toUtf8());
    InitGlobals();
    // No port is set, since nothing here gets as far as connecting.
    Options->Option(QStringLiteral("SMTPServer")).SetAsString(QStringLiteral("127.0.0.1"));
    Options->Option(QStringLiteral("SMTPUserName")).SetAsString(User);
    Options->Option(QStringLiteral("SMTPPassword"))
        .SetAsString(QStringLiteral("$QK1$0123456789abcdef01234567"));
    QString refusal;
    // The stored password is the same in both rounds and only the authentication setting changes.
    // The first round must throw and fill the refusal; the second must not throw and so leaves it
    // as it is.
    for (const bool authenticate : {true, false}) {
        Options->Option(QStringLiteral("SMTPAuthentication")).SetAsBoolean(authenticate);
        try {
            const TSmtpSettings settings = TSmtpSettings::FromOptions(*Options);
            // Reached only when the settings were accepted, which is right only without
            // authentication. In the catch branch the expectation is the reverse, so each round is
            // checked whichever way it goes.
            EXPECT_FALSE(authenticate);
            EXPECT_TRUE(settings.Password.isEmpty());
        } catch (const Exception& e) {
            EXPECT_TRUE(authenticate);
            refusal = e.message();
        }
    }
    Options->Discard();
    DoneGlobals();
    // Comparing after the loop also catches a first round that did not throw, because the refusal
    // would then be empty.
    EXPECT_EQ(refusal, QStringLiteral("The desktop keyring cannot be reached, so the stored "
                                      "password cannot be read (no session bus). The mail is not "
                                      "sent."));
}

// What was wrong with a certificate, in words, and nothing sent.
TEST(SmtpSending, CertificateFailuresSayWhatFailed) {
    // Each peer has an authority of its own, so each case has to name the file that belongs to its
    // peer.
    SmtpPeer valid(SmtpPeer::Tls::StartTls, User, Password);
    SmtpPeer expired(SmtpPeer::Tls::StartTlsExpired, User, Password);
    SmtpPeer other(SmtpPeer::Tls::StartTlsOtherHost, User, Password);
    ASSERT_TRUE(valid.Ready() && expired.Ready() && other.Ready());
    // A path in a new, empty folder, so that opening it fails with "No such file or directory".
    const QString missing = makeTempDir() + QStringLiteral("/none.pem");
    // Each failing case differs from the first, which succeeds, in one respect. The expired
    // certificate and the one for another host come with the right authority, so only the date or
    // the name can be the reason; the last two use the valid server with no authority file and
    // with one that is absent.
    const struct {
        SmtpPeer& peer;
        QString caFile;
        QString error;
    } cases[] = {
        {valid, valid.CertificateFile(), QString()},
        {expired, expired.CertificateFile(),
         QStringLiteral("The certificate of the server 127.0.0.1 has expired. The connection was "
                        "not trusted and nothing was sent.")},
        {other, other.CertificateFile(),
         QStringLiteral("The certificate of the server is made out for another host name than "
                        "127.0.0.1. The connection was not trusted and nothing was sent.")},
        {valid, QString(),
         QStringLiteral("The certificate of the server 127.0.0.1 is not signed by an authority "
                        "this computer trusts. For a private server, choose its authority's "
                        "certificate file in the settings. The connection was not trusted and "
                        "nothing was sent.")},
        {valid, missing,
         QStringLiteral("The certificate authority file \"%1\" cannot be read: No such file or "
                        "directory")
             .arg(missing)},
    };
    for (const auto& c : cases) {
        TSmtpSettings s = settingsFor(c.peer);
        s.CaFile = c.caFile;
        // Taken for each case because three of the cases before and after use the same peer, whose
        // first delivery has already logged in.
        const qsizetype auths = c.peer.Events(QStringLiteral("auth")).size();
        const TMailMessage m{QStringLiteral("s"),
                             QStringLiteral("b"),
                             QStringLiteral("to@example.test"),
                             QStringLiteral("me@example.test"),
                             {}};
        // Compared as std::string so that a failure prints readable text. The empty text of the
        // first case stands for success.
        EXPECT_EQ(send(s, m).toStdString(), c.error.toStdString());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(c.peer.Events(QStringLiteral("auth")).size(), auths) << c.error.toStdString();
        }
    }
    // The valid server is used three times, but only the case with its own authority delivers.
    EXPECT_EQ(valid.Events(QStringLiteral("message")).size(), 1);
}

// Names outside ASCII, quoted names with commas and a long foreign file name, read back by
// Python's email package: every header as written, no defects, the envelope bare addresses.
TEST(SmtpSending, AddressesNamesAndFileNameReadBackAsWritten) {
    SmtpPeer peer(SmtpPeer::Tls::None, User, Password);
    ASSERT_TRUE(peer.Ready());
    // Too long for one header line and partly outside ASCII, so the name has to be split into
    // encoded pieces and joined again by the reader.
    const QString fileName =
        QStringLiteral("Ürlaub 2026 – Sommer am Meer mit der ganzen Familie und Zoë.alb");
    const QString attachment = writeFile(makeTempDir() + u'/' + fileName, "QALB archive");
    TMailMessage m;
    // Long enough to need more than one encoded word; a letter torn apart between two words would
    // not read back the same.
    m.Subject = QStringLiteral("Schöne Grüße aus dem Süden, mit sehr vielen Bildern vom Strand");
    m.Body = QStringLiteral("Hallo!");
    // One list with a quoted comma, a name outside ASCII, a line break between entries, a remark
    // in parentheses, escaped quotes and a domain outside ASCII.
    m.Recipients = QStringLiteral("\"Doe, John\" <john@example.org>, Zoë Ångström "
                                  "<zoe@example.org>,\r\n ann@example.org (Ann), "
                                  "\"Say \\\"hi\\\"\" <q@bücher.example>");
    m.Sender = QStringLiteral("Jörg Müller <me@example.org>");
    m.Attachment = attachment;
    TSmtpSettings s = settingsFor(peer);
    s.SecureAuthentication = false; // a plain loopback server
    ASSERT_EQ(send(s, m), QString());

    const QList<QJsonObject> mails = peer.Events(QStringLiteral("message"));
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject& mail = mails[0];
    // Recorded by the peer about the message as received, before any decoding: the letters outside
    // ASCII must all have been encoded.
    EXPECT_TRUE(mail.value(QStringLiteral("rawAscii")).toBool());
    // The list of defects is printed as JSON when it is not empty, so a failure names what the
    // reader objected to.
    EXPECT_EQ(mail.value(QStringLiteral("defects")).toArray(), QJsonArray())
        << QJsonDocument(mail.value(QStringLiteral("defects")).toArray()).toJson().toStdString();
    // The sender was given with a name, but the envelope takes the address alone. The name is
    // checked in the header further down.
    EXPECT_EQ(mail.value(QStringLiteral("from")).toString(), QStringLiteral("me@example.org"));
    // The domain outside ASCII is in its xn-- form here and in the To header alike.
    EXPECT_EQ(mail.value(QStringLiteral("rcpts")).toArray(),
              QJsonArray({"john@example.org", "zoe@example.org", "ann@example.org",
                          "q@xn--bcher-kva.example"}));
    EXPECT_EQ(mail.value(QStringLiteral("fromAddresses")).toArray(),
              QJsonArray({QJsonArray({"Jörg Müller", "me@example.org"})}));
    // Pairs of name and address after decoding. The remark "(Ann)" does not become a name, so that
    // entry has an empty one, and the escaped quotes are plain quotes again.
    EXPECT_EQ(mail.value(QStringLiteral("toAddresses")).toArray(),
              QJsonArray({QJsonArray({"Doe, John", "john@example.org"}),
                          QJsonArray({"Zoë Ångström", "zoe@example.org"}),
                          QJsonArray({"", "ann@example.org"}),
                          QJsonArray({"Say \"hi\"", "q@xn--bcher-kva.example"})}));
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(), m.Subject);
    const QJsonArray parts = mail.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[2].toObject().value(QStringLiteral("filename")).toString(), fileName);
    // Every header we wrote reads back without a leftover encoded word.
    for (const QJsonValue& header : mail.value(QStringLiteral("headers")).toArray())
        EXPECT_FALSE(header.toArray()[1].toString().contains(QLatin1String("=?")))
            << header.toArray()[0].toString().toStdString();
}

// The server's reply to the step it refused reaches the user, not the reply to QUIT; a size
// the server announces stops a larger message before it goes.
TEST(SmtpSending, RefusalsKeepTheServersWords) {
    // This peer takes the connection and the login and refuses at the DATA step. The session goes
    // on to QUIT after that, so the refusal must not be replaced by the later reply.
    SmtpPeer full(SmtpPeer::Tls::None, User, Password,
                  {"--data-reply", "552 5.2.2 Mailbox full of holiday photos"});
    SmtpPeer small(SmtpPeer::Tls::None, User, Password, {"--size-limit", "100000"});
    ASSERT_TRUE(full.Ready() && small.Ready());
    // Three times the limit of the second peer, so the size check does not depend on the overhead
    // of the message.
    QByteArray bytes(300000, Qt::Uninitialized);
    QRandomGenerator noise(5);
    for (char& c : bytes)
        c = char(noise.generate());
    const QString attachment = writeFile(makeTempDir() + QStringLiteral("/Big.alb"), bytes);
    TMailMessage m{QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("to@example.test"),
                   QStringLiteral("me@example.test"), attachment};

    TSmtpSettings s = settingsFor(full);
    s.SecureAuthentication = false;
    // The server's reply follows the program's own words complete and unchanged, with both of its
    // codes.
    EXPECT_EQ(send(s, m).toStdString(), "The server 127.0.0.1 refused the message: 552 5.2.2 "
                                        "Mailbox full of holiday photos");

    // The same message goes to the second peer, so the different outcome is due to the announced
    // limit.
    s = settingsFor(small);
    s.SecureAuthentication = false;
    const QString tooLarge = send(s, m);
    // The size named is that of the encoded message, not of the file: base64 turns 300,000 bytes
    // into 400,000, and line ends and headers add some more. Only the leading 4 is checked,
    // because the exact figure depends on those additions.
    EXPECT_TRUE(tooLarge.startsWith(QLatin1String("The message with the archive is about 4")))
        << tooLarge.toStdString();
    // Sizes count in thousands, so the limit of 100,000 bytes reads 100.0 kB.
    EXPECT_TRUE(tooLarge.contains(QLatin1String(" kB, more than the 100.0 kB the server 127.0.0.1 "
                                                "accepts, so it was not sent.")))
        << tooLarge.toStdString();
    // Nothing was recorded as received, in keeping with the text's claim that the message was not
    // sent.
    EXPECT_TRUE(small.Events(QStringLiteral("message")).isEmpty());
}
