// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/thumbnail.h"

#include "imaging/image_codecs.h"
#include "imaging/metadata.h"
#include "imaging/photo_formats.h"
#include "imaging/rgb_image.h"

#include <QCoreApplication>
#include <QPainter>

namespace quillo {

// Turns a picture file into a small upright picture for the lists, and reads a picture's size
// without decoding it. LoadThumbnail leaves loading and shrinking to a TRGBImage local to the call
// and returns failures and exceptions as part of the result. Boxed then centres the picture on
// white.
QImage ThumbnailResult::Boxed(int BoxWidth, int BoxHeight) const {
    if (BoxWidth <= 0 || BoxHeight <= 0) return QImage();
    QImage box(BoxWidth, BoxHeight, QImage::Format_RGB32);
    box.fill(Qt::white);
    if (Ok && !Picture.isNull()) {
        QPainter painter(&box);
        painter.drawImage(
            QPoint((BoxWidth - Picture.width()) / 2, (BoxHeight - Picture.height()) / 2), Picture);
    }
    return box;
}

ThumbnailResult LoadThumbnail(const QString& FileName, int BoxWidth, int BoxHeight) {
    ThumbnailResult result;
    try {
        TRGBImage image;
        TLoadFailure why;
        if (!image.LoadFittedFromFile(FileName, BoxWidth, BoxHeight, &result.ImageSize, &why)) {
            // LoadFittedFromFile writes straight into result.ImageSize, so it is reset in case a
            // size was set before the failure.
            result.ImageSize = QSize();
            result.Failure = why.Error;
            const QString missing = codecs::MissingDecoder(FileName);
            result.Error = missing.isEmpty() ? why.Describe() : missing;
            return result;
        }
        // Shown on the screen: a picture with a colour profile is converted to sRGB.
        result.Picture = image.Metadata().ColorSpace().isValid()
                             ? image.ToDisplayImage().convertToFormat(QImage::Format_RGB888)
                             : image.ToQImage();
        result.Ok = !result.Picture.isNull();
        if (!result.Ok) {
            result.Failure = TLoadError::OutOfMemory;
            result.Error = QCoreApplication::translate("Imaging", "out of memory");
        }
    } catch (const std::exception& e) {
        // Starts again from an empty result, since the size or the picture may already be filled
        // in when the exception arrives.
        result = ThumbnailResult();
        result.Failure = TLoadError::Damaged;
        result.Error = QString::fromUtf8(e.what());
    }
    return result;
}

QSize PictureSize(const QString& FileName) {
    // A size from the photo format reader is returned as it stands; one from readStoredSize still
    // needs the orientation applied.
    if (const QSize size = codecs::photoFormatSize(FileName); size.isValid()) return size;
    const QSize stored = codecs::readStoredSize(FileName);
    if (!stored.isValid()) return QSize();
    return OrientedSize(stored, ReadOrientation(FileName));
}

} // namespace quillo
