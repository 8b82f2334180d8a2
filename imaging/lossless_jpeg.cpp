// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/lossless_jpeg.h"

#include "base/picture_workers.h"
#include "imaging/crop_tool.h"
#include "imaging/image_codecs.h"
#include "imaging/imaging_log.h"
#include "imaging/metadata.h"
#include "imaging/rgb_image.h"
#include "jpegturn/jpeg_block_transform.h"
#include "jpegturn/pixel_buffer.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>
#include <new>
#include <turbojpeg.h>

namespace quillo {

namespace {

// Files above this size are not read (as for decoding).
constexpr qint64 MaxFileSize = qint64(1) << 30;

bool looksLikeJpeg(const unsigned char* Data, std::size_t Size) {
    return Size >= 3 && Data[0] == 0xFF && Data[1] == 0xD8 && Data[2] == 0xFF;
}

// Each orientation (by its tag value) as our transform's block move and as TurboJPEG's operation.
struct Turn {
    TBlockTurn Blocks;
    int Library;
};
constexpr Turn Turns[9] = {
    {{false, false, false}, TJXOP_NONE}, {{false, false, false}, TJXOP_NONE},
    {{false, true, false}, TJXOP_HFLIP}, {{false, true, true}, TJXOP_ROT180},
    {{false, false, true}, TJXOP_VFLIP}, {{true, false, false}, TJXOP_TRANSPOSE},
    {{true, false, true}, TJXOP_ROT90},  {{true, true, true}, TJXOP_TRANSVERSE},
    {{true, true, false}, TJXOP_ROT270},
};
const Turn& turnOf(TOrientation O) {
    const int tag = int(O);
    return Turns[tag >= 1 && tag <= 8 ? tag : 1];
}

// QUILLO_LOSSLESS=library: the blocks are moved by TurboJPEG instead of our transform.
bool usesLibraryTransform() {
    return qgetenv("QUILLO_LOSSLESS") == "library";
}

enum class Outcome { Done, NotPerfect, Damaged, Failed };

// tjTransform's result with Segments (a picture-less JPEG: SOI, APPn and COM segments, EOI) in
// place of whatever segments the library wrote before the tables. Crop, when given, is the
// rectangle of the turned picture kept (its left and top on block boundaries).
Outcome libraryTransform(const unsigned char* Data, std::size_t Size, TOrientation Operation,
                         const QByteArray& Segments, PixelBuffer& Out, std::size_t& OutSize,
                         QString& Reason, const QRect* Crop = nullptr) {
    tjhandle handle = tjInitTransform();
    if (!handle) {
        Reason = QString::fromLocal8Bit(tjGetErrorStr2(nullptr));
        return Outcome::Failed;
    }
    tjtransform transform{};
    transform.op = turnOf(Operation).Library;
    transform.options = TJXOPT_PERFECT | TJXOPT_COPYNONE;
    if (Crop) {
        transform.options |= TJXOPT_CROP;
        transform.r = tjregion{Crop->x(), Crop->y(), Crop->width(), Crop->height()};
    }
    unsigned char* turned = nullptr;
    unsigned long turnedSize = 0;
    const int status = tjTransform(handle, Data, static_cast<unsigned long>(Size), 1, &turned,
                                   &turnedSize, &transform, 0);
    Outcome outcome = Outcome::Done;
    if (status != 0) {
        Reason = QString::fromLocal8Bit(tjGetErrorStr2(handle));
        outcome = tjGetErrorCode(handle) == TJERR_FATAL ? Outcome::Damaged : Outcome::Done;
    }
    tjDestroy(handle);
    // The library's segments end where its first marker other than APPn or COM begins.
    std::size_t tables = 2;
    while (
        outcome == Outcome::Done && tables + 4 <= turnedSize && turned[tables] == 0xFF &&
        ((turned[tables + 1] >= 0xE0 && turned[tables + 1] <= 0xEF) || turned[tables + 1] == 0xFE))
        tables += 2 + (std::size_t(turned[tables + 2]) << 8 | turned[tables + 3]);
    if (outcome == Outcome::Done && (turnedSize < 4 || tables >= turnedSize)) {
        Reason = QCoreApplication::translate("Imaging", "The library's result is no JPEG.");
        outcome = Outcome::Failed;
    }
    if (outcome == Outcome::Done) {
        const std::size_t head = std::size_t(Segments.size()) - 2; // without the EOI
        try {
            Out = PixelBuffer(head + turnedSize - tables);
            std::memcpy(Out.data(), Segments.constData(), head);
            std::memcpy(Out.data() + head, turned + tables, turnedSize - tables);
            OutSize = head + turnedSize - tables;
        } catch (const std::bad_alloc&) {
            outcome = Outcome::Failed;
        }
    }
    tjFree(turned);
    return outcome;
}

bool transposes(TOrientation O) {
    return int(O) >= int(TOrientation::Transpose) && int(O) <= int(TOrientation::Rotate270);
}

// The MCU of the stored picture by its subsampling; empty when the library cannot tell.
QSize storedBlock(const unsigned char* Data, std::size_t Size) {
    tjhandle handle = tjInitDecompress();
    if (!handle) return {};
    int width = 0, height = 0, sampling = -1, colours = 0;
    const int status = tjDecompressHeader3(handle, Data, static_cast<unsigned long>(Size), &width,
                                           &height, &sampling, &colours);
    tjDestroy(handle);
    if (status != 0 || sampling < 0 || sampling >= TJ_NUMSAMP) return {};
    return QSize(tjMCUWidth[sampling], tjMCUHeight[sampling]);
}

// The grid a lossless crop's left and top edges must lie on after the turn Total. A quarter turn
// swaps the MCU's sides, while TurboJPEG checks the crop against the stored MCU: a 16 x 8 MCU
// must be met on both, 16 x 16.
QSize cropBlock(QSize Stored, TOrientation Total) {
    return transposes(Total) ? Stored.expandedTo(Stored.transposed()) : Stored;
}

// The lossless step on the bytes of a JPEG file, a turn by Edit and then, when given, a crop to
// Crop (a rectangle of the turned picture); the result is Out's first OutSize bytes. NotPerfect
// when the turn is not perfect, or the crop's left or top edge is off the blocks.
Outcome transformBytes(const unsigned char* Data, std::size_t Size, TOrientation Edit,
                       const QRect* Crop, PixelBuffer& Out, std::size_t& OutSize, QString& Reason) {
    if (!looksLikeJpeg(Data, Size)) return Outcome::Failed;
    TJpegBlockTransform blocks(TPictureWorkers::Offer);
    if (!blocks.ReadHeader(Data, Size)) {
        Reason = blocks.Error();
        return blocks.Damaged() ? Outcome::Damaged : Outcome::Failed;
    }
    // Exiv2 reads and rewrites only the segments, not the megabytes of picture behind them.
    QByteArray segments = blocks.MarkerSegments();
    const TPictureMetadata metadata = TPictureMetadata::FromBytes(segments);
    // The stored blocks are turned all the way: first upright, then by the edit.
    const TOrientation total = Compose(metadata.Orientation(), Edit);
    if (!blocks.IsPerfect(turnOf(total).Blocks)) {
        qCDebug(lcImaging) << "no lossless transform: partial blocks at a moving edge";
        return Outcome::NotPerfect;
    }
    QSize result = OrientedSize(blocks.StoredSize(), total);
    if (Crop) {
        const QSize block = cropBlock(storedBlock(Data, Size), total);
        if (block.isEmpty() || Crop->isEmpty() || !QRect(QPoint(0, 0), result).contains(*Crop))
            return Outcome::Failed;
        if (Crop->x() % block.width() != 0 || Crop->y() % block.height() != 0) {
            qCDebug(lcImaging) << "no lossless crop: its left or top edge is off the blocks";
            return Outcome::NotPerfect;
        }
        result = Crop->size();
    }
    // The metadata now describes the upright result.
    if (!metadata.WriteInto(segments, result)) return Outcome::Failed;
    // Our transform moves whole pictures; crops are the library's.
    if (Crop || usesLibraryTransform())
        return libraryTransform(Data, Size, total, segments, Out, OutSize, Reason, Crop);
    try {
        // Room for the same entropy-coded size and more; grown if ever short.
        Out = PixelBuffer(Size + Size / 4 + std::size_t(segments.size()) + 65536);
    } catch (const std::bad_alloc&) {
        return Outcome::Failed;
    }
    if (blocks.Write(turnOf(total).Blocks, segments, Out, OutSize)) return Outcome::Done;
    Reason = blocks.Error();
    return blocks.Damaged() ? Outcome::Damaged : Outcome::Failed;
}

// The bytes of a JPEG file, in huge-page memory (fresh 4 KiB pages cost dearly on our
// machines); false with Reason when it cannot be read or is too large.
bool readJpegFile(const QString& FileName, PixelBuffer& Bytes, std::size_t& Size, QString& Reason) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Reason = file.errorString();
        return false;
    }
    if (file.size() > MaxFileSize || file.size() < 3) return false;
    Size = std::size_t(file.size());
    try {
        Bytes = PixelBuffer(Size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (file.read(reinterpret_cast<char*>(Bytes.data()), qint64(Size)) != qint64(Size)) {
        Reason = file.errorString();
        return false;
    }
    return looksLikeJpeg(Bytes.data(), Size);
}

bool writeResult(const QString& Target, const PixelBuffer& Bytes, std::size_t Size) {
    return codecs::writeFileSafely(
        Target,
        QByteArray::fromRawData(reinterpret_cast<const char*>(Bytes.data()), qsizetype(Size)));
}

bool losslessToBytes(const QByteArray& Source, TOrientation Edit, const QRect* Crop,
                     QByteArray& Out) {
    PixelBuffer result;
    std::size_t size = 0;
    QString reason;
    if (transformBytes(reinterpret_cast<const unsigned char*>(Source.constData()),
                       std::size_t(Source.size()), Edit, Crop, result, size,
                       reason) != Outcome::Done)
        return false;
    Out = QByteArray(reinterpret_cast<const char*>(result.data()), qsizetype(size));
    return true;
}

// A turn (Crop null) or a crop of the file Source written to Target: losslessly where it can
// be, else from the decoded pixels.
TJpegTransformResult losslessToFile(const QString& Source, const QString& Target, TOrientation Edit,
                                    const QRect* Crop, QString* Reason) {
    QString reason;
    const auto failed = [&](TJpegTransformResult Result) {
        if (Reason) *Reason = reason;
        return Result;
    };
    PixelBuffer source;
    std::size_t sourceSize = 0;
    if (!readJpegFile(Source, source, sourceSize, reason))
        return failed(TJpegTransformResult::Failed);
    PixelBuffer result;
    std::size_t resultSize = 0;
    switch (transformBytes(source.data(), sourceSize, Edit, Crop, result, resultSize, reason)) {
    case Outcome::Done:
        return writeResult(Target, result, resultSize) ? TJpegTransformResult::Lossless
                                                       : failed(TJpegTransformResult::Failed);
    case Outcome::Damaged:
        // Decoding it to pixels would bake the damage into a re-encoded file.
        return failed(TJpegTransformResult::Damaged);
    case Outcome::Failed:
        return failed(TJpegTransformResult::Failed);
    case Outcome::NotPerfect:
        break;
    }
    source.reset();
    // Partial blocks at a moving edge (trimming them would cut the picture), or a crop off the
    // blocks: encoded again from the pixels, upright, with the metadata.
    TRGBImage image;
    if (!image.LoadFromFile(Source)) return failed(TJpegTransformResult::Failed);
    const QSize expected = OrientedSize(QSize(image.Width(), image.Height()), Edit);
    image.Orient(Edit);
    if (QSize(image.Width(), image.Height()) != expected || (Crop && !CropPicture(image, *Crop)))
        return failed(TJpegTransformResult::Failed);
    return image.SaveAsJPG(Target) ? TJpegTransformResult::Reencoded
                                   : failed(TJpegTransformResult::Failed);
}

} // namespace

QSize JpegCropBlock(const QString& Source, TOrientation Edit) {
    PixelBuffer bytes;
    std::size_t size = 0;
    QString reason;
    if (!readJpegFile(Source, bytes, size, reason)) return {};
    TJpegBlockTransform blocks;
    if (!blocks.ReadHeader(bytes.data(), size)) return {};
    const TOrientation total =
        Compose(TPictureMetadata::FromBytes(blocks.MarkerSegments()).Orientation(), Edit);
    if (!blocks.IsPerfect(turnOf(total).Blocks)) return {}; // encoded again whatever the crop
    return cropBlock(storedBlock(bytes.data(), size), total);
}

TJpegTransformResult CropJpegFile(const QString& Source, const QString& Target, TOrientation Edit,
                                  const QRect& Crop, QString* Reason) {
    return losslessToFile(Source, Target, Edit, &Crop, Reason);
}

bool CropJpegLosslessly(const QByteArray& Source, TOrientation Edit, const QRect& Crop,
                        QByteArray& Out) {
    return losslessToBytes(Source, Edit, &Crop, Out);
}

bool TransformJpegLosslessly(const QByteArray& Source, TOrientation Edit, QByteArray& Out) {
    return losslessToBytes(Source, Edit, nullptr, Out);
}

TJpegTransformResult TransformJpegFile(const QString& Source, const QString& Target,
                                       TOrientation Edit, QString* Reason) {
    return losslessToFile(Source, Target, Edit, nullptr, Reason);
}

} // namespace quillo
