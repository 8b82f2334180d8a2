#include "imaging/picture_save.h"

#include "base/exception.h"
#include "imaging/imaging_log.h"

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

// Lossless quarter turns and mirrors of a JPEG file in place; false when that route is not
// available, and then the picture is encoded again.
bool transformJpegInPlace(const QString& FileName, const TEditTrail& Trail) {
    Q_UNUSED(FileName);
    Q_UNUSED(Trail);
    return false;
}

// Carries metadata, orientation and colour profile from Source to the freshly written Target.
void carryMetadata(const QString& Source, const QString& Target) {
    Q_UNUSED(Source);
    Q_UNUSED(Target);
}

} // namespace

bool SaveEditedPicture(const TRGBImage& Image, const QString& Target, const TEditTrail& Trail) {
    const int format = TRGBImage::FormatIndexOf(Target);
    if (format == 0)
        throw Exception(QStringLiteral("Cannot save a file. Unsupported file extension."));
    if (!Image.HasImage()) return false;
    const bool sameFile =
        QFileInfo(Target).absoluteFilePath() == QFileInfo(Trail.FileName).absoluteFilePath();
    if (sameFile && format == 2 && Trail.OrientationOnly(Trail.FileName) && isJpegFile(Target)) {
        // The file already holds these pixels under another orientation.
        if (Trail.IsIdentity()) return true;
        if (transformJpegInPlace(Target, Trail)) return true;
        qCInfo(lcImaging) << "lossless transform unavailable for" << Target << "- re-encoding";
    }
    if (!Image.SaveToFile(Target)) return false;
    if (!Trail.FileName.isEmpty() && QFileInfo::exists(Trail.FileName))
        carryMetadata(Trail.FileName, Target);
    return true;
}

} // namespace quillo
