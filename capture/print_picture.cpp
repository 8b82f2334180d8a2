// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/print_picture.h"

#include "imaging/rgb_image.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

// Device pixels to picture pixels: the device's resolution capped at MaxPpi.
double detailFactor(double DevicePpi, int MaxPpi) {
    // A 1200 dpi device with MaxPpi 600 gives 0.5, a 300 dpi one gives 1.0.
    return DevicePpi > MaxPpi ? MaxPpi / DevicePpi : 1.0;
}

// Rounds up to whole pixels, at least one per side. The small allowance keeps floating-point noise
// from adding a pixel: 300.0000001 stays 300.
QSize pixelsFor(const QSizeF& DeviceSize, const TPageMapping& Mapping, int MaxPpi) {
    return QSize(
        std::max(1, int(std::ceil(DeviceSize.width() * detailFactor(Mapping.DevicePpiX, MaxPpi) -
                                  1e-6))),
        std::max(1, int(std::ceil(DeviceSize.height() * detailFactor(Mapping.DevicePpiY, MaxPpi) -
                                  1e-6))));
}

} // namespace

TPlacedPicture ReadPlacedPicture(const TPrintCell& Cell, const TPageMapping& Mapping, int MaxPpi) {
    TPlacedPicture result;
    try {
        // Decode no larger than the frame the picture can take on the device (a single picture
        // that keeps its own size needs its full size).
        TRGBImage picture;
        QSize full;
        const QSize frame = Cell.ReadBox();
        bool read = false;
        if (frame.isEmpty()) {
            read = picture.LoadFromFile(Cell.FileName);
            full = QSize(picture.Width(), picture.Height());
        } else {
            // Only the size of the mapped frame matters here, so it is mapped from the origin; the
            // real position follows once the full size is known.
            const QSize box = pixelsFor(Mapping.Map(QRectF(QPointF(0, 0), QSizeF(frame))).size(),
                                        Mapping, MaxPpi);
            read = picture.LoadFittedFromFile(Cell.FileName, box.width(), box.height(), &full);
        }
        if (!read) {
            result.Error =
                QCoreApplication::translate("Capture", "cannot read \"%1\"").arg(Cell.FileName);
            return result;
        }
        // Decided by the file's full size, not the decoded one. Pixels and size are turned
        // together, so that Place sees the shape that is printed.
        if (Cell.Turns(full)) {
            picture.RotateClockwise();
            full.transpose();
        }
        const QRect place = Cell.Place(full);
        // Nothing to show is not a read error: the result has neither picture nor error text.
        if (place.isEmpty()) return result;
        const QRectF target = Mapping.Map(QRectF(place));
        const QRectF visible = target.intersected(Mapping.Printable);
        if (visible.isEmpty()) return result;

        // Never more pixels than the device shows (or MaxPpi allows); a smaller picture keeps
        // its pixels and the device stretches it.
        const QSize wanted = pixelsFor(target.size(), Mapping, MaxPpi);
        if (picture.Width() > wanted.width() || picture.Height() > wanted.height()) {
            // Each side is limited on its own, so a side that is already small enough is not
            // enlarged.
            if (!picture.Resize(std::min(picture.Width(), wanted.width()),
                                std::min(picture.Height(), wanted.height()))) {
                result.Error = QCoreApplication::translate("Capture", "cannot resize \"%1\"")
                                   .arg(Cell.FileName);
                return result;
            }
        }

        // Keep only the picture pixels that reach the printable area, on whole pixels.
        const double kx = picture.Width() / target.width(), ky = picture.Height() / target.height();
        // Cut edges are rounded outwards so no visible part is lost. With kx 0.5 and the printable
        // area starting 101 units into the target, 50.5 becomes pixel 50.
        const int x0 = std::max(0, int(std::floor((visible.left() - target.left()) * kx + 1e-6)));
        const int y0 = std::max(0, int(std::floor((visible.top() - target.top()) * ky + 1e-6)));
        const int x1 = std::min(picture.Width(),
                                int(std::ceil((visible.right() - target.left()) * kx - 1e-6)));
        const int y1 = std::min(picture.Height(),
                                int(std::ceil((visible.bottom() - target.top()) * ky - 1e-6)));
        if (x1 <= x0 || y1 <= y0) return result;
        QImage whole = picture.ToQImage();
        picture.Clear();
        if (x0 > 0 || y0 > 0 || x1 < whole.width() || y1 < whole.height())
            whole = whole.copy(x0, y0, x1 - x0, y1 - y0);
        result.Image = whole.convertToFormat(QImage::Format_RGB32);
        // Computed back from the whole pixels kept, not from the visible rectangle, so the scale
        // stays exact. Pixel 50 at kx 0.5 lies at unit 100, slightly outside the printable area;
        // the clip when drawing takes off the rest.
        result.Target =
            QRectF(target.left() + x0 / kx, target.top() + y0 / ky, (x1 - x0) / kx, (y1 - y0) / ky);
        // QImage reports a failed allocation with a null image rather than an exception, so the
        // handler below would not notice it.
        if (result.Image.isNull())
            result.Error = QCoreApplication::translate("Capture", "out of memory");
    } catch (const std::bad_alloc&) {
        // Drops whatever was filled in before the exception, leaving only the error.
        result = TPlacedPicture();
        result.Error = QCoreApplication::translate("Capture", "out of memory");
    }
    return result;
}

void DrawPlacedPicture(QPainter& Painter, const TPlacedPicture& Picture, const QRectF& Clip) {
    if (!Picture.Ok()) return;
    Painter.save();
    // Narrows a clip the caller has already set instead of replacing it; save and restore keep
    // this change and the hint local.
    Painter.setClipRect(Clip, Qt::IntersectClip);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Painter.drawImage(Picture.Target, Picture.Image);
    Painter.restore();
}

} // namespace quillo
