// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a page laid out in layout pixels (the screen's) lands on a drawing device: a device
// point is Origin + layout point x Scale, and nothing is drawn outside Printable. A plain
// value; any thread.
#include <QPointF>
#include <QRectF>

namespace quillo {

struct TPageMapping {
    QPointF Origin;    // device position of the printable area's top-left corner
    double ScaleX = 1; // device pixels per layout pixel
    double ScaleY = 1;
    QRectF Printable;       // the printable area on the device; pictures are cut off at it
    double DevicePpiX = 96; // the device's own resolution, for the picture's sharpness
    double DevicePpiY = 96;

    QRectF Map(const QRectF& LayoutRect) const {
        return QRectF(Origin.x() + LayoutRect.x() * ScaleX, Origin.y() + LayoutRect.y() * ScaleY,
                      LayoutRect.width() * ScaleX, LayoutRect.height() * ScaleY);
    }

    // A device of DevicePpi pixels per inch with the painter's origin at the paper's corner,
    // for a page laid out at LayoutPpi: the printable area starts at the left and top margins
    // (thousandths of an inch) and layout pixels grow by DevicePpi / LayoutPpi.
    static TPageMapping ForDevice(int LayoutPpiX, int LayoutPpiY, int DevicePpiX, int DevicePpiY,
                                  int MarginLeft, int MarginTop, int PrintableWidth,
                                  int PrintableHeight);
    // A picture of Width x Height device pixels showing a page laid out as PrintableWidth x
    // PrintableHeight layout pixels (the preview).
    static TPageMapping Stretched(int PrintableWidth, int PrintableHeight, int Width, int Height);
};

} // namespace quillo
