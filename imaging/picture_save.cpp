#include "imaging/picture_save.h"

#include "base/exception.h"
#include "imaging/imaging_log.h"
#include "imaging/lossless_jpeg.h"
#include "imaging/orientation.h"

#include <QFile>
#include <QFileInfo>

namespace quillo {

namespace {

bool isJpegFile(const QString& FileName) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(3);
    return head.size() == 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 &&
           uchar(head[2]) == 0xFF;
}

// Quarter turns and mirrors of a JPEG file in place, moving its compressed blocks; metadata and
// colour profile stay. False when the file could not be transformed (it is then as it was).
bool transformJpegInPlace(const QString& FileName, const TEditTrail& Trail) {
    static const TOrientation turns[] = {TOrientation::Normal, TOrientation::Rotate90,
                                         TOrientation::Rotate180, TOrientation::Rotate270};
    const TOrientation edit =
        Compose(Trail.Mirrored ? TOrientation::FlipHorizontal : TOrientation::Normal,
                turns[Trail.QuarterTurns & 3]);
    return TransformJpegFile(FileName, FileName, edit) != TJpegTransformResult::Failed;
}

} // namespace

bool SaveEditedPicture(const TRGBImage& Image, const QString& Target, const TEditTrail& Trail) {
    const TImageFormat format = TRGBImage::FormatOf(Target);
    if (format == TImageFormat::None)
        throw Exception(QStringLiteral("Cannot save a file. Unsupported file extension."));
    if (!Image.HasImage()) return false;
    const bool sameFile =
        QFileInfo(Target).absoluteFilePath() == QFileInfo(Trail.FileName).absoluteFilePath();
    if (sameFile && format == TImageFormat::Jpg && Trail.OrientationOnly(Trail.FileName) &&
        isJpegFile(Target)) {
        // The file already holds these pixels under another orientation.
        if (Trail.IsIdentity()) return true;
        if (transformJpegInPlace(Target, Trail)) return true;
        qCInfo(lcImaging) << "lossless transform unavailable for" << Target << "- re-encoding";
    }
    // The picture carries the metadata it was read with, and its writers put it back.
    return Image.SaveToFile(Target);
}

} // namespace quillo
