// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop portal's Screenshot call (org.freedesktop.portal.Screenshot on the session bus),
// the way to read the screen on Wayland desktops, where programs may not read it themselves.
// The portal may ask the user first, so the answer comes later, through the event loop of the
// thread that asked: StartScreenshot returns at once and nothing here waits.
// Thread: a thread whose event loop runs (the UI thread, or a job that runs a loop of its own).
#include <QImage>
#include <QString>
#include <functional>

class QObject;

namespace quillo {

class TScreenPortal {
public:
    using TDone = std::function<void(const QImage& Picture, const QString& Error)>;

    // True when a portal with the Screenshot interface answers on the session bus.
    static bool IsAvailable();
    // Asks for the whole screen. Done is called once on this thread, never before this returns:
    // with the picture, or with a null image and Error set when the portal refused, failed, was
    // cancelled or did not answer within TimeoutMs; not at all when Context (which must live on
    // this thread) has gone first.
    static void StartScreenshot(QObject* Context, TDone Done, int TimeoutMs = 120000);
};

} // namespace quillo
