#include "imaging/lossless_jpeg.h"

#include "imaging/image_codecs.h"
#include "imaging/imaging_log.h"
#include "imaging/jpeg_block_transform.h"
#include "imaging/metadata.h"
#include "imaging/pixel_buffer.h"
#include "imaging/rgb_image.h"

#include <QFile>
#include <new>

namespace quillo {

namespace {

// Files above this size are not read (as for decoding).
constexpr qint64 MaxFileSize = qint64(1) << 30;

bool looksLikeJpeg(const unsigned char* Data, std::size_t Size) {
    return Size >= 3 && Data[0] == 0xFF && Data[1] == 0xD8 && Data[2] == 0xFF;
}

// The lossless step on the bytes of a JPEG file; the result is Out's first OutSize bytes.
bool transformBytes(const unsigned char* Data, std::size_t Size, TOrientation Edit,
                    PixelBuffer& Out, std::size_t& OutSize) {
    if (!looksLikeJpeg(Data, Size)) return false;
    TJpegBlockTransform blocks;
    if (!blocks.ReadHeader(Data, Size)) return false;
    // Exiv2 reads and rewrites only the segments, not the megabytes of picture behind them.
    QByteArray segments = blocks.MarkerSegments();
    const TPictureMetadata metadata = TPictureMetadata::FromBytes(segments);
    // The stored blocks are turned all the way: first upright, then by the edit.
    const TOrientation total = Compose(metadata.Orientation(), Edit);
    if (!blocks.IsPerfect(total)) {
        qCDebug(lcImaging) << "no lossless transform: partial blocks at a moving edge";
        return false;
    }
    // The metadata now describes the upright result.
    if (!metadata.WriteInto(segments, OrientedSize(blocks.StoredSize(), total))) return false;
    try {
        // Room for the same entropy-coded size and more; grown if ever short.
        Out = PixelBuffer(Size + Size / 4 + std::size_t(segments.size()) + 65536);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return blocks.Write(total, segments, Out, OutSize);
}

} // namespace

bool TransformJpegLosslessly(const QByteArray& Source, TOrientation Edit, QByteArray& Out) {
    PixelBuffer result;
    std::size_t size = 0;
    if (!transformBytes(reinterpret_cast<const unsigned char*>(Source.constData()),
                        std::size_t(Source.size()), Edit, result, size))
        return false;
    Out = QByteArray(reinterpret_cast<const char*>(result.data()), qsizetype(size));
    return true;
}

TJpegTransformResult TransformJpegFile(const QString& Source, const QString& Target,
                                       TOrientation Edit) {
    // The file goes into huge-page memory: fresh 4 KiB pages cost dearly on our machines.
    PixelBuffer source;
    std::size_t sourceSize = 0;
    {
        QFile file(Source);
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize || file.size() < 3)
            return TJpegTransformResult::Failed;
        sourceSize = std::size_t(file.size());
        try {
            source = PixelBuffer(sourceSize);
        } catch (const std::bad_alloc&) {
            return TJpegTransformResult::Failed;
        }
        if (file.read(reinterpret_cast<char*>(source.data()), qint64(sourceSize)) !=
            qint64(sourceSize))
            return TJpegTransformResult::Failed;
    }
    if (!looksLikeJpeg(source.data(), sourceSize)) return TJpegTransformResult::Failed;

    PixelBuffer turned;
    std::size_t turnedSize = 0;
    if (transformBytes(source.data(), sourceSize, Edit, turned, turnedSize)) {
        const QByteArray bytes = QByteArray::fromRawData(
            reinterpret_cast<const char*>(turned.data()), qsizetype(turnedSize));
        return codecs::writeFileSafely(Target, bytes) ? TJpegTransformResult::Lossless
                                                      : TJpegTransformResult::Failed;
    }
    source.reset();
    // Partial blocks at a moving edge: trimming them would cut the picture, so it is encoded
    // again from its pixels, upright, with its metadata.
    TRGBImage image;
    if (!image.LoadFromFile(Source)) return TJpegTransformResult::Failed;
    const QSize expected = OrientedSize(QSize(image.Width(), image.Height()), Edit);
    image.Orient(Edit);
    if (QSize(image.Width(), image.Height()) != expected) return TJpegTransformResult::Failed;
    return image.SaveAsJPG(Target) ? TJpegTransformResult::Reencoded : TJpegTransformResult::Failed;
}

} // namespace quillo
