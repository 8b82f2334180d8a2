// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/page_mapping.h"

namespace quillo {

// Builds the mapping from layout pixels to a device, either from resolutions and paper margins or
// by stretching the printable area over a whole picture.
TPageMapping TPageMapping::ForDevice(int LayoutPpiX, int LayoutPpiY, int DevicePpiX, int DevicePpiY,
                                     int MarginLeft, int MarginTop, int PrintableWidth,
                                     int PrintableHeight) {
    TPageMapping m;
    // The cast avoids integer division: 600 over 96 is 6.25, not 6. The layout resolution must not
    // be zero.
    m.ScaleX = double(DevicePpiX) / LayoutPpiX;
    m.ScaleY = double(DevicePpiY) / LayoutPpiY;
    // Margins are in thousandths of an inch, so they depend on the device's resolution alone: 250
    // at 600 ppi is 150 pixels.
    m.Origin = QPointF(MarginLeft * DevicePpiX / 1000.0, MarginTop * DevicePpiY / 1000.0);
    m.Printable = QRectF(m.Origin, QSizeF(PrintableWidth * m.ScaleX, PrintableHeight * m.ScaleY));
    m.DevicePpiX = DevicePpiX;
    m.DevicePpiY = DevicePpiY;
    return m;
}

TPageMapping TPageMapping::Stretched(int PrintableWidth, int PrintableHeight, int Width,
                                     int Height) {
    TPageMapping m;
    // A printable area without extent keeps scale 1 instead of dividing by zero.
    m.ScaleX = PrintableWidth > 0 ? double(Width) / PrintableWidth : 1.0;
    m.ScaleY = PrintableHeight > 0 ? double(Height) / PrintableHeight : 1.0;
    m.Printable = QRectF(0, 0, Width, Height);
    return m;
}

} // namespace quillo
