// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real SMTP server on loopback for the mail tests (tests/sharing/mail_smtp_peer.py under
// Debian's python3 with aiosmtpd), started by the test and stopped with it. Each peer has its
// own port and log; Events() reads what it recorded (AUTH attempts and the messages as Python's
// email package reads them).
//
// With STARTTLS the peer presents a certificate of a test authority made for it alone
// (CertificateFile() is the authority's): valid for 127.0.0.1 and localhost, expired, or made
// out for another host.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace quillo::test {

class SmtpPeer {
public:
    enum class Tls { None, StartTls, StartTlsExpired, StartTlsOtherHost };
    // Extra: more options of the script (--size-limit N, --data-reply TEXT).
    SmtpPeer(Tls Mode, const QString& User, const QString& Password, const QStringList& Extra = {});
    ~SmtpPeer();

    bool Ready() const { return FReady; }
    int Port() const { return FPort; }
    // The test authority's certificate (with STARTTLS), to trust for this peer.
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
