// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop portal's Screenshot call (org.freedesktop.portal.Screenshot on the session bus),
// the way to read the screen on Wayland desktops, where programs may not read it themselves.
// The portal may ask the user first; Screenshot waits for the answer in a local event loop.
// Thread: a thread with a Qt event dispatcher (the UI thread, or the command line's main).
#include <QImage>
#include <QString>

namespace quillo {

class TScreenPortal {
public:
    // True when a portal with the Screenshot interface answers on the session bus.
    static bool IsAvailable();
    // The whole screen; a null image with Error set when the portal refused, failed, was
    // cancelled or did not answer within TimeoutMs.
    static QImage Screenshot(QString* Error, int TimeoutMs = 120000);
};

} // namespace quillo
