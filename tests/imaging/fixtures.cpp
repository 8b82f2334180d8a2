// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/imaging/fixtures.h"

#include <Magick++.h>
#include <cstdlib>
#include <vector>
#include <zlib.h>

namespace quillo::test {

// Red grows from left to right, green from top to bottom, and blue is a checkerboard of 8-pixel
// squares, so a shifted, turned or flipped picture differs from the original. The max(1, ...)
// keeps a picture one pixel wide or high from dividing by zero.
TRGBImage patternImage(int Width, int Height) {
    TRGBImage image;
    image.CreateBlank(Width, Height);
    std::uint8_t* p = image.Pixels();
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x, p += 3) {
            p[0] = std::uint8_t(x * 255 / std::max(1, Width - 1));
            p[1] = std::uint8_t(y * 255 / std::max(1, Height - 1));
            p[2] = std::uint8_t(((x / 8 + y / 8) % 2) ? 200 : 40);
        }
    return image;
}

// A Claimed of 0 or more is written as the length in place of the real one, which makes a chunk
// that lies about its size. Type must have at least four characters.
QByteArray pngChunk(const char* Type, const QByteArray& Data, qint64 Claimed) {
    const quint32 n = quint32(Claimed >= 0 ? Claimed : Data.size());
    QByteArray c;
    c.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    const QByteArray body = QByteArray(Type, 4) + Data;
    c += body;
    // The checksum covers type and data but not the length, so it is right even when the length is
    // not.
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    c.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
    return c;
}

namespace {
// Deflates Rows copies of Row into one zlib stream.
QByteArray deflateRepeated(const QByteArray& Row, qint64 Rows) {
    // Only one row is held uncompressed, however many are asked for. With no rows the stream stays
    // empty.
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    QByteArray out(1 << 16, '\0');
    QByteArray stream;
    for (qint64 y = 0; y < Rows; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Row.constData()));
        z.avail_in = uInt(Row.size());
        const int flush = y + 1 == Rows ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting, so deflate runs again until it
        // leaves room. By then the row is used up.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            stream.append(out.constData(), out.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return stream;
}
} // namespace

// Size is rounded down to whole MiB: 3,000,000 gives 2 rows, or 2,097,152 zeros once inflated.
QByteArray zeros(qint64 Size) {
    const qint64 row = 1 << 20;
    return deflateRepeated(QByteArray(row, '\0'), Size / row);
}

QByteArray zeroPng(int Width, int Height, int ColourType, const QByteArray& BeforeData) {
    QByteArray header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[i] = char(quint32(Width) >> (24 - 8 * i));
        header[4 + i] = char(quint32(Height) >> (24 - 8 * i));
    }
    header[8] = 8; // bits per sample
    header[9] = char(ColourType);
    // Colour type 2 has three samples per pixel, and other types are treated as having one. Each
    // row also starts with a filter byte, so 300 pixels of type 2 take 901 bytes.
    const int samples = ColourType == 2 ? 3 : 1;
    const QByteArray data =
        deflateRepeated(QByteArray(qsizetype(Width) * samples + 1, '\0'), Height);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + BeforeData +
           pngChunk("IDAT", data) + pngChunk("IEND", {});
}

QByteArray magickBytes(const TRGBImage& Image, const char* Magick) {
    Magick::InitializeMagick(nullptr);
    Magick::Image m(size_t(Image.Width()), size_t(Image.Height()), "RGB", Magick::CharPixel,
                    Image.Pixels());
    m.magick(Magick);
    Magick::Blob blob;
    m.write(&blob);
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

QByteArray multiPageTiff(const QList<QSize>& Pages) {
    Magick::InitializeMagick(nullptr);
    std::vector<Magick::Image> frames;
    for (const QSize& size : Pages) {
        const TRGBImage page = patternImage(size.width(), size.height());
        frames.emplace_back(size_t(page.Width()), size_t(page.Height()), "RGB", Magick::CharPixel,
                            page.Pixels());
        // A blob has no file name to tell the format from, so each frame names it.
        frames.back().magick("TIFF");
    }
    Magick::Blob blob;
    // The last argument joins the frames into one file of several pages.
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

int maxDifference(const TRGBImage& A, const TRGBImage& B) {
    // Pictures of different sizes give -1, which cannot be mistaken for the 0 of equal ones.
    if (A.Width() != B.Width() || A.Height() != B.Height()) return -1;
    int worst = 0;
    for (std::size_t i = 0; i < A.ByteCount(); ++i)
        worst = std::max(worst, std::abs(int(A.Pixels()[i]) - int(B.Pixels()[i])));
    return worst;
}

} // namespace quillo::test
