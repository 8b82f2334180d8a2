// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/png_reader.h"

#include <png.h>

namespace quillo::codecs {

bool readPngRgb(const QByteArray& Data, Decoded& Out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const auto failed = [&](TLoadError Error) {
        Out.Failure = {Error, QString::fromLatin1(image.message)};
        png_image_free(&image);
        return false;
    };
    if (!png_image_begin_read_from_memory(&image, Data.constData(), size_t(Data.size())))
        return failed(TLoadError::Damaged);
    // Transparency is laid over white in the file's own colour encoding, as for every other
    // format (libpng would compose in linear light): read with alpha, then packed in place.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const size_t count = size_t(image.width) * size_t(image.height);
    PixelBuffer pixels(count * (alpha ? 4 : 3));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return failed(TLoadError::Damaged);
    if (alpha) {
        std::uint8_t* d = pixels.data();
        const std::uint8_t* s = pixels.data();
        for (size_t i = 0; i < count; ++i, s += 4, d += 3) {
            const int a = s[3], white = 255 * (255 - a);
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t((s[c] * a + white + 127) / 255);
        }
    }
    Out.Width = int(image.width);
    Out.Height = int(image.height);
    Out.Pixels = std::move(pixels);
    png_image_free(&image);
    return true;
}

} // namespace quillo::codecs
