// Sending through a real SMTP server on loopback: what arrives (envelope, headers, body lines,
// the empty text part, the attachment's bytes and name), the connection security rules (a
// password never crosses a connection without TLS unless the user allowed it and the server
// offers none; certificates are checked), and the error texts of refusals and dead servers.
#include "base/exception.h"
#include "sharing/mail_sending.h"
#include "tests/sharing/mail_peer.h"
#include "tests/support/test_env.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

const QString User = QStringLiteral("album.sender");
const QString Password = QStringLiteral("s3cret-pass");

TSmtpSettings settingsFor(const SmtpPeer& peer) {
    TSmtpSettings s;
    s.Server = QStringLiteral("127.0.0.1");
    s.Port = peer.Port();
    s.Authenticate = true;
    s.UserName = User;
    s.Password = Password;
    s.CaFile = peer.CertificateFile();
    s.ConnectTimeoutSeconds = 10;
    return s;
}

// Sends and returns the error text (empty on success) and the steps seen.
QString send(const TSmtpSettings& settings, const TMailMessage& message,
             QList<TSmtpStep>* steps = nullptr) {
    try {
        SendBySMTP(settings, message, [&](TSmtpStep step, int) {
            if (steps && (steps->isEmpty() || steps->last() != step)) steps->append(step);
            return false;
        });
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

QByteArray partData(const QJsonObject& part) {
    return QByteArray::fromBase64(part.value(QStringLiteral("data")).toString().toLatin1());
}

} // namespace

TEST(SmtpSending, MessageArrivesWithEveryRecipientBodyAndAttachment) {
    SmtpPeer peer(SmtpPeer::Tls::None, User, Password);
    ASSERT_TRUE(peer.Ready());
    // An attachment of a few hundred KiB of noise with a name that needs care.
    QByteArray bytes(300000, Qt::Uninitialized);
    QRandomGenerator noise(3);
    for (char& c : bytes)
        c = char(noise.generate());
    const QString attachment = writeFile(makeTempDir() + QStringLiteral("/Ürlaub 2026.alb"), bytes);

    TMailMessage m;
    m.Subject = QStringLiteral("Take a look at my pictures! – Sommer");
    m.Body = QStringLiteral("Hi!\r\nLine two\n\nLast line");
    m.Recipients = QStringLiteral("anna@example.test, Bob <bob@example.test>,carl@example.test");
    m.Sender = QStringLiteral("me@example.test");
    m.Attachment = attachment;
    QList<TSmtpStep> steps;
    ASSERT_EQ(send(settingsFor(peer), m, &steps), QString());
    EXPECT_EQ(steps, (QList<TSmtpStep>{TSmtpStep::Connecting, TSmtpStep::Sending,
                                       TSmtpStep::Disconnecting, TSmtpStep::Done}));

    const QList<QJsonObject> auths = peer.Events(QStringLiteral("auth"));
    ASSERT_EQ(auths.size(), 1);
    EXPECT_EQ(auths[0].value(QStringLiteral("mechanism")).toString(), QStringLiteral("LOGIN"));
    EXPECT_TRUE(auths[0].value(QStringLiteral("ok")).toBool());

    const QList<QJsonObject> mails = peer.Events(QStringLiteral("message"));
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject& mail = mails[0];
    EXPECT_EQ(mail.value(QStringLiteral("from")).toString(), m.Sender);
    EXPECT_EQ(mail.value(QStringLiteral("rcpts")).toArray(),
              QJsonArray({"anna@example.test", "bob@example.test", "carl@example.test"}));
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(), m.Subject);
    const QJsonArray parts = mail.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(partData(parts[0].toObject()), QByteArray("Hi!\r\nLine two\r\n\r\nLast line"));
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("type")).toString(),
              QStringLiteral("text/plain"));
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("encoding")).toString(),
              QStringLiteral("7bit"));
    EXPECT_EQ(partData(parts[1].toObject()), QByteArray());
    const QJsonObject file = parts[2].toObject();
    EXPECT_EQ(file.value(QStringLiteral("filename")).toString(), QStringLiteral("Ürlaub 2026.alb"));
    EXPECT_EQ(file.value(QStringLiteral("encoding")).toString(), QStringLiteral("base64"));
    EXPECT_TRUE(partData(file) == bytes);

    // Without an attachment the message carries the body alone.
    m.Attachment.clear();
    ASSERT_EQ(send(settingsFor(peer), m), QString());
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
    ASSERT_TRUE(plain.Ready());
    ASSERT_TRUE(secure.Ready());
    struct Case {
        const char* name;
        SmtpPeer& peer;
        bool requireTls;
        bool trustCertificate;
        const char* error; // part of the error text; empty: delivered
        bool authOverTls;  // when delivered
    };
    const Case cases[] = {
        {"STARTTLS offered and required", secure, true, true, "", true},
        {"STARTTLS offered, not required: still used", secure, false, true, "", true},
        {"no TLS, not required: the user's choice", plain, false, true, "", false},
        {"no TLS but required: refused before AUTH", plain, true, true, "no secure connection",
         false},
        {"certificate not trusted: refused before AUTH", secure, true, false, "certificate", false},
    };
    for (const Case& c : cases) {
        const qsizetype authsBefore = c.peer.Events(QStringLiteral("auth")).size();
        const qsizetype mailsBefore = c.peer.Events(QStringLiteral("message")).size();
        TSmtpSettings s = settingsFor(c.peer);
        s.SecureAuthentication = c.requireTls;
        if (!c.trustCertificate) s.CaFile.clear();
        TMailMessage m{QStringLiteral("test"),
                       QStringLiteral("body"),
                       QStringLiteral("to@example.test"),
                       QStringLiteral("me@example.test"),
                       {}};
        const QString error = send(s, m);
        const QList<QJsonObject> auths = c.peer.Events(QStringLiteral("auth"));
        if (*c.error) {
            EXPECT_TRUE(error.contains(QLatin1String(c.error), Qt::CaseInsensitive))
                << c.name << ": " << error.toStdString();
            EXPECT_EQ(auths.size(), authsBefore) << c.name;
            EXPECT_EQ(c.peer.Events(QStringLiteral("message")).size(), mailsBefore) << c.name;
        } else {
            EXPECT_EQ(error, QString()) << c.name;
            ASSERT_EQ(auths.size(), authsBefore + 1) << c.name;
            EXPECT_EQ(auths.last().value(QStringLiteral("tls")).toBool(), c.authOverTls) << c.name;
            EXPECT_EQ(c.peer.Events(QStringLiteral("message")).size(), mailsBefore + 1) << c.name;
        }
    }
}

