// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the screen of an X display over a connection of its own (xcb), so the desktop program
// and the command line share it and neither needs a QGuiApplication for it.
//
// - DesktopRect: the whole virtual desktop (all monitors), i.e. the root window.
// - ForegroundWindow: the window the user works in. With a window manager that is
//   _NET_ACTIVE_WINDOW; without one the input focus, else the topmost mapped top-level window.
//   From there it goes up to the topmost viewable owner (WM_TRANSIENT_FOR: a dialog counts as
//   the window it belongs to) and then to the top-level frame below the root.
// - Grab: the screen's pixels inside a rectangle (clipped to the desktop), windows on top
//   included, as a plain copy of the root window.
// Failures give an empty result; LastError() says why.
// Thread: one thread per object (the connection is not shared).
#include "capture/screen_window.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

struct xcb_connection_t;

namespace quillo {

class TScreenReader {
public:
    // Display: an X display name; empty for $DISPLAY.
    explicit TScreenReader(const QByteArray& Display = {});
    ~TScreenReader();
    TScreenReader(const TScreenReader&) = delete;
    TScreenReader& operator=(const TScreenReader&) = delete;

    bool IsConnected() const { return FConnection != nullptr; }
    const QString& LastError() const { return FLastError; }

    QRect DesktopRect() const;
    // ExcludeId: a window (client or frame) that never counts as the target, e.g. the capture
    // window itself; the result is then invalid.
    TScreenWindow ForegroundWindow(quint32 ExcludeId = 0);
    QImage Grab(const QRect& Rect);

private:
    quint32 atom(const char* Name);
    quint32 windowProperty(quint32 Window, quint32 Property);
    QString windowTitle(quint32 Window);
    quint32 parentOf(quint32 Window);
    bool isViewable(quint32 Window);
    quint32 topmostMappedChild();
    QRect frameRect(quint32 Window);

    struct Disconnect {
        void operator()(xcb_connection_t* c) const;
    };
    std::unique_ptr<xcb_connection_t, Disconnect> FConnection;
    quint32 FRoot = 0;
    QRect FDesktop;
    int FRootDepth = 0;
    quint32 FRedMask = 0;
    QString FLastError;
};

} // namespace quillo
