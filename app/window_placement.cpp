// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

namespace quillo {

// Finds the main window, and positions or raises a window for its caller.
QWidget* VisibleMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

void CentreOn(QWidget* Window, QWidget* Over) {
    QRect area;
    // A hidden Over counts as none. With no screen either, area stays invalid and the window is
    // not moved.
    if (Over && Over->isVisible())
        area = Over->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // A 400x300 window on a 1920x1080 area at 0,0 has centre 959,539 and goes to 759,389.
    if (area.isValid())
        Window->move(area.center() - QPoint(Window->width() / 2, Window->height() / 2));
}

void CentreOnScreen(QWidget* Window) {
    CentreOn(Window, nullptr);
}

void BringToFront(QWidget* Window) {
    Window->raise();
    Window->activateWindow();
}

} // namespace quillo
