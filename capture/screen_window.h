// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A top-level window as a capture sees it: the X window that holds it on the screen (the window
// manager's frame when there is one), its title and its rectangle in desktop coordinates,
// decorations included.
#include <QRect>
#include <QString>

namespace quillo {

struct TScreenWindow {
    quint32 Id = 0;     // the top-level X window (frame); 0 for none
    quint32 Client = 0; // the application's own window inside the frame (== Id without a WM)
    QString Title;      // at most 259 characters
    QRect Frame;

    bool IsValid() const { return Id != 0; }
};

} // namespace quillo
