// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/screen_portal.h"

#include "capture/capture_log.h"
#include "capture/screen_portal_request.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEventLoop>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

namespace quillo {

namespace {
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
    if (!registered.isValid() || !registered.value()) return false;
    // The portal service exists on most desktops; ask whether it has the Screenshot interface.
    QDBusMessage get = QDBusMessage::createMethodCall(
        PortalService, PortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << ScreenshotInterface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QImage TScreenPortal::Screenshot(QString* Error, int TimeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (Error) *Error = failure(QCoreApplication::translate("Capture", "no session bus"));
        return {};
    }
    // The request object's path is known in advance from our bus name and a token, so the
    // Response signal is subscribed before the call and cannot be missed.
    const QString token = QStringLiteral("quillo%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);

    TScreenPortalRequest request;
    bus.connect(PortalService, requestPath, RequestInterface, QStringLiteral("Response"), &request,
                SLOT(OnResponse(uint, QVariantMap)));
    const auto unsubscribe = [&] {
        bus.disconnect(PortalService, requestPath, RequestInterface, QStringLiteral("Response"),
                       &request, SLOT(OnResponse(uint, QVariantMap)));
    };

    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, ScreenshotInterface, QStringLiteral("Screenshot"));
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false},
                        {QStringLiteral("modal"), true}};
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        unsubscribe();
        qCWarning(lcCapture) << "portal Screenshot:" << reply.errorName() << reply.errorMessage();
        if (Error)
            *Error =
                failure(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
        return {};
    }

    if (!request.Answered) {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&request, &TScreenPortalRequest::Finished, &loop, &QEventLoop::quit);
        timeout.start(TimeoutMs);
        loop.exec();
    }
    unsubscribe();
    if (!request.Answered) {
        if (Error) *Error = failure(QCoreApplication::translate("Capture", "no answer"));
        return {};
    }
    if (request.Response != 0) {
        if (Error)
            *Error = failure(request.Response == 1 ? QStringLiteral("cancelled")
                                                   : QStringLiteral("refused"));
        return {};
    }
    const QUrl uri(request.Results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile()) {
        if (Error) *Error = failure(QCoreApplication::translate("Capture", "no file"));
        return {};
    }
    // The file belongs to the desktop (it may keep screenshots in the user's pictures folder),
    // so it is read and left where it is.
    QImageReader reader(uri.toLocalFile());
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() && Error) *Error = failure(reader.errorString());
    return image;
}

} // namespace quillo
