#pragma once
// The single-instance rule between processes of one user: the running instance listens on a
// local socket; a starting one asks it to come to the front or to close. The socket lives in
// the user's runtime folder (else the temporary folder), mode 0600, under a name that holds the
// user id, so users never see each other's instance; a socket file left by a crashed instance
// is replaced.
//
// Protocol: one line per connection, "activate\n", "close\n" or "view <path>\n" (UTF-8, a path
// without line breaks); the running instance answers "ok\n" after acting on it (for "close",
// after its main window was asked to close; for "view", once the viewer is about to open).
// Thread: the owner's thread (the UI thread); the handlers run from its event loop.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace quillo {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Request { Activate, Close };

    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // InstanceName (the maker and program names) without spaces, then the user id; a path in
    // XDG_RUNTIME_DIR.
    static QString DefaultName(const QString& InstanceName);
    const QString& Name() const { return FName; }

    // Delivers the request to a running instance. True when one answered within the time
    // (the existence test); false when none runs.
    bool TellRunning(Request request, int timeoutMs);
    // Asks a running instance to show the picture FileName in its viewer; false when none runs
    // (or the name cannot travel: it holds a line break).
    bool TellRunningView(const QString& FileName, int timeoutMs);

    // Becomes the running instance. False when the socket cannot be made (start-up goes on
    // without the rule).
    bool Listen();
    bool IsListening() const;

    // Run on the owner's thread when another instance asks.
    std::function<void()> OnActivate;
    std::function<void()> OnClose;
    std::function<void(const QString& FileName)> OnView;

private:
    void acceptConnections();
    void readRequest(QLocalSocket* socket);
    bool send(const QByteArray& line, int timeoutMs);

    QString FName;
    QLocalServer* FServer = nullptr;
};

} // namespace quillo
