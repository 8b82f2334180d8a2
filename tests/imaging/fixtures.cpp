/*
 * Builds a synthetic RGB picture, encodes pictures to bytes in memory through Magick++, and
 * measures how far two pictures differ.
 */
#include "tests/imaging/fixtures.h"

#include <Magick++.h>
#include <cstdlib>

namespace quillo::test {

TRGBImage patternImage(int Width, int Height) {
    TRGBImage image;
    image.CreateBlank(Width, Height);
    std::uint8_t* p = image.Pixels();
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x, p += 3) {
            // Scaled so the last column reaches 255: at Width 5, x = 2 gives 2 * 255 / 4 = 127.
            // The max keeps a one-pixel width from dividing by zero.
            p[0] = std::uint8_t(x * 255 / std::max(1, Width - 1));
            p[1] = std::uint8_t(y * 255 / std::max(1, Height - 1));
            p[2] = std::uint8_t(((x / 8 + y / 8) % 2) ? 200 : 40);
        }
    return image;
}

QByteArray magickBytes(const TRGBImage& Image, const char* Magick) {
    Magick::InitializeMagick(nullptr);
    Magick::Image m(size_t(Image.Width()), size_t(Image.Height()), "RGB", Magick::CharPixel,
                    Image.Pixels());
    // The format must be set before the write, since no file name supplies one.
    m.magick(Magick);
    Magick::Blob blob;
    m.write(&blob);
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

int maxDifference(const TRGBImage& A, const TRGBImage& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return -1;
    int worst = 0;
    for (std::size_t i = 0; i < A.ByteCount(); ++i)
        worst = std::max(worst, std::abs(int(A.Pixels()[i]) - int(B.Pixels()[i])));
    return worst;
}

} // namespace quillo::test
