/*
 * Draws a page by asking the caller for each cell's picture, and turns an already read picture
 * into one placed on the device.
 */
#include "capture/page_painter.h"

#include <QPainter>

namespace quillo {

void DrawPage(QPainter& Painter, const TPrintLayout& Layout, int Page, int LayoutPpiX,
              int LayoutPpiY, const TPageMapping& Mapping, const TPictureFor& PictureFor) {
    for (const TPrintCell& cell : Layout.Cells(Page, LayoutPpiX, LayoutPpiY))
        DrawPlacedPicture(Painter, PictureFor(cell), Mapping.Printable);
}

TPlacedPicture PlacePicture(const TPrintCell& Cell, const TPageMapping& Mapping,
                            const QImage& Picture, QSize FullSize) {
    TPlacedPicture placed;
    // FullSize, not the size of Picture, decides the place, so a reduced copy covers the same
    // rectangle.
    const QRect place = Cell.Place(FullSize);
    if (Picture.isNull() || place.isEmpty()) return placed;
    placed.Image = Picture;
    placed.Target = Mapping.Map(QRectF(place));
    return placed;
}

} // namespace quillo
