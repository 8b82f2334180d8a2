// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/raw_codec.h"

#include "imaging/decode_budget.h"
#include "imaging/imaging_log.h"
#include "imaging/raw_library.h"
#include "imaging/rgb_image.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <memory>

namespace quillo::codecs {

namespace {

// The library's table; only called once Open found it (rawFile).
const TRawLibrary& libraw() {
    return *TRawLibrary::Open();
}

struct RawDeleter {
    void operator()(libraw_data_t* R) const { libraw().close(R); }
};
using RawHandle = std::unique_ptr<libraw_data_t, RawDeleter>;

// LibRaw's turn of the picture (dcraw's flip): 3 half, 5 a quarter counterclockwise, 6 a
// quarter clockwise.
TOrientation orientationOf(int Flip) {
    switch (Flip) {
    case 3:
        return TOrientation::Rotate180;
    case 5:
        return TOrientation::Rotate270;
    case 6:
        return TOrientation::Rotate90;
    default:
        return TOrientation::Normal;
    }
}

bool acceptable(qint64 Width, qint64 Height, qint64 Limit) {
    return Width > 0 && Height > 0 && Width * Height <= Limit;
}

// The coarsest DCT scale of a Width x Height JPEG that still covers Fit.
int coveringScale(int Width, int Height, QSize Fit) {
    for (int d : {8, 4, 2})
        if ((Width + d - 1) / d >= Fit.width() && (Height + d - 1) / d >= Fit.height()) return d;
    return 1;
}

// The embedded preview, when it covers Fit (stored terms).
bool readPreview(libraw_data_t& Raw, QSize Fit, Decoded& Out, qint64 Limit) {
    // The preview's kind is known only once it is unpacked; its size before.
    const libraw_thumbnail_t& t = Raw.thumbnail;
    if (t.twidth > 0 && t.theight > 0 && (t.twidth < Fit.width() || t.theight < Fit.height()))
        return false;
    if (libraw().unpack_thumb(&Raw) != LIBRAW_SUCCESS || !t.thumb || t.tlength == 0) return false;
    if (t.tformat == LIBRAW_THUMBNAIL_JPEG) {
        const QByteArray jpeg = QByteArray::fromRawData(t.thumb, qsizetype(t.tlength));
        int w = 0, h = 0;
        if (!jpegSize(jpeg, w, h) || w < Fit.width() || h < Fit.height() ||
            !acceptable(w, h, Limit))
            return false;
        return decodeJpeg(jpeg, coveringScale(w, h, Fit), Out);
    }
    if (t.tformat == LIBRAW_THUMBNAIL_BITMAP && t.tcolors == 3 &&
        std::size_t(t.tlength) >= std::size_t(t.twidth) * t.theight * 3 &&
        acceptable(t.twidth, t.theight, Limit)) {
        PixelBuffer pixels(std::size_t(t.twidth) * t.theight * 3);
        std::memcpy(pixels.data(), t.thumb, pixels.size());
        Out.Pixels = std::move(pixels);
        Out.Width = t.twidth;
        Out.Height = t.theight;
        return true;
    }
    return false;
}

bool fail(Decoded& Out, TLoadError Error, const QString& Reason = QString()) {
    Out.Failure = {Error, Reason};
    return false;
}

bool failed(Decoded& Out, int Error) {
    qCInfo(lcImaging, "LibRaw: %s", libraw().strerror(Error));
    return fail(Out,
                Error == LIBRAW_UNSUFFICIENT_MEMORY ? TLoadError::TooLarge
                : Error == LIBRAW_FILE_UNSUPPORTED  ? TLoadError::UnknownFormat
                                                    : TLoadError::Damaged,
                QString::fromUtf8(libraw().strerror(Error)));
}

// What developing holds: the sensor's values (2 bytes a photosite), LibRaw's working picture
// (4 x 2 bytes a pixel of its output) and the 8-bit RGB copies.
qint64 developBytes(const libraw_image_sizes_t& S, bool Half) {
    const qint64 out = qint64(S.width) * S.height / (Half ? 4 : 1);
    return qint64(S.raw_width) * S.raw_height * 2 + out * (8 + 3 + 3);
}

bool develop(libraw_data_t& Raw, bool Half, bool Thumbnail, Decoded& Out) {
    const TDecodeBudget hold(
        Thumbnail ? std::min(developBytes(Raw.sizes, Half), TDecodeBudget::Total) : 0);
    libraw_output_params_t& p = Raw.params;
    p.use_camera_wb = 1;
    p.output_bps = 8;
    p.user_flip = 0; // stored as the sensor lies; the orientation turns it
    p.half_size = Half ? 1 : 0;
    int error = libraw().unpack(&Raw);
    if (error == LIBRAW_SUCCESS) error = libraw().dcraw_process(&Raw);
    if (error != LIBRAW_SUCCESS) return failed(Out, error);
    libraw_processed_image_t* image = libraw().dcraw_make_mem_image(&Raw, &error);
    if (!image) return failed(Out, error);
    const std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)> owned(
        image, libraw().dcraw_clear_mem);
    const std::size_t size = std::size_t(image->width) * image->height * 3;
    if (image->type != LIBRAW_IMAGE_BITMAP || image->colors != 3 || image->bits != 8 ||
        image->data_size < size)
        return fail(Out, TLoadError::UnknownFormat,
                    QCoreApplication::translate("Imaging", "not an RGB picture"));
    PixelBuffer pixels(size);
    std::memcpy(pixels.data(), image->data, size);
    Out.Pixels = std::move(pixels);
    Out.Width = image->width;
    Out.Height = image->height;
    return true;
}

} // namespace

