// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/page_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace quillo {

// Draws a page cell by cell: the caller supplies each placed picture, and the caption follows
// beneath it. PlacePicture makes such a picture from an image already read. Pictures placed there
// and caption bands go through the same mapping, so they keep their relative position at any
// resolution.
void DrawPage(QPainter& Painter, const TPrintLayout& Layout, int Page, int LayoutPpiX,
              int LayoutPpiY, const TPageMapping& Mapping, const TPictureFor& PictureFor) {
    for (const TPrintCell& cell : Layout.Cells(Page, LayoutPpiX, LayoutPpiY)) {
        DrawPlacedPicture(Painter, PictureFor(cell), Mapping.Printable);
        if (!cell.Caption.isEmpty()) DrawCaption(Painter, cell, Mapping);
    }
}

void DrawCaption(QPainter& Painter, const TPrintCell& Cell, const TPageMapping& Mapping) {
    const QRectF band = Mapping.Map(QRectF(Cell.CaptionRect()));
    // Empty with one picture per page, which has no caption band.
    if (band.isEmpty()) return;
    Painter.save();
    Painter.setClipRect(Mapping.Printable, Qt::IntersectClip);
    QFont font = Painter.font();
    // About 8 points at the layout's resolution, grown with the page onto the device.
    font.setPixelSize(std::max(1, int(band.height() * 0.55)));
    Painter.setFont(font);
    Painter.setPen(Qt::black);
    // Measured for the painter's own device, so that the text is cut at the width it really takes
    // there.
    const QString text = QFontMetricsF(font, Painter.device())
                             .elidedText(Cell.Caption, Qt::ElideRight, band.width());
    Painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    Painter.restore();
}

TPlacedPicture PlacePicture(const TPrintCell& Cell, const TPageMapping& Mapping,
                            const QImage& Picture, QSize FullSize) {
    TPlacedPicture placed;
    // Uses the full size, since Picture may have been read at a smaller scale.
    const QRect place = Cell.Place(Cell.Shown(FullSize));
    if (Picture.isNull() || place.isEmpty()) return placed;
    // Decided from FullSize too, so that the turn agrees with the place computed above.
    placed.Image = Cell.Turns(FullSize) ? Picture.transformed(QTransform().rotate(90)) : Picture;
    placed.Target = Mapping.Map(QRectF(place));
    return placed;
}

} // namespace quillo
