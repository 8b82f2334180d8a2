// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/picture_save.h"

#include "base/exception.h"
#include "base/whole_file_writer.h"
#include "imaging/imaging_log.h"
#include "imaging/lossless_jpeg.h"
#include "imaging/picture_pages.h"

#include <QCoreApplication>
#include <QDateTime>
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

// Quarter turns and mirrors of the JPEG Trail.FileName, then its crop, written to Target (which
// may be the same file), moving its compressed blocks where they can be; metadata and colour
// profile stay. False when the file could not be transformed (Target is then as it was).
bool transformJpeg(const TEditTrail& Trail, const QString& Target) {
    const TOrientation edit = Trail.Orientation();
    const TJpegTransformResult result =
        Trail.Crop.isEmpty() ? TransformJpegFile(Trail.FileName, Target, edit)
                             : CropJpegFile(Trail.FileName, Target, edit, Trail.Crop);
    return result == TJpegTransformResult::Lossless || result == TJpegTransformResult::Reencoded;
}

// Source's bytes to Target through a temporary file, with Source's modification time: the copy
// of an unedited JPEG is the same file. False (Target as it was) when it could not be written.
bool copyFileExactly(const QString& Source, const QString& Target) {
    QFile in(Source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return false;
    if (QString failure; !WholeFileWriter::TryWriteFile(Target, bytes, &failure)) {
        qCWarning(lcImaging) << failure;
        return false;
    }
    QFile written(Target);
    const QDateTime modified = QFileInfo(Source).lastModified();
    if (!modified.isValid() || !written.open(QIODevice::ReadWrite) ||
        !written.setFileTime(modified, QFileDevice::FileModificationTime))
        qCInfo(lcImaging) << "the copy" << Target << "keeps no file time:" << written.errorString();
    return true;
}

} // namespace

bool SaveEditedPicture(const TRGBImage& Image, const QString& Target, const TEditTrail& Trail,
                       QString* Why) {
    const TImageFormat format = TRGBImage::FormatOf(Target);
    if (format == TImageFormat::None) throw Exception(TRGBImage::UnwritableMessage(Target));
    if (!Image.HasImage()) return false;
    RefuseSeveralPages(Trail.FileName); // its other pages would be lost
    const bool sameFile =
        QFileInfo(Target).absoluteFilePath() == QFileInfo(Trail.FileName).absoluteFilePath();
    if (format == TImageFormat::Jpg && Trail.OrientationOnly(Trail.FileName) &&
        isJpegFile(Trail.FileName)) {
        // The source file already holds these pixels under another orientation: written back
        // over itself or copied elsewhere, its compressed data is moved, never decoded again.
        if (Trail.IsIdentity() && sameFile) return true;
        if (Trail.IsIdentity() ? copyFileExactly(Trail.FileName, Target)
                               : transformJpeg(Trail, Target))
            return true;
        qCInfo(lcImaging) << "lossless transform unavailable for" << Target << "- re-encoding";
    }
    // The picture carries the metadata it was read with, and its writers put it back.
    return Image.SaveToFile(Target, Why);
}

QString SaveFailure(const QString& Why) {
    const QString text = QCoreApplication::translate("Imaging", "Error saving the file.");
    return Why.isEmpty() ? text : text + QLatin1Char(' ') + Why;
}

} // namespace quillo
