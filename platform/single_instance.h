// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-instance rule between processes of one user: the running instance holds a lock
// (flock on a file beside the socket, for its whole life) and listens on a local socket; a
// starting one asks it to come to the front, to show a picture or to close. Taking the lock is
// the one atomic step that decides who runs, so starts within milliseconds of each other still
// leave exactly one instance; only the lock holder touches the socket name, and the kernel
// frees the lock of a process that died, whose socket file the next holder replaces. The
// socket lives in the user's runtime folder (else the temporary folder), mode 0600, under a
// name that holds the user id, so users never see each other's instance.
//
// Protocol: one line per connection, "activate\n", "close\n", "view <paths>\n" (UTF-8 paths
// without line breaks, separated by NUL bytes) or "import <path>\n" (an album archive); the
// running instance answers "ok\n" after acting on it (for "close", after its main window was
// asked to close; for "view" and "import", before the viewer or the import starts, as both may
// ask the user). Thread: the owner's thread (the UI thread); the handlers run from its event loop.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace quillo {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Request { Activate, Close };
    enum class Claim {
        Running,    // this process holds the lock and listens
        HandedOver, // another instance holds the lock and took the request (or never listened
                    // in time): end this start
        Alone,      // no lock file or no socket: run without the rule
    };

    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // InstanceName (the maker and program names) without spaces, then the user id; a path in
    // XDG_RUNTIME_DIR.
    static QString DefaultName(const QString& InstanceName);
    const QString& Name() const { return FName; }

    // Delivers the request to a running instance. True when one answered within the time
    // (the existence test); false when none runs.
    bool TellRunning(Request request, int timeoutMs);
    // Asks a running instance to show the pictures FileNames in its viewer (the first, with the
    // others as its list); false when none runs, or a name cannot travel (it is empty or holds
    // a line break or a NUL). Files beyond the request's size limit are left out.
    bool TellRunningView(const QStringList& FileNames, int timeoutMs);
    // Asks a running instance to import the album archive FileName (an absolute path) with its
    // questions shown there; false when none runs or the name cannot travel.
    bool TellRunningImport(const QString& FileName, int timeoutMs);

    // Becomes the running instance, or hands the request over with HandOver (one of the Tell
    // calls) to the instance holding the lock. While that one is still on its way to listening,
    // or ending, the hand-over and the lock are tried again every 50 ms, up to TimeoutMs.
    Claim ClaimOrHandOver(const std::function<bool()>& HandOver, int TimeoutMs);

    // Takes the lock, then listens. False when another process holds the lock, or when the
    // lock file or the socket cannot be made (then IsAlone() tells it).
    bool Listen();
    bool IsAlone() const { return FAlone; }
    bool IsListening() const;

    // Run on the owner's thread when another instance asks.
    std::function<void()> OnActivate;
    std::function<void()> OnClose;
    std::function<void(const QStringList& FileNames)> OnView;
    std::function<void(const QString& FileName)> OnImport;

private:
    void acceptConnections();
    void readRequest(QLocalSocket* socket);
    bool send(const QByteArray& line, int timeoutMs);
    // Sends Verb with the names that fit in one request; false when none does or one cannot
    // travel.
    bool sendNames(const QByteArray& Verb, const QStringList& FileNames, int timeoutMs);

    enum class TLockResult { Taken, HeldElsewhere, NoLockFile };
    // Takes the instance lock for the instance's life; NoLockFile also sets FAlone.
    TLockResult tryLock();

    QString FName;
    QLocalServer* FServer = nullptr;
    int FLockFile = -1; // open (and locked) for the instance's life
    bool FAlone = false;
};

} // namespace quillo
