// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/screen_capture.h"

#include "base/exception.h"
#include "capture/screen_portal.h"
#include "capture/screen_reader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <utility>

namespace quillo {

namespace {
QString noScreenText() {
    return QCoreApplication::translate(
        "Capture",
        "The screen cannot be read: there is no X display and no desktop portal for screenshots.");
}
QString waylandWindowsText() {
    return QCoreApplication::translate(
        "Capture",
        "This desktop does not let programs read other windows; only the whole screen can be "
        "captured.");
}
} // namespace

bool IsWaylandSession() {
    // quillo-cli runs a QCoreApplication: only a QGuiApplication has a platform to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

TScreenAccess ScreenAccess(QString* Why) {
    if (IsWaylandSession()) {
        if (TScreenPortal::IsAvailable()) {
            if (Why) *Why = waylandWindowsText();
            return TScreenAccess::saPortal;
        }
    } else if (TScreenReader().IsConnected()) {
        return TScreenAccess::saX11;
    }
    if (Why) *Why = noScreenText();
    return TScreenAccess::saNone;
}

namespace {
QImage grabDesktop() {
    TScreenReader reader;
    if (!reader.IsConnected()) throw Exception(noScreenText());
    QImage picture = reader.Grab(reader.DesktopRect());
    if (picture.isNull()) throw Exception(reader.LastError());
    return picture;
}

// The portal answers through the event loop of the thread that asked. The command line's main
// thread runs none of its own, so this one is its only loop, not a nested one; the program's
// windows take the picture with StartCaptureDesktop.
QImage portalScreenshot() {
    QImage picture;
    QString error;
    QEventLoop loop;
    QObject owner; // ends the request with this call
    TScreenPortal::StartScreenshot(&owner, [&](const QImage& p, const QString& e) {
        picture = p;
        error = e;
        loop.quit();
    });
    loop.exec();
    if (picture.isNull()) throw Exception(error);
    return picture;
}
} // namespace

QImage CaptureDesktop() {
    if (IsWaylandSession()) {
        if (!TScreenPortal::IsAvailable()) throw Exception(noScreenText());
        return portalScreenshot();
    }
    return grabDesktop();
}

void StartCaptureDesktop(QObject* Context,
                         std::function<void(const QImage& Picture, const QString& Error)> Done) {
    if (IsWaylandSession() && TScreenPortal::IsAvailable())
        return TScreenPortal::StartScreenshot(Context, std::move(Done));
    // The X display answers at once; the outcome still comes from the event loop, as the
    // portal's does.
    QImage picture;
    QString error;
    try {
        if (IsWaylandSession()) throw Exception(noScreenText());
        picture = grabDesktop();
    } catch (const Exception& e) {
        error = e.message();
    }
    QMetaObject::invokeMethod(
        Context, [Done = std::move(Done), picture, error] { Done(picture, error); },
        Qt::QueuedConnection);
}

TScreenWindow FindForegroundWindow(quint32 ExcludeId) {
    if (IsWaylandSession()) return {};
    TScreenReader reader;
    return reader.IsConnected() ? reader.ForegroundWindow(ExcludeId) : TScreenWindow{};
}

TScreenWindow CaptureForegroundWindow(quint32 ExcludeId, QImage* Picture) {
    if (IsWaylandSession()) throw Exception(waylandWindowsText());
    TScreenReader reader;
    if (!reader.IsConnected()) throw Exception(noScreenText());
    const TScreenWindow target = reader.ForegroundWindow(ExcludeId);
    if (target.IsValid() && Picture) {
        *Picture = reader.Grab(target.Frame);
        if (Picture->isNull() && !reader.LastError().isEmpty()) throw Exception(reader.LastError());
    }
    return target;
}

} // namespace quillo
