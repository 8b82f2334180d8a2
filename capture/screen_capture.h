// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Taking pictures of the screen, shared by the capture window and the command line.
// Throws quillo::Exception with a message for the user when the screen cannot be read at all.
// Thread: UI thread (or the command line's main thread). CaptureDesktop on a Wayland desktop runs
// an event loop until the portal answers: for the command line only, which runs no other.
#include "capture/screen_window.h"

#include <QImage>
#include <QString>
#include <functional>

class QObject;

namespace quillo {

enum class TScreenAccess {
    saX11,    // an X display: whole desktop and single windows
    saPortal, // a Wayland desktop with the Screenshot portal: whole screen only
    saNone,   // neither
};

// A Wayland session: programs there cannot read other windows, even through XWayland.
bool IsWaylandSession();
// What this session allows; Why (when given) explains saNone and the missing window capture.
TScreenAccess ScreenAccess(QString* Why = nullptr);

// The whole desktop, all monitors. Blocks until a desktop portal has answered: for the command
// line, which has no window to keep painted.
QImage CaptureDesktop();
// CaptureDesktop for a window: returns at once. Done gets the picture, or a null one and the
// message (empty for a failure that says nothing), on this thread from its event loop, never
// before this returns, and not at all when Context has gone first.
void StartCaptureDesktop(QObject* Context,
                         std::function<void(const QImage& Picture, const QString& Error)> Done);
// The window in front (see TScreenReader::ForegroundWindow); ExcludeId never counts. Returns
// an invalid window when there is none; Picture gets the screen's pixels of its frame
// rectangle (null when the rectangle is empty).
TScreenWindow CaptureForegroundWindow(quint32 ExcludeId, QImage* Picture);
// The window a window capture would take now, or an invalid one (X11 only).
TScreenWindow FindForegroundWindow(quint32 ExcludeId);

} // namespace quillo
