#include "imaging/lossless_jpeg.h"

#include "imaging/image_codecs.h"
#include "imaging/imaging_log.h"
#include "imaging/metadata.h"
#include "imaging/rgb_image.h"

#include <QFile>
#include <turbojpeg.h>

namespace quillo {

namespace {

// Files above this size are not read (as for decoding).
constexpr qint64 MaxFileSize = qint64(1) << 30;

struct Transformer {
    tjhandle Handle = tjInitTransform();
    ~Transformer() {
        if (Handle) tjDestroy(Handle);
    }
};

// TurboJPEG handles are not thread-safe; one per thread, kept for the next picture.
tjhandle transformer() {
    thread_local Transformer t;
    return t.Handle;
}

int operationOf(TOrientation O) {
    switch (O) {
    case TOrientation::Normal:
        return TJXOP_NONE;
    case TOrientation::FlipHorizontal:
        return TJXOP_HFLIP;
    case TOrientation::Rotate180:
        return TJXOP_ROT180;
    case TOrientation::FlipVertical:
        return TJXOP_VFLIP;
    case TOrientation::Transpose:
        return TJXOP_TRANSPOSE;
    case TOrientation::Rotate90:
        return TJXOP_ROT90; // clockwise
    case TOrientation::Transverse:
        return TJXOP_TRANSVERSE;
    case TOrientation::Rotate270:
        return TJXOP_ROT270;
    }
    return TJXOP_NONE;
}

} // namespace

bool TransformJpegLosslessly(const QByteArray& Source, TOrientation Edit, QByteArray& Out) {
    int width = 0, height = 0;
    if (!codecs::jpegSize(Source, width, height) || !transformer()) return false;
    const TPictureMetadata metadata = TPictureMetadata::FromBytes(Source);
    // The stored blocks are turned all the way: first upright, then by the edit.
    const TOrientation total = Compose(metadata.Orientation(), Edit);
    tjtransform transform{};
    transform.op = operationOf(total);
    transform.options = TJXOPT_PERFECT; // fail rather than drop partial blocks at the edges
    unsigned char* result = nullptr;
    unsigned long size = 0;
    const int status =
        tjTransform(transformer(), reinterpret_cast<const unsigned char*>(Source.constData()),
                    static_cast<unsigned long>(Source.size()), 1, &result, &size, &transform, 0);
    QByteArray bytes;
    if (status == 0 && result && size > 0)
        bytes = QByteArray(reinterpret_cast<const char*>(result), qsizetype(size));
    else
        qCDebug(lcImaging) << "no lossless transform:" << tjGetErrorStr2(transformer());
    tjFree(result);
    // The markers were copied as they were; the metadata now describes the upright result.
    if (bytes.isEmpty() || !metadata.WriteInto(bytes, OrientedSize(QSize(width, height), total)))
        return false;
    Out = bytes;
    return true;
}

TJpegTransformResult TransformJpegFile(const QString& Source, const QString& Target,
                                       TOrientation Edit) {
    QFile file(Source);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return TJpegTransformResult::Failed;
    const QByteArray source = file.readAll();
    file.close();
    if (!codecs::isJpeg(source)) return TJpegTransformResult::Failed;

    QByteArray turned;
    if (TransformJpegLosslessly(source, Edit, turned))
        return codecs::writeFileSafely(Target, turned) ? TJpegTransformResult::Lossless
                                                       : TJpegTransformResult::Failed;
    // Partial blocks at a moving edge: trimming them would cut the picture, so it is encoded
    // again from its pixels, upright, with its metadata.
    TRGBImage image;
    if (!image.LoadFromFile(Source)) return TJpegTransformResult::Failed;
    const QSize expected = OrientedSize(QSize(image.Width(), image.Height()), Edit);
    image.Orient(Edit);
    if (QSize(image.Width(), image.Height()) != expected) return TJpegTransformResult::Failed;
    return image.SaveAsJPG(Target) ? TJpegTransformResult::Reencoded
                                   : TJpegTransformResult::Failed;
}

} // namespace quillo
