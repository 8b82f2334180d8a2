// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading one cell's picture for a printed page: a plain function over copied-in values, run on
// the decode workers while the page before is being drawn.
#include "capture/page_mapping.h"
#include "capture/print_cell.h"

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace quillo {

// A picture sized for the device and where it goes on it.
struct TPlacedPicture {
    QImage Image;  // Format_RGB32; null when the file could not be read
    QRectF Target; // device rectangle Image is drawn into, already cut to the printable area
    QString Error; // why the file could not be read (for the log)

    bool Ok() const { return !Image.isNull(); }
};

// The finest detail printed: beyond this many dots per inch a photo gains nothing visible on
// paper, while file size and time grow with the square.
inline constexpr int MaxPrintPpi = 600;

// Reads Cell's picture from its file, placed by the layout rules from its full size and mapped
// onto the device. The picture is decoded no larger than it will be printed, at the device's
// resolution up to MaxPpi, never above the file's own pixels (a smaller picture is stretched
// by the device), and only the part inside the printable area is kept. Never throws; any
// thread.
TPlacedPicture ReadPlacedPicture(const TPrintCell& Cell, const TPageMapping& Mapping,
                                 int MaxPpi = MaxPrintPpi);

// Draws a placed picture, cut off at Clip (device coordinates). Nothing for a failed one.
void DrawPlacedPicture(QPainter& Painter, const TPlacedPicture& Picture, const QRectF& Clip);

} // namespace quillo
