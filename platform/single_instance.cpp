// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include "platform/platform_log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillo {

namespace {
const QByteArray kActivate = "activate\n";
const QByteArray kClose = "close\n";
const QByteArray kAnswer = "ok\n";
const QByteArray kView = "view ";
const QByteArray kImport = "import ";

// The names of a "view" or "import" line; empty when Line is not one of Verb.
QStringList namesOf(const QByteArray& Line, const QByteArray& Verb) {
    QStringList names;
    if (!Line.startsWith(Verb) || !Line.endsWith('\n') || Line.size() <= Verb.size() + 1)
        return names;
    for (const QByteArray& name : Line.mid(Verb.size(), Line.size() - Verb.size() - 1).split('\0'))
        if (!name.isEmpty()) names << QString::fromUtf8(name);
    return names;
}
// The longest request line: "view " and a path.
constexpr qint64 kMaxRequest = 8192;
constexpr qsizetype kMaxSocketPath = 100; // sun_path holds 108 bytes
} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), FName(std::move(name)) {}

SingleInstance::~SingleInstance() {
    // The socket goes first: a start that then finds the lock free listens on a fresh name.
    if (FServer) FServer->close();
    if (FLockFile >= 0) ::close(FLockFile); // frees the lock
}

QString SingleInstance::DefaultName(const QString& InstanceName) {
    QString base = InstanceName;
    base.remove(QLatin1Char(' '));
    base += QStringLiteral("-%1").arg(::getuid());
    // The user's runtime folder is private to the user and the same for every start of the
    // session; a bare name lands in the temporary folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString inRuntime = runtime + QLatin1Char('/') + base;
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() &&
        inRuntime.toUtf8().size() < kMaxSocketPath)
        return inRuntime;
    return base;
}

bool SingleInstance::TellRunning(Request request, int timeoutMs) {
    return send(request == Request::Activate ? kActivate : kClose, timeoutMs);
}

bool SingleInstance::TellRunningView(const QStringList& FileNames, int timeoutMs) {
    return sendNames(kView, FileNames, timeoutMs);
}

bool SingleInstance::TellRunningImport(const QString& FileName, int timeoutMs) {
    return sendNames(kImport, {FileName}, timeoutMs);
}

bool SingleInstance::sendNames(const QByteArray& Verb, const QStringList& FileNames,
                               int timeoutMs) {
    QByteArray line = Verb;
    for (const QString& file : FileNames) {
        if (file.isEmpty() || file.contains(QLatin1Char('\n')) || file.contains(QChar(0)))
            return false;
        const QByteArray name = file.toUtf8();
        // The files that fit in one request travel; the first always does or none.
        if (line.size() + name.size() + 2 > kMaxRequest) break;
        if (line.size() > Verb.size()) line += '\0';
        line += name;
    }
    if (line.size() == Verb.size()) return false;
    return send(line + '\n', timeoutMs);
}

bool SingleInstance::send(const QByteArray& line, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(qMin(timeoutMs, 1000))) return false;
    socket.write(line);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // Waiting for the answer makes "close" synchronous: the running instance has acted on it.
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return true;
}

SingleInstance::Claim SingleInstance::ClaimOrHandOver(const std::function<bool()>& HandOver,
                                                      int TimeoutMs) {
    const QDeadlineTimer deadline(TimeoutMs);
    for (;;) {
        if (Listen()) return Claim::Running;
        if (FAlone) return Claim::Alone;
        // The lock is held: that process runs, or is about to listen, or is ending.
        if (HandOver && HandOver()) return Claim::HandedOver;
        if (deadline.hasExpired()) return Claim::HandedOver; // one instance, even a stuck one
        QThread::msleep(50);
    }
}

SingleInstance::TLockResult SingleInstance::tryLock() {
    if (FLockFile >= 0) return TLockResult::Taken;
    // A bare socket name lives in the temporary folder; so does its lock.
    const QString lockName =
        (QFileInfo(FName).isAbsolute() ? FName : QDir::tempPath() + QLatin1Char('/') + FName) +
        QStringLiteral(".lock");
    const int fd = ::open(QFile::encodeName(lockName).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        FAlone = true;
        return TLockResult::NoLockFile;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return TLockResult::HeldElsewhere;
        FAlone = true;
        return TLockResult::NoLockFile;
    }
    FLockFile = fd;
    return TLockResult::Taken;
}

bool SingleInstance::Listen() {
    if (FServer) return true;
    if (tryLock() != TLockResult::Taken) return false;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, a socket file of this name can only be one left by an instance that
    // died: nobody else ever removes or binds it.
    QLocalServer::removeServer(FName);
    if (!server->listen(FName)) {
        qCWarning(lcPlatform) << "Cannot listen for other instances on" << FName << ":"
                              << server->errorString();
        delete server;
        FAlone = true; // keeps the lock: a second start must still not run beside this one
        return false;
    }
    FServer = server;
    connect(FServer, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::IsListening() const {
    return FServer && FServer->isListening();
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        if (socket->bytesAvailable() > 0) readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequest) socket->abort(); // not one of ours
        return;
    }
    const QByteArray line = socket->readLine(kMaxRequest + 1);
    const QStringList view = namesOf(line, kView);
    const QStringList imported = namesOf(line, kImport);
    if (!view.isEmpty() || imported.size() == 1) {
        // Answered first: the viewer and the import ask the user modally, and the asking
        // process must not wait for that.
        socket->write(kAnswer);
        socket->flush();
        socket->disconnectFromServer();
        if (!view.isEmpty() && OnView) OnView(view);
        if (imported.size() == 1 && OnImport) OnImport(imported.first());
        return;
    }
    if (line == kActivate) {
        if (OnActivate) OnActivate();
    } else if (line == kClose) {
        if (OnClose) OnClose();
    } else {
        socket->abort();
        return;
    }
    socket->write(kAnswer);
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace quillo
