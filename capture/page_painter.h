// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws one page of a print layout onto any painter (a preview picture, a printer, a PDF): the
// cells of the page in row order, each picture placed by the layout rules and mapped onto the
// device. The caller provides the pictures, so the preview draws from its cache and the print
// job from pictures read at the device's resolution.
// Thread: the painter's thread; PictureFor runs there too.
#include "capture/page_mapping.h"
#include "capture/print_layout.h"
#include "capture/print_picture.h"

#include <functional>

class QPainter;

namespace quillo {

// The picture of one cell, placed on the device.
using TPictureFor = std::function<TPlacedPicture(const TPrintCell& Cell)>;

// Draws the pictures of Page (a page beyond the files draws nothing). LayoutPpi is the
// resolution the layout was computed at (the screen's). Pictures are cut off at the mapping's
// printable area. The painter's clip and hints are restored afterwards.
void DrawPage(QPainter& Painter, const TPrintLayout& Layout, int Page, int LayoutPpiX,
              int LayoutPpiY, const TPageMapping& Mapping, const TPictureFor& PictureFor);

// Draws Cell's caption centred in the band under its frame, on one line, cut short with an
// ellipsis when it is wider.
void DrawCaption(QPainter& Painter, const TPrintCell& Cell, const TPageMapping& Mapping);

// Places an already read picture (of full size FullSize, held at any scale) in Cell.
TPlacedPicture PlacePicture(const TPrintCell& Cell, const TPageMapping& Mapping,
                            const QImage& Picture, QSize FullSize);

} // namespace quillo