TEST(SmtpSending, FailuresCarryTheServersOrTheNetworksWords) {
    SmtpPeer peer(SmtpPeer::Tls::None, User, Password);
    ASSERT_TRUE(peer.Ready());
    const TMailMessage m{QStringLiteral("s"),
                         QStringLiteral("b"),
                         QStringLiteral("to@example.test"),
                         QStringLiteral("me@example.test"),
                         {}};

    TSmtpSettings wrong = settingsFor(peer);
    wrong.Password = QStringLiteral("not it");
    const QString denied = send(wrong, m);
    EXPECT_TRUE(denied.contains(QLatin1String("535"))) << denied.toStdString();

    TSmtpSettings dead = settingsFor(peer);
    dead.Port = SmtpPeer::FreePort();
    const QString refused = send(dead, m);
    EXPECT_TRUE(refused.contains(QLatin1String("connect"), Qt::CaseInsensitive))
        << refused.toStdString();

    TMailMessage missing = m;
    missing.Attachment = makeTempDir() + QStringLiteral("/gone.alb");
    EXPECT_EQ(send(settingsFor(peer), missing),
              QStringLiteral("The file \"%1\" to attach does not exist.").arg(missing.Attachment));

    TSmtpSettings bad = settingsFor(peer);
    bad.Server = QStringLiteral("host/evil");
    EXPECT_FALSE(send(bad, m).isEmpty());
    EXPECT_TRUE(peer.Events(QStringLiteral("message")).isEmpty());
}

TEST(SmtpSending, Texts) {
    EXPECT_EQ(TestMessageText(QStringLiteral("mail.example.test"), 587, false, QString()),
              QStringLiteral("This is a test message created by Tansywheel Quillo.\r\nYou used the "
                             "following settings: \r\n\r\nMail Server: mail.example.test\r\nPort: "
                             "587\r\nAuthentication: no\r\nUser Name: "));
    EXPECT_TRUE(InvitationText().startsWith(
        QStringLiteral("Hi! Here's my photo album. It was created by Quillo. In order")));
    EXPECT_TRUE(
        InvitationText().endsWith(QStringLiteral("\r\n\r\nThat's all! Hope you'll enjoy it!")));
    EXPECT_EQ(TSmtpSender::EncodeHeader(QStringLiteral("a\r\nBcc: x")), QByteArray("a  Bcc: x"));
}
