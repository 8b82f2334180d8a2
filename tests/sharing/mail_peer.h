#pragma once
// A real SMTP server on loopback for the mail tests (tests/sharing/mail_smtp_peer.py under
// Debian's python3 with aiosmtpd), started by the test and stopped with it. Each peer has its
// own port and log; Events() reads what it recorded (AUTH attempts and decoded messages).
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <memory>

namespace quillo::test {

class SmtpPeer {
public:
    enum class Tls { None, StartTls };
    SmtpPeer(Tls Mode, const QString& User, const QString& Password);
    ~SmtpPeer();

    bool Ready() const { return FReady; }
    int Port() const { return FPort; }
    // The certificate the peer presents (with STARTTLS), to trust as a certificate authority.
    QString CertificateFile() const { return FCert; }
    QList<QJsonObject> Events(const QString& Kind) const;

    // A loopback port nobody listens on.
    static int FreePort();

private:
    std::unique_ptr<QProcess> FProcess;
    QString FLog, FCert;
    int FPort = 0;
    bool FReady = false;
};

} // namespace quillo::test
