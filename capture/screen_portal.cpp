// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/screen_portal.h"

#include "capture/capture_log.h"
#include "capture/screen_portal_request.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace quillo {

namespace {
// Gets one picture of the whole screen from the desktop portal over D-Bus. StartScreenshot creates
// a request object as a child of the caller's Context, subscribes it to the portal's answer and
// only then sends the call. The answer, a timer or an error reply to the call can end the request,
// and all of them go through Finish, which lets only the first one reach the callback. IsAvailable
// is a separate, blocking probe that StartScreenshot does not run itself.
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

QString failure(const QString& reason) {
    return QCoreApplication::translate(
               "Capture", "The desktop did not hand over a picture of the screen (%1).")
        .arg(reason);
}
} // namespace

bool TScreenPortal::IsAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(PortalService);
    // A failed query and a name without an owner both count as no portal.
    if (!registered.isValid() || !registered.value()) return false;
    // The portal service exists on most desktops; ask whether it has the Screenshot interface.
    QDBusMessage get = QDBusMessage::createMethodCall(
        PortalService, PortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    // Only the kind of reply matters: without the interface the read gives an error, and the
    // version number itself is not looked at.
    get << ScreenshotInterface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

TScreenPortalRequest::TScreenPortalRequest(QObject* Parent, QString Path, TDone Done)
    : QObject(Parent), RequestPath(std::move(Path)), FDone(std::move(Done)) {}

TScreenPortalRequest::~TScreenPortalRequest() {
    // An empty path marks a request made without a bus, which has no subscription to undo.
    if (RequestPath.isEmpty()) return;
    QDBusConnection::sessionBus().disconnect(PortalService, RequestPath, RequestInterface,
                                             QStringLiteral("Response"), this,
                                             SLOT(OnResponse(uint, QVariantMap)));
}

void TScreenPortalRequest::Finish(const QImage& Picture, const QString& Error) {
    // FDone is empty once an outcome was delivered, so a timer or signal that fires before the
    // deferred deletion does nothing.
    if (!FDone) return;
    // Moved to a local first: a nested Finish finds FDone empty, and the callable outlives this
    // object if the callback deletes Context, the parent.
    const TDone done = std::exchange(FDone, {});
    deleteLater();
    done(Picture, Error);
}

namespace {

// The picture the portal's answer names, or the reason there is none.
std::pair<QImage, QString> answeredPicture(uint response, const QVariantMap& results) {
    if (response != 0)
        return {{},
                failure(response == 1 ? QStringLiteral("cancelled") : QStringLiteral("refused"))};
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    // An answer without a uri ends here too: the missing value becomes an empty URL, which is not
    // a local file.
    if (!uri.isLocalFile()) return {{}, failure(QCoreApplication::translate("Capture", "no file"))};
    // The file belongs to the desktop (it may keep screenshots in the user's pictures folder),
    // so it is read and left where it is.
    QImageReader reader(uri.toLocalFile());
    // Must be set before read(), which then applies the orientation stored in the file.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return {{}, failure(reader.errorString())};
    return {image, QString()};
}

} // namespace

void TScreenPortal::StartScreenshot(QObject* Context, TDone Done, int TimeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        auto* request = new TScreenPortalRequest(Context, QString(), std::move(Done));
        // Queued although the failure is already known, so that Done never runs before
        // StartScreenshot returns. With the request as receiver, the call is dropped if Context
        // deletes it first.
        QMetaObject::invokeMethod(
            request,
            [request] {
                request->Finish({},
                                failure(QCoreApplication::translate("Capture", "no session bus")));
            },
            Qt::QueuedConnection);
        return;
    }
    // The request object's path is known in advance from our bus name and a token, so the
    // Response signal is subscribed before the call and cannot be missed.
    const QString token = QStringLiteral("quillo%1").arg(QRandomGenerator::global()->generate());
    // Object path elements cannot hold colons or dots: a bus name ":1.42" becomes "1_42", and the
    // path ends in "1_42/" plus the token.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    auto* request = new TScreenPortalRequest(
        Context, QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token),
        std::move(Done));
    // The slot is matched by its signature text at run time, so renaming OnResponse or changing
    // its parameters still compiles but loses the answer.
    bus.connect(PortalService, request->RequestPath, RequestInterface, QStringLiteral("Response"),
                request, SLOT(OnResponse(uint, QVariantMap)));
    QObject::connect(request, &TScreenPortalRequest::Answered, request,
                     [request](uint response, const QVariantMap& results) {
                         const auto [picture, error] = answeredPicture(response, results);
                         request->Finish(picture, error);
                     });
    QTimer::singleShot(TimeoutMs, request, [request] {
        request->Finish({}, failure(QCoreApplication::translate("Capture", "no answer")));
    });

    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, ScreenshotInterface, QStringLiteral("Screenshot"));
    // handle_token must be the same token as in the subscribed path, or the portal answers on
    // another object.
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false},
                        {QStringLiteral("modal"), true}};
    // The 10 seconds cover only the reply to the call itself; the wait for the picture is bounded
    // by TimeoutMs. As a child of the request, the watcher goes with it.
    auto* reply = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000), request);
    QObject::connect(reply, &QDBusPendingCallWatcher::finished, request,
                     [request](QDBusPendingCallWatcher* watcher) {
                         watcher->deleteLater();
                         if (!watcher->isError()) return; // the answer comes as Response
                         const QDBusError error = watcher->error();
                         qCWarning(lcCapture)
                             << "portal Screenshot:" << error.name() << error.message();
                         request->Finish({}, failure(error.message().isEmpty() ? error.name()
                                                                               : error.message()));
                     });
}

} // namespace quillo
