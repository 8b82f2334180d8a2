// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grip_splitter_handle.h"

#include <QPainter>

namespace quillo {

// Paints a flat splitter handle with three grip dots level with the middle of another widget.
// SetGripSource stores that widget and asks for a repaint; paintEvent works out its position anew
// each time.
TGripSplitterHandle::TGripSplitterHandle(Qt::Orientation Orientation, QSplitter* Parent)
    : QSplitterHandle(Orientation, Parent) {}

void TGripSplitterHandle::SetGripSource(QWidget* Source) {
    FGripSource = Source;
    update();
}

void TGripSplitterHandle::DrawDot(QPainter& Painter, int X, int Y) {
    const struct {
        int dx, dy;
        QRgb colour;
    } pixels[] = {
        {-1, -1, qRgb(0xAA, 0xAA, 0xA2)}, {-1, 0, qRgb(0x92, 0x92, 0x8A)},
        {0, -1, qRgb(0x92, 0x92, 0x8A)},  {0, 0, qRgb(0x81, 0x82, 0x82)},
        {1, -1, qRgb(0xDF, 0xE5, 0xDB)},  {-1, 1, qRgb(0xDF, 0xE5, 0xDB)},
        {1, 0, qRgb(0xD2, 0xD7, 0xD0)},   {0, 1, qRgb(0xD2, 0xD7, 0xD0)},
        {1, 1, qRgb(0xEF, 0xF9, 0xF1)},
    };
    for (const auto& p : pixels) {
        Painter.setPen(QColor(p.colour));
        Painter.drawPoint(X + p.dx, Y + p.dy);
    }
}

void TGripSplitterHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!FGripSource || !FGripSource->isVisible()) return;
    const int x = width() / 2;
    // Both heights are taken in window coordinates, then subtracted. A source 200 high at y 60 has
    // its middle at 160; with the handle at 40, y is 120 and the dots stand at 115, 120 and 125.
    const int y = FGripSource->mapTo(window(), QPoint(0, FGripSource->height() / 2)).y() -
                  mapTo(window(), QPoint(0, 0)).y();
    for (int dy : {-5, 0, 5})
        DrawDot(p, x, y + dy);
}

} // namespace quillo
