// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/screen_capture.h"

#include "base/exception.h"
#include "capture/screen_portal.h"
#include "capture/screen_reader.h"

#include <QCoreApplication>
#include <QGuiApplication>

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

QImage CaptureDesktop() {
    if (IsWaylandSession()) {
        QString error;
        if (!TScreenPortal::IsAvailable()) throw Exception(noScreenText());
        QImage picture = TScreenPortal::Screenshot(&error);
        if (picture.isNull()) throw Exception(error);
        return picture;
    }
    TScreenReader reader;
    if (!reader.IsConnected()) throw Exception(noScreenText());
    QImage picture = reader.Grab(reader.DesktopRect());
    if (picture.isNull()) throw Exception(reader.LastError());
    return picture;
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
