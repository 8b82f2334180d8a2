#include "platform/single_instance.h"

#include "platform/platform_log.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace quillo {

namespace {
const QByteArray kActivate = "activate\n";
const QByteArray kClose = "close\n";
const QByteArray kAnswer = "ok\n";
const QByteArray kView = "view ";
// The longest request line: "view " and a path.
constexpr qint64 kMaxRequest = 8192;
constexpr qsizetype kMaxSocketPath = 100; // sun_path holds 108 bytes
} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), FName(std::move(name)) {}

SingleInstance::~SingleInstance() {
    if (FServer) FServer->close();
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

bool SingleInstance::TellRunningView(const QString& FileName, int timeoutMs) {
    const QByteArray line = kView + FileName.toUtf8() + '\n';
    if (FileName.contains(QLatin1Char('\n')) || line.size() > kMaxRequest) return false;
    return send(line, timeoutMs);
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

bool SingleInstance::Listen() {
    if (FServer) return true;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(FName)) {
        // A socket file left by an instance that did not end normally: nobody answered on it.
        QLocalServer::removeServer(FName);
        if (!server->listen(FName)) {
            qCWarning(lcPlatform) << "Cannot listen for other instances on" << FName << ":"
                                  << server->errorString();
            delete server;
            return false;
        }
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
    if (line.startsWith(kView) && line.endsWith('\n') && line.size() > kView.size() + 1) {
        // Answered first: the viewer opens modally and the asking process must not wait for it.
        socket->write(kAnswer);
        socket->flush();
        socket->disconnectFromServer();
        const QString file = QString::fromUtf8(line.mid(kView.size(), line.size() - kView.size() - 1));
        if (OnView) OnView(file);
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
