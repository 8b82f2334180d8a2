// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/photo_formats.h"

#include "imaging/heif_codec.h"
#include "imaging/imaging_log.h"
#include "imaging/jxl_codec.h"
#include "imaging/raw_codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QSet>

namespace quillo::codecs {

namespace {

// The rule of every reader: pictures above this many pixels are refused from their header.
constexpr qint64 MaxPixels = 500'000'000;

// At most the first 4096 bytes, enough for the content tests below; a file that cannot be opened
// gives an empty array, not an error.
QByteArray head(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// Asks Qt at run time, so the answer follows the installed image plugins. The match is exact:
// Format must be in lower case.
bool qtReads(const char* Format) {
    return QImageReader::supportedImageFormats().contains(QByteArray(Format));
}

// Logs each format's missing decoder the first time it is met.
void logOnce(const QString& Reason) {
    // Callers may be on any thread, so the lock covers both the lookup and the insertion. The key
    // is the whole message, so formats with different texts are logged separately.
    static QMutex mutex;
    static QSet<QString> told;
    QMutexLocker lock(&mutex);
    if (told.contains(Reason)) return;
    told.insert(Reason);
    qCWarning(lcImaging).noquote() << Reason;
}

} // namespace

std::optional<bool> readPhotoFile(const QString& FileName, const QByteArray& Head, Decoded& Out,
                                  QSize Box) {
    // A JPEG under a raw name is left to the other readers. Head serves this test alone; the raw
    // reader gets the file by its name.
    if (!isRawName(FileName) || isJpeg(Head)) return std::nullopt;
    return readRawFile(FileName, Out, Box, MaxPixels);
}

std::optional<bool> readPhotoFormat(const QByteArray& Data, Decoded& Out, QSize Box) {
    if (isHeif(Data)) return readHeif(Data, Out, Box, MaxPixels);
    // The JPEG XL reader gets a yes or no instead of the box: a default QSize (-1 x -1) or one
    // with a zero side, such as 0 x 200, passes false.
    if (isJxl(Data)) return readJxl(Data, Out, MaxPixels, Box.isValid() && !Box.isEmpty());
    return std::nullopt;
}

bool photoFormatHasAlpha(const QByteArray& Data) {
    return isHeif(Data) ? heifHasAlpha(Data) : isJxl(Data) && jxlHasAlpha(Data);
}

QSize photoFormatSize(const QString& FileName) {
    if (isRawName(FileName)) return rawSize(FileName);
    const QByteArray start = head(FileName);
    // The head only tells the format; the size functions are handed the whole file, so asking for
    // a size costs a full read.
    if (isHeif(start)) {
        QFile file(FileName);
        return file.open(QIODevice::ReadOnly) ? heifSize(file.readAll()) : QSize();
    }
    if (isJxl(start)) {
        QFile file(FileName);
        return file.open(QIODevice::ReadOnly) ? jxlSize(file.readAll()) : QSize();
    }
    return QSize();
}

// The first matching test decides. Content goes before name, so HEIF data under a raw name is
// reported as HEIF. The raw test must stay ahead of the TIFF one, since many camera raw files
// begin with a TIFF header.
QString MissingDecoder(const QString& FileName) {
    const QByteArray start = head(FileName);
    QString reason;
    if (isHeif(start)) {
        const QString missing = heifMissingDecoder(start);
        if (!missing.isEmpty())
            reason = QCoreApplication::translate("Imaging",
                                                 "%1 pictures cannot be read: %2 is installed")
                         .arg(heifFormatName(start), missing);
    } else if (isJxl(start)) {
        const QString missing = jxlMissingDecoder();
        if (!missing.isEmpty())
            reason = QCoreApplication::translate("Imaging",
                                                 "JPEG XL pictures cannot be read: %1 is installed")
                         .arg(missing);
    } else if (isRawName(FileName) && !isJpeg(start)) {
        const QString missing = rawMissingDecoder();
        if (!missing.isEmpty())
            reason = QCoreApplication::translate(
                         "Imaging", "Camera raw pictures cannot be read: %1 is installed")
                         .arg(missing);
    } else if (start.startsWith("RIFF") && start.mid(8, 4) == "WEBP") {
        if (!qtReads("webp"))
            reason = QCoreApplication::translate(
                "Imaging", "WebP pictures cannot be read: Qt's WebP image plugin "
                           "(qt6-image-formats-plugins) is not installed");
    } else if (start.startsWith("II*\0") || start.startsWith("MM\0*")) {
        if (!isRawName(FileName) && !qtReads("tiff"))
            reason = QCoreApplication::translate(
                "Imaging", "TIFF pictures cannot be read: Qt's TIFF image plugin "
                           "(qt6-image-formats-plugins) is not installed");
    }
    if (!reason.isEmpty()) logOnce(reason);
    return reason;
}

} // namespace quillo::codecs

namespace quillo::codecs {

// JPEG XL counts as writable without a check; for the other two the HEIF encoder is asked, true
// meaning AVIF and false HEIC.
bool canWritePhotoFormat(PhotoFormat F) {
    return F == PhotoFormat::Jxl || canEncodeHeif(F == PhotoFormat::Avif);
}

QByteArray encodePhotoFormat(const std::uint8_t* Pixels, int Width, int Height, PhotoFormat F,
                             int Quality, const TPictureMetadata& Metadata) {
    if (F == PhotoFormat::Jxl) return encodeJxl(Pixels, Width, Height, Quality, Metadata);
    return encodeHeif(Pixels, Width, Height, F == PhotoFormat::Avif, Quality, Metadata);
}

// Judged from the name alone, without opening the file. A raw name answers first, with no encoder
// check; the other formats are named only when their encoder is absent.
QString readOnlyFormatName(const QString& FileName) {
    if (isRawName(FileName)) return QCoreApplication::translate("Imaging", "Camera raw");
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if ((suffix == QLatin1String("heic") || suffix == QLatin1String("heif") ||
         suffix == QLatin1String("hif")) &&
        !canEncodeHeif(false))
        return QStringLiteral("HEIC");
    if (suffix == QLatin1String("avif") && !canEncodeHeif(true)) return QStringLiteral("AVIF");
    if (suffix == QLatin1String("webp") && !QImageWriter::supportedImageFormats().contains("webp"))
        return QStringLiteral("WebP");
    return QString();
}

} // namespace quillo::codecs