bool isRawName(const QString& FileName) {
    static const char* const extensions[] = {"cr2", "cr3", "nef", "nrw", "arw", "srf", "sr2",
                                             "dng", "orf", "rw2", "raf", "pef", "srw", "kdc",
                                             "raw", "3fr", "erf", "mrw", "x3f"};
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    for (const char* e : extensions)
        if (suffix == QLatin1String(e)) return true;
    return false;
}

namespace {

// The rest of a read once LibRaw has opened the file.
bool readOpened(libraw_data_t& Raw, Decoded& Out, QSize Box, qint64 Limit) {
    const libraw_image_sizes_t& s = Raw.sizes;
    if (!acceptable(s.raw_width, s.raw_height, Limit) || !acceptable(s.width, s.height, Limit))
        return fail(Out, TLoadError::TooLarge);
    const QSize full(s.width, s.height);
    const TOrientation orientation = orientationOf(s.flip);
    bool ok = false;
    if (Box.width() > 0 && Box.height() > 0) {
        const QSize storedBox = OrientedSize(Box, orientation);
        const QSize fit =
            TRGBImage::FitSize(full.width(), full.height(), storedBox.width(), storedBox.height());
        ok = readPreview(Raw, fit, Out, Limit) || develop(Raw, true, true, Out);
    } else {
        ok = develop(Raw, false, false, Out);
    }
    if (!ok) return false;
    Out.Metadata = Out.Metadata.WithOrientation(orientation);
    Out.FullSize = full;
    return true;
}

} // namespace

namespace {

// A raw file opened by LibRaw, which reads the parts it needs (a preview touches a small part
// of the file). Read through the file, not mapped: a file cut short by another program while
// mapped would end the process (SIGBUS); mapping measured no faster.
struct RawFile {
    RawHandle Data;
    int Opened = LIBRAW_IO_ERROR;

    explicit RawFile(const QString& FileName) {
        if (!TRawLibrary::Open()) return;
        Data.reset(libraw().init(LIBRAW_OPTIONS_NONE));
        Opened = Data ? libraw().open_file(Data.get(), QFile::encodeName(FileName).constData())
                      : LIBRAW_UNSUFFICIENT_MEMORY;
    }
};

} // namespace

QString rawMissingDecoder() {
    return TRawLibrary::Open()
               ? QString()
               : QCoreApplication::translate("Imaging", "no raw library (libraw20)");
}

std::optional<bool> readRawFile(const QString& FileName, Decoded& Out, QSize Box, qint64 Limit) {
    if (const QString missing = rawMissingDecoder(); !missing.isEmpty())
        return fail(Out, TLoadError::UnknownFormat, missing);
    const RawFile raw(FileName);
    if (raw.Opened == LIBRAW_FILE_UNSUPPORTED) return std::nullopt;
    if (raw.Opened != LIBRAW_SUCCESS) return failed(Out, raw.Opened);
    Out.Metadata = TPictureMetadata::FromFile(FileName);
    return readOpened(*raw.Data, Out, Box, Limit);
}

TPictureMetadata rawCameraMetadata(const QString& FileName) {
    const RawFile raw(FileName);
    if (raw.Opened != LIBRAW_SUCCESS) return TPictureMetadata();
    const libraw_data_t& d = *raw.Data;
    TPictureMetadata::TCameraRecord record;
    record.Make = QString::fromUtf8(d.idata.make).trimmed();
    record.Model = QString::fromUtf8(d.idata.model).trimmed();
    // LibRaw turns the camera's local date into a time as if it were this machine's local time.
    if (d.other.timestamp > 0)
        record.Taken = QDateTime::fromSecsSinceEpoch(qint64(d.other.timestamp)).toLocalTime();
    record.ExposureSeconds = d.other.shutter;
    record.FNumber = d.other.aperture;
    record.FocalLength = d.other.focal_len;
    record.Iso = int(std::lround(d.other.iso_speed));
    return TPictureMetadata::FromCameraRecord(record);
}

QSize rawSize(const QString& FileName) {
    const RawFile raw(FileName);
    if (raw.Opened != LIBRAW_SUCCESS) return QSize();
    const libraw_image_sizes_t& s = raw.Data->sizes;
    return OrientedSize(QSize(s.width, s.height), orientationOf(s.flip));
}

} // namespace quillo::codecs
