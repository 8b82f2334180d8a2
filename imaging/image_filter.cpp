// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/image_filter.h"

#include "imaging/picture_pages.h"
#include "imaging/pixel_ops.h"

namespace quillo {

// Turns a filter key into one fixed TRGBImage operation, on a picture in memory or on a file in
// place. The key list and the chain of comparisons in ApplyImageFilter are kept separately, so a
// new filter has to be added to both, or a listed key would change nothing. FilterFile runs the
// same ApplyImageFilter between loading and saving.
QStringList ImageFilterKeys() {
    return {
        QStringLiteral("lighten"),      QStringLiteral("darken"),    QStringLiteral("morecontrast"),
        QStringLiteral("lesscontrast"), QStringLiteral("soften"),    QStringLiteral("sharpen"),
        QStringLiteral("blur"),         QStringLiteral("grayscale"), QStringLiteral("autolevels")};
}

bool IsImageFilterKey(const QString& Key) {
    return ImageFilterKeys().contains(Key);
}

bool ApplyImageFilter(TRGBImage& Image, const QString& Key) {
    if (Key == QLatin1String("lighten")) return Image.AdjustBrightness(+0.1);
    if (Key == QLatin1String("darken")) return Image.AdjustBrightness(-0.1);
    if (Key == QLatin1String("morecontrast")) return Image.AdjustContrast(+0.1);
    if (Key == QLatin1String("lesscontrast")) return Image.AdjustContrast(-0.1);
    if (Key == QLatin1String("soften")) return Image.Blur(1);
    if (Key == QLatin1String("sharpen")) return Image.Sharpen(1);
    if (Key == QLatin1String("blur")) return Image.GaussianBlur(1.0);
    if (Key == QLatin1String("grayscale")) {
        Image.GrayScale();
        return Image.HasImage();
    }
    if (Key == QLatin1String("autolevels")) {
        // autoLevels works straight on the pixel buffer, so an image without one is turned away
        // first.
        if (!Image.HasImage()) return false;
        pixelops::autoLevels(Image.Pixels(), Image.Width(), Image.Height());
        return true;
    }
    return false;
}

FilterFileResult FilterFile(const QString& Key, const QString& FileName) {
    if (PicturePageCount(FileName) > 1) return FilterFileResult::SeveralPages;
    TRGBImage image;
    if (!image.LoadFromFile(FileName)) return FilterFileResult::Unreadable;
    ApplyImageFilter(image, Key);
    // Asked only after loading, so a file that is unreadable and also has an unwritable extension
    // counts as Unreadable.
    if (TRGBImage::FormatOf(FileName) == TImageFormat::None) return FilterFileResult::Unsupported;
    return image.SaveToFile(FileName) ? FilterFileResult::Written : FilterFileResult::WriteFailed;
}

} // namespace quillo
