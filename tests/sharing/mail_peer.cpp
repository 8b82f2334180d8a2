// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sharing/mail_peer.h"

#include "tests/support/test_env.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>

namespace quillo::test {

// Port 0 lets the system choose. The probe closes when it goes out of scope, so the port is free
// on return but not reserved, and another process may take it.
int SmtpPeer::FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

namespace {

// False covers a program that did not start, ran over 30 seconds, crashed or returned an error.
// Its error output is forwarded to the test's.
bool openssl(const QStringList& args) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.setStandardOutputFile(QProcess::nullDevice());
    run.start(QStringLiteral("openssl"), args);
    return run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit &&
           run.exitCode() == 0;
}

// A test authority and a server certificate it signed; returns false when openssl failed.
bool makeCertificates(const QString& dir, SmtpPeer::Tls mode) {
    const QString ca = dir + QStringLiteral("/ca.pem"), caKey = dir + QStringLiteral("/ca.key");
    const QString csr = dir + QStringLiteral("/server.csr");
    // The host names are in this extension, while the subject below is the same in each mode. That
    // way the certificate for another host differs in its names alone.
    const QString ext = writeFile(dir + QStringLiteral("/server.ext"),
                                  mode == SmtpPeer::Tls::StartTlsOtherHost
                                      ? "subjectAltName=DNS:mail.example.test\n"
                                      : "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    // -nodes leaves the keys unencrypted, so nothing asks for a passphrase.
    const QStringList key{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"};
    // The order is fixed: signing needs the authority and the request, and the first failure ends
    // the chain. A lifetime of -1 days gives an end date already past.
    return openssl(QStringList{"req", "-x509"} + key +
                   QStringList{"-days", "1", "-subj", "/CN=Quillo Test Authority", "-keyout", caKey,
                               "-out", ca}) &&
           openssl(
               QStringList{"req"} + key +
               QStringList{"-subj", "/CN=127.0.0.1", "-keyout", dir + "/key.pem", "-out", csr}) &&
           openssl({"x509", "-req", "-in", csr, "-CA", ca, "-CAkey", caKey, "-days",
                    mode == SmtpPeer::Tls::StartTlsExpired ? "-1" : "1", "-extfile", ext, "-out",
                    dir + "/cert.pem"});
}

} // namespace

SmtpPeer::SmtpPeer(Tls Mode, const QString& User, const QString& Password,
                   const QStringList& Extra) {
    const QString dir = makeTempDir(QStringLiteral("smtp"));
    FLog = dir + QStringLiteral("/events.jsonl");
    // The empty string holds the place of the port, filled in at args[1] once it is chosen.
    QStringList args{qEnvironmentVariable("QUILLO_SOURCE_DIR") +
                         QStringLiteral("/tests/sharing/mail_smtp_peer.py"),
                     QString(), FLog, User, Password};
    if (Mode != Tls::None) {
        // Leaves FProcess null and FReady false; the destructor allows for that.
        if (!makeCertificates(dir, Mode)) return;
        FCert = dir + QStringLiteral("/ca.pem");
        args << dir + QStringLiteral("/cert.pem") << dir + QStringLiteral("/key.pem");
    }
    args << Extra;
    // The port is taken as late as possible; a clash with another test shows as not ready.
    FPort = FreePort();
    args[1] = QString::number(FPort);
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess->start(QStringLiteral("/usr/bin/python3"), args);
    const QDeadlineTimer deadline(20000);
    // Ends on READY, after 20 seconds, or as soon as the process stops.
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
    // Waits in both cases, so the QProcess is not destroyed while its process runs.
    if (!FProcess->waitForFinished(5000)) {
        FProcess->kill();
        FProcess->waitForFinished(5000);
    }
}

QList<QJsonObject> SmtpPeer::Events(const QString& Kind) const {
    QList<QJsonObject> events;
    QFile file(FLog);
    if (!file.open(QIODevice::ReadOnly)) return events;
    // The log is read afresh on each call, in the order written. An empty or incomplete line
    // parses to an empty object and matches no named kind.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(QStringLiteral("event")).toString() == Kind) events << event;
    }
    return events;
}

} // namespace quillo::test
