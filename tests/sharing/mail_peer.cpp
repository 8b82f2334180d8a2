/*
 * Runs a Python SMTP server as a child process on a loopback port for as long as the object lives.
 * The constructor prepares the log path, the certificate if one is wanted and the arguments, then
 * waits for the server to print READY. If a step fails the object still exists but is not ready,
 * so callers check that first. What the server received comes back through its log file, which is
 * read afresh on each query.
 */
#include "tests/sharing/mail_peer.h"

#include "tests/support/test_env.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>

namespace quillo::test {

// Port 0 lets the system choose. The probe closes on return, so the port is free again but not
// reserved.
int SmtpPeer::FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

SmtpPeer::SmtpPeer(Tls Mode, const QString& User, const QString& Password) {
    const QString dir = makeTempDir(QStringLiteral("smtp"));
    FLog = dir + QStringLiteral("/events.jsonl");
    QStringList args{qEnvironmentVariable("QUILLO_SOURCE_DIR") +
                     QStringLiteral("/tests/sharing/mail_smtp_peer.py")};
    if (Mode == Tls::StartTls) {
        // A throw-away certificate for 127.0.0.1, made for this peer alone.
        FCert = dir + QStringLiteral("/cert.pem");
        const QString key = dir + QStringLiteral("/key.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                       "-keyout", key, "-out", FCert});
        // Leaves FProcess null, which the destructor allows for.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return;
        args.append({QString(), FLog, User, Password, FCert, key});
    } else {
        args.append({QString(), FLog, User, Password});
    }
    // The port is taken as late as possible; a clash with another test shows as not ready.
    FPort = FreePort();
    // Fills the place that the empty string held, right after the script's path.
    args[1] = QString::number(FPort);
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess->start(QStringLiteral("/usr/bin/python3"), args);
    const QDeadlineTimer deadline(20000);
    // A server that exits early, for instance because its port is taken, ends the wait before the
    // 20 seconds are over.
    while (!deadline.hasExpired() && FProcess->state() != QProcess::NotRunning) {
        FProcess->waitForReadyRead(200);
        if (FProcess->readAllStandardOutput().contains("READY")) {
            FReady = true;
            break;
        }
    }
}

SmtpPeer::~SmtpPeer() {
    if (!FProcess) return;
    FProcess->terminate();
    if (!FProcess->waitForFinished(5000)) {
        FProcess->kill();
        FProcess->waitForFinished(5000);
    }
}

QList<QJsonObject> SmtpPeer::Events(const QString& Kind) const {
    QList<QJsonObject> events;
    QFile file(FLog);
    if (!file.open(QIODevice::ReadOnly)) return events;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The empty piece after the last line break parses to an empty object, so it matches no
        // named kind.
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(QStringLiteral("event")).toString() == Kind) events << event;
    }
    return events;
}

} // namespace quillo::test
