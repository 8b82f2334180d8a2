// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/image_codecs.h"

#include "base/regular_file.h"
#include "base/whole_file_writer.h"
#include "imaging/decode_budget.h"
#include "imaging/heif_codec.h"
#include "imaging/imaging_log.h"
#include "imaging/jxl_codec.h"
#include "imaging/photo_formats.h"
#include "imaging/png_chunks.h"
#include "imaging/png_reader.h"
#include "imaging/raw_codec.h"
#include "imaging/rgb_image.h"
#include "imaging/vips_reader.h"

#include <Magick++.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <png.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <turbojpeg.h>
#include <unistd.h>

namespace quillo::codecs {

namespace {

// Pictures above this many pixels are refused before any allocation (1.5 GB of RGB).
constexpr qint64 MaxPixels = 500'000'000;
// What a whole-picture decode may hold beyond the RGB picture it returns: the file's bytes and
// the decoder's own buffers (a progressive JPEG's coefficients, the toolkit's picture). Above it
// the picture is read through libvips (straight into the RGB buffer) or refused.
constexpr qint64 MaxExtraBytes = qint64(300) << 20;
// A thumbnail decode through the toolkit (whole picture, then shrunk) above this many bytes
// goes to libvips instead, which shrinks on load.
constexpr qint64 MaxWholeThumbnailBytes = qint64(64) << 20;
// What a libvips pipeline holds besides the file: a few bands of rows, and for an interlaced
// PNG the whole picture up to its disc threshold (100 MB), beyond which it goes to a temporary
// file.
constexpr qint64 VipsWorkingBytes = qint64(32) << 20;
constexpr qint64 VipsWholeLimit = qint64(100) << 20;
// Files above this size are not read into memory.
constexpr qint64 MaxFileSize = qint64(256) << 20;

bool sizeAcceptable(qint64 Width, qint64 Height, qint64 Limit = MaxPixels) {
    return Width > 0 && Height > 0 && Width * Height <= Limit;
}

// libtiff prints its warnings and errors ("TIFFReadDirectory: Warning, ...") on standard error
// unless told otherwise; they go to the log, and the caller reports the failure its own way.
void tiffMessage(const char* Module, const char* Format, va_list Arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, Format, Arguments);
    qCInfo(lcImaging, "libtiff: %s: %s", Module ? Module : "", text);
}

// One TurboJPEG handle per thread and direction: handles are not thread-safe, and creating one
// per picture costs an allocation of the library's state each time.
struct TjHandle {
    tjhandle Handle;
    explicit TjHandle(bool Compress) : Handle(Compress ? tjInitCompress() : tjInitDecompress()) {}
    ~TjHandle() {
        if (Handle) tjDestroy(Handle);
    }
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
};

tjhandle decompressor() {
    thread_local TjHandle h(false);
    return h.Handle;
}

tjhandle compressor() {
    thread_local TjHandle h(true);
    return h.Handle;
}

bool fail(Decoded& Out, TLoadError Error, const QString& Reason = QString()) {
    Out.Failure = {Error, Reason};
    return false;
}

// Memory a decode may claim: the whole budget of the thumbnail workers for a box, else the
// extra a whole-picture decode may hold.
struct Purpose {
    QSize Box;       // stored terms; invalid for a whole picture
    qint64 FileSize; // bytes held while decoding
    bool thumbnail() const { return Box.isValid() && !Box.isEmpty(); }
};

// Magick++ keeps 16-bit RGBA (8 bytes a pixel) plus our RGB copy.
constexpr qint64 MagickBytesPerPixel = 11;

// RGBA bytes (not premultiplied) of Count pixels into Out's colours and alpha.
void splitAlpha(const std::uint8_t* Rgba, size_t Count, Decoded& Out) {
    PixelBuffer pixels(Count * 3);
    PixelBuffer alpha(Count);
    for (size_t i = 0; i < Count; ++i, Rgba += 4) {
        std::memcpy(pixels.data() + i * 3, Rgba, 3);
        alpha.data()[i] = Rgba[3];
    }
    Out.Pixels = std::move(pixels);
    Out.Alpha = std::move(alpha);
}

bool readMagick(const QByteArray& Data, const char* Magick, Decoded& Out, const Purpose& P) {
    try {
        const Magick::Blob blob(Data.constData(), size_t(Data.size()));
        qint64 need = 0;
        {
            // The size from the header first: the library would allocate what it claims.
            Magick::Image probe;
            probe.quiet(true);
            probe.subImage(0);
            probe.subRange(1);
            probe.magick(Magick);
            probe.ping(blob);
            if (!sizeAcceptable(qint64(probe.columns()), qint64(probe.rows())))
                return fail(Out, TLoadError::TooLarge);
            const qint64 pixels = qint64(probe.columns()) * qint64(probe.rows());
            need = P.FileSize + pixels * MagickBytesPerPixel;
            if (!P.thumbnail() && need > MaxExtraBytes + pixels * 3)
                return fail(Out, TLoadError::TooLarge);
        }
        const TDecodeBudget hold(P.thumbnail() ? need : 0);
        if (!hold.Held()) return fail(Out, TLoadError::TooLarge);
        Magick::Image image;
        image.quiet(true);
        image.subImage(0); // the flattened picture of a layered file only
        image.subRange(1);
        image.magick(Magick);
        image.read(blob);
        const qint64 w = qint64(image.columns()), h = qint64(image.rows());
        if (!sizeAcceptable(w, h)) return fail(Out, TLoadError::TooLarge);
        if (image.colorSpace() == Magick::CMYKColorspace) image.colorSpace(Magick::sRGBColorspace);
        if (image.matte() && Out.KeepAlpha) {
            PixelBuffer rgba(size_t(w * h * 4));
            image.write(0, 0, size_t(w), size_t(h), "RGBA", Magick::CharPixel, rgba.data());
            splitAlpha(rgba.data(), size_t(w * h), Out);
            Out.Width = int(w);
            Out.Height = int(h);
            return true;
        }
        if (image.matte()) {
            Magick::Image white(Magick::Geometry(size_t(w), size_t(h)), Magick::Color("white"));
            white.composite(image, 0, 0, Magick::OverCompositeOp);
            image = white;
        }
        PixelBuffer pixels(size_t(w * h * 3));
        image.write(0, 0, size_t(w), size_t(h), "RGB", Magick::CharPixel, pixels.data());
        Out.Pixels = std::move(pixels);
        Out.Width = int(w);
        Out.Height = int(h);
        return true;
    } catch (const std::exception& e) {
        return fail(Out, TLoadError::Damaged, QString::fromLocal8Bit(e.what()));
    }
}

// The toolkit's picture (4 bytes a pixel) and our RGB copy (3), or libvips when that is too much
// for the purpose.
bool readQt(const QByteArray& Data, Decoded& Out, const Purpose& P) {
    QByteArray bytes = Data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false); // the orientation is applied by the caller, once
    const QSize size = reader.size();
    if (!reader.canRead()) return fail(Out, TLoadError::UnknownFormat);
    if (size.isValid()) {
        if (!sizeAcceptable(size.width(), size.height())) return fail(Out, TLoadError::TooLarge);
        const qint64 pixels = qint64(size.width()) * size.height();
        const bool whole = P.thumbnail() ? P.FileSize + pixels * 7 <= MaxWholeThumbnailBytes
                                         : P.FileSize + pixels * 4 <= MaxExtraBytes;
        Out.FullSize = size;
        if (!whole) {
            const TDecodeBudget hold(P.thumbnail() ? P.FileSize + VipsWorkingBytes +
                                                         std::min(pixels * 4, VipsWholeLimit)
                                                   : 0);
            if (!hold.Held()) return fail(Out, TLoadError::TooLarge);
            return readWithVips(-1, &Data, P.Box, Out, Out.Failure);
        }
    }
    const TDecodeBudget hold(P.thumbnail() ? P.FileSize + MaxWholeThumbnailBytes : 0);
    if (!hold.Held()) return fail(Out, TLoadError::TooLarge);
    QImage image;
    if (!reader.read(&image)) return fail(Out, TLoadError::Damaged, reader.errorString());
    if (!sizeAcceptable(image.width(), image.height())) return fail(Out, TLoadError::TooLarge);
    return fromQImage(image, Out) || fail(Out, TLoadError::TooLarge);
}

// A progressive JPEG keeps the coefficients of the whole picture (about as many bytes as its
// RGB pixels) whatever the scale it is decoded at.
bool isProgressiveJpeg(const QByteArray& Data) {
    const qsizetype n = Data.size();
    for (qsizetype i = 2; i + 4 <= n;) {
        if (uchar(Data[i]) != 0xFF) return false;
        const uchar marker = uchar(Data[i + 1]);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE) return true;
        if ((marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
             marker != 0xCC) ||
            marker == 0xDA)
            return false; // another frame type, or the scan data begins
        i += 2 + ((qsizetype(uchar(Data[i + 2])) << 8) | uchar(Data[i + 3]));
    }
    return false;
}

bool startsWith(const QByteArray& Data, qsizetype Offset, const char* Magic, qsizetype Length) {
    return Data.size() >= Offset + Length &&
           std::memcmp(Data.constData() + Offset, Magic, Length) == 0;
}

// Enhanced metafiles: no library here renders them, so they are refused by content.
bool isEmf(const QByteArray& Data) {
    return startsWith(Data, 0, "\x01\x00\x00\x00", 4) && startsWith(Data, 40, " EMF", 4);
}

bool isWmf(const QByteArray& Data) {
    return startsWith(Data, 0, "\xD7\xCD\xC6\x9A", 4) || // placeable header (APM)
           startsWith(Data, 0, "\x01\x00\x09\x00\x00\x03", 6) ||
           startsWith(Data, 0, "\x02\x00\x09\x00\x00\x03", 6);
}

bool isPcx(const QByteArray& Data) {
    if (Data.size() < 128 || uchar(Data[0]) != 0x0A || uchar(Data[2]) > 1) return false;
    const uchar version = uchar(Data[1]);
    return version == 0 || (version >= 2 && version <= 5);
}

// The file's bytes in a per-thread buffer that is reused from picture to picture: a fresh
// buffer of a few megabytes costs more in page faults than decoding a thumbnail. The result is
// valid until the thread's next call.
QByteArray readWhole(QFile& File) {
    constexpr qint64 MaxKept = qint64(64) << 20;
    thread_local PixelBuffer kept;
    const qint64 size = File.size();
    PixelBuffer once;
    PixelBuffer* buffer = &kept;
    if (size > MaxKept) buffer = &once;
    if (qint64(buffer->size()) < size)
        *buffer = PixelBuffer(std::size_t(std::max(size, qint64(8) << 20)));
    const qint64 got = File.read(reinterpret_cast<char*>(buffer->data()), size);
    if (got <= 0) return QByteArray();
    if (buffer == &once) // not kept: the caller gets its own copy
        return QByteArray(reinterpret_cast<const char*>(once.data()), got);
    return QByteArray::fromRawData(reinterpret_cast<const char*>(kept.data()), got);
}

QString extensionOf(const QString& FileName) {
    return QFileInfo(FileName).suffix().toLower();
}

} // namespace

void initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // Pictures are decoded two at a time on our own workers; the library's own thread team
        // would only oversubscribe the cores.
        Magick::ResourceLimits::thread(1);
        // A backstop for readers that report no size before decoding; the others are checked
        // against the same limit before the toolkit allocates.
        QImageReader::setAllocationLimit(int(MaxExtraBytes >> 20));
        TIFFSetWarningHandler(tiffMessage);
        TIFFSetErrorHandler(tiffMessage);
    });
}

bool isJpeg(const QByteArray& Data) {
    return startsWith(Data, 0, "\xFF\xD8\xFF", 3);
}

bool jpegSize(const QByteArray& Data, int& Width, int& Height) {
    int subsampling = 0, colorspace = 0;
    return isJpeg(Data) &&
           tjDecompressHeader3(decompressor(),
                               reinterpret_cast<const unsigned char*>(Data.constData()),
                               static_cast<unsigned long>(Data.size()), &Width, &Height,
                               &subsampling, &colorspace) == 0 &&
           sizeAcceptable(Width, Height);
}

bool decodeJpeg(const QByteArray& Data, int Denominator, Decoded& Out) {
    int w = 0, h = 0;
    if (!jpegSize(Data, w, h)) return false;
    const tjscalingfactor factor{1, Denominator};
    const int sw = TJSCALED(w, factor), sh = TJSCALED(h, factor);
    PixelBuffer pixels(size_t(sw) * size_t(sh) * 3);
    if (tjDecompress2(decompressor(), reinterpret_cast<const unsigned char*>(Data.constData()),
                      static_cast<unsigned long>(Data.size()), pixels.data(), sw, sw * 3, sh,
                      TJPF_RGB, Denominator > 1 ? TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE : 0) != 0) {
        // A warning (for example a truncated file) still leaves a usable picture.
        if (tjGetErrorCode(decompressor()) != TJERR_WARNING) return false;
    }
    Out.Pixels = std::move(pixels);
    Out.Width = sw;
    Out.Height = sh;
    return true;
}

namespace {
// The coarsest DCT scale whose decoded size still covers the picture fitted into Box.
int coveringDenominator(int Width, int Height, QSize Box) {
    if (Box.width() <= 0 || Box.height() <= 0) return 1;
    const QSize fit = TRGBImage::FitSize(Width, Height, Box.width(), Box.height());
    for (int d : {8, 4, 2}) {
        const tjscalingfactor f{1, d};
        if (TJSCALED(Width, f) >= fit.width() && TJSCALED(Height, f) >= fit.height()) return d;
    }
    return 1;
}
} // namespace

namespace {

// The bytes a progressive JPEG's coefficients take (64 values of 2 bytes a block, every
// component), which libjpeg keeps for the whole picture whatever the scale it decodes at.
qint64 coefficientBytes(int Width, int Height, int Subsampling, int Colorspace) {
    if (Subsampling < 0 || Subsampling >= TJ_NUMSAMP) Subsampling = TJSAMP_444;
    const qint64 mcuW = tjMCUWidth[Subsampling], mcuH = tjMCUHeight[Subsampling];
    const qint64 mcus = ((Width + mcuW - 1) / mcuW) * ((Height + mcuH - 1) / mcuH);
    const qint64 luma = mcus * (mcuW / 8) * (mcuH / 8);
    const int chroma = Subsampling == TJSAMP_GRAY ? 0 : 2;
    const int full = Colorspace == TJCS_CMYK || Colorspace == TJCS_YCCK ? 2 : 1;
    return (luma * full + mcus * chroma) * 128;
}

bool readJpeg(const QByteArray& Data, Decoded& Out, const Purpose& P) {
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(
            decompressor(), reinterpret_cast<const unsigned char*>(Data.constData()),
            static_cast<unsigned long>(Data.size()), &w, &h, &subsampling, &colorspace) != 0)
        return readQt(Data, Out, P); // what TurboJPEG cannot parse, the toolkit may
    if (!sizeAcceptable(w, h)) return fail(Out, TLoadError::TooLarge);
    const int d = coveringDenominator(w, h, P.Box);
    const tjscalingfactor f{1, d};
    const qint64 scaled = qint64(TJSCALED(w, f)) * TJSCALED(h, f) * 3;
    const qint64 extra =
        P.FileSize +
        (isProgressiveJpeg(Data) ? coefficientBytes(w, h, subsampling, colorspace) : 0);
    const TDecodeBudget hold(P.thumbnail() ? extra + scaled : 0);
    if (!hold.Held() || (!P.thumbnail() && extra > MaxExtraBytes))
        return fail(Out, TLoadError::TooLarge);
    if (!decodeJpeg(Data, d, Out))
        return fail(Out, TLoadError::Damaged,
                    QString::fromLocal8Bit(tjGetErrorStr2(decompressor())));
    Out.FullSize = QSize(w, h);
    return true;
}

// Only a regular file is opened, without waiting (base/regular_file.h).
bool openPicture(const QString& FileName, QFile& File, Decoded& Out) {
    QString why;
    switch (OpenRegularFile(File, FileName, &why)) {
    case TRegularOpen::Opened:
        break;
    case TRegularOpen::Failed:
        return fail(Out, TLoadError::NotOpened, why);
    case TRegularOpen::NotRegular:
        return fail(Out, TLoadError::UnknownFormat, why);
    }
    if (File.size() <= 0)
        return fail(Out, TLoadError::Damaged, QCoreApplication::translate("Imaging", "empty file"));
    return true;
}

// A PNG checked chunk by chunk before any library sees it; a big one goes to libvips straight
// from the file.
bool readPng(const QString& FileName, QFile& File, Decoded& Out, const Purpose& P) {
    const TPngScan scan = ScanPng(File);
    if (scan.Result == TPngScan::Verdict::Damaged)
        return fail(Out, TLoadError::Damaged, QString::fromLatin1(scan.Why));
    if (!sizeAcceptable(scan.Size.width(), scan.Size.height()))
        return fail(Out, TLoadError::TooLarge);
    if (scan.Result == TPngScan::Verdict::Trim)
        qCInfo(lcImaging, "%s: %s", qUtf8Printable(FileName), scan.Why);
    // Decoded whole straight into the RGB buffer (nothing beyond the file's bytes), unless a
    // thumbnail of a big picture is better shrunk on load.
    const qint64 pixels = qint64(scan.Size.width()) * scan.Size.height();
    const bool whole = !P.thumbnail() || P.FileSize + pixels * 3 <= MaxWholeThumbnailBytes;
    if (whole || scan.Result == TPngScan::Verdict::Trim) {
        if (P.FileSize > MaxFileSize || !File.seek(0)) return fail(Out, TLoadError::TooLarge);
        const QByteArray data = TrimPng(readWhole(File), scan);
        if (data.isEmpty()) return fail(Out, TLoadError::NotOpened, File.errorString());
        Out.Metadata = TPictureMetadata::FromBytes(data);
        if (!whole) return readQt(data, Out, P); // shrunk on load from the trimmed bytes
        const TDecodeBudget hold(P.thumbnail() ? P.FileSize + pixels * 3 : 0);
        if (!hold.Held()) return fail(Out, TLoadError::TooLarge);
        return readPngRgb(data, Out);
    }
    Out.Metadata = TPictureMetadata::FromFile(FileName);
    const TDecodeBudget hold(P.thumbnail()
                                 ? VipsWorkingBytes +
                                       (scan.Interlaced ? std::min(pixels * 4, VipsWholeLimit) : 0)
                                 : 0);
    if (!hold.Held()) return fail(Out, TLoadError::TooLarge);
    ::lseek(File.handle(), 0, SEEK_SET);
    Out.FullSize = scan.Size;
    return readWithVips(File.handle(), nullptr, P.Box, Out, Out.Failure);
}

} // namespace

namespace {
// A JPEG's size from its frame header, walking the markers with seeks (no segment is read
// whole); invalid when there is none before the scan.
QSize jpegFrameSize(QFile& File) {
    qint64 at = 2;
    for (int segments = 0; segments < 10000; ++segments) {
        uchar m[9];
        if (!File.seek(at) || File.read(reinterpret_cast<char*>(m), 4) != 4 || m[0] != 0xFF)
            return QSize();
        if (m[1] == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const bool frame =
            m[1] >= 0xC0 && m[1] <= 0xCF && m[1] != 0xC4 && m[1] != 0xC8 && m[1] != 0xCC;
        if (frame) {
            if (File.read(reinterpret_cast<char*>(m + 4), 5) != 5) return QSize();
            return QSize((m[7] << 8) | m[8], (m[5] << 8) | m[6]);
        }
        if (m[1] == 0xDA || m[1] == 0xD9) return QSize();
        at += 2 + ((qint64(m[2]) << 8) | m[3]);
    }
    return QSize();
}
} // namespace

QSize readStoredSize(const QString& FileName) {
    initialize();
    Decoded unused;
    QFile file;
    if (!openPicture(FileName, file, unused)) return QSize();
    const QByteArray head = file.peek(8);
    QSize size;
    if (IsPng(head)) {
        const TPngScan scan = ScanPng(file);
        if (scan.Result != TPngScan::Verdict::Damaged) size = scan.Size;
    } else if (startsWith(head, 0, "\xFF\xD8\xFF", 3)) {
        size = jpegFrameSize(file);
    } else {
        QImageReader reader(&file);
        reader.setAutoTransform(false);
        size = reader.size();
    }
    return size.isValid() && sizeAcceptable(size.width(), size.height()) ? size : QSize();
}

bool hasAlphaChannel(const QString& FileName) {
    initialize();
    Decoded unused;
    QFile file;
    if (!openPicture(FileName, file, unused)) return false;
    const QByteArray head = file.peek(4096);
    if (IsPng(head) || isJpeg(head) || isRawName(FileName) || file.size() > MaxFileSize)
        return false;
    if (isHeif(head) || isJxl(head)) return photoFormatHasAlpha(readWhole(file));
    const char* magick = startsWith(head, 0, "8BPS", 4)                  ? "PSD"
                         : isPcx(head)                                   ? "PCX"
                         : extensionOf(FileName) == QLatin1String("tga") ? "TGA"
                                                                         : nullptr;
    if (magick) {
        try {
            const QByteArray data = readWhole(file);
            Magick::Image probe;
            probe.quiet(true);
            probe.subImage(0);
            probe.subRange(1);
            probe.magick(magick);
            probe.ping(Magick::Blob(data.constData(), size_t(data.size())));
            return probe.matte();
        } catch (const std::exception&) {
            return false;
        }
    }
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    return QImage(1, 1, reader.imageFormat()).hasAlphaChannel();
}

bool readFile(const QString& FileName, Decoded& Out, QSize Box, QSize* FullSize) {
    initialize();
    Out.Failure = TLoadFailure();
    Out.FullSize = QSize();
    QFile file;
    if (!openPicture(FileName, file, Out)) return false;
    const QByteArray head = file.peek(8);
    const bool thumbnail = Box.width() > 0 && Box.height() > 0;
    Purpose purpose{QSize(), file.size()};
    bool ok = false;
    if (IsPng(head)) {
        // The box is upright; PNG keeps no orientation that the decoders apply.
        purpose.Box = thumbnail ? Box : QSize();
        ok = readPng(FileName, file, Out, purpose);
    } else if (const auto raw = readPhotoFile(FileName, head, Out, thumbnail ? Box : QSize())) {
        ok = *raw; // read where LibRaw needs it, never whole: a raw file is tens of megabytes
    } else {
        if (file.size() > MaxFileSize) return fail(Out, TLoadError::TooLarge);
        const QByteArray data = readWhole(file); // per-thread storage: used only in this call
        if (data.isEmpty()) return fail(Out, TLoadError::NotOpened, file.errorString());
        file.close();
        Out.Metadata = TPictureMetadata::FromBytes(data);
        // The box is upright; the decoders work on the stored picture.
        if (thumbnail) purpose.Box = OrientedSize(Box, Out.Metadata.Orientation());
        if (const auto read = readPhotoFormat(data, Out, thumbnail ? Box : QSize()))
            ok = *read;
        else if (isJpeg(data))
            ok = readJpeg(data, Out, purpose);
        else if (startsWith(data, 0, "8BPS", 4))
            ok = readMagick(data, "PSD", Out, purpose);
        else if (isEmf(data))
            ok = fail(Out, TLoadError::UnknownFormat,
                      QCoreApplication::translate("Imaging", "enhanced metafile"));
        else if (isWmf(data))
            ok = readMagick(data, "WMF", Out, purpose);
        else if (startsWith(data, 2048, "PCD_IPI", 7))
            ok = readMagick(data, "PCD", Out, purpose);
        else if (isPcx(data))
            ok = readMagick(data, "PCX", Out, purpose);
        else if (extensionOf(FileName) == QLatin1String("tga"))
            ok = readMagick(data, "TGA", Out, purpose) || readQt(data, Out, purpose);
        else
            ok = readQt(data, Out, purpose);
    }
    if (!ok) {
        qCInfo(lcImaging, "%s: %s%s%s", qUtf8Printable(FileName),
               qUtf8Printable(Out.Failure.Describe()), Out.Failure.Reason.isEmpty() ? "" : ": ",
               qUtf8Printable(Out.Failure.Reason));
        return false;
    }
    if (FullSize) *FullSize = Out.FullSize.isValid() ? Out.FullSize : QSize(Out.Width, Out.Height);
    return true;
}

namespace {
// Premultiplied colour over white: c + (255 - alpha). RGB32 has no alpha: its fourth byte is
// undefined (a screen grab of a window Qt did not draw leaves it 0) and must not make the pixel
// transparent.
void packOverWhite(const QImage& Strip, bool Alpha, std::uint8_t* Out) {
    const int w = Strip.width();
    for (int y = 0; y < Strip.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(Strip.constScanLine(y));
        for (int x = 0; x < w; ++x, Out += 3) {
            const int white = Alpha ? 255 - qAlpha(s[x]) : 0;
            Out[0] = std::uint8_t(qRed(s[x]) + white);
            Out[1] = std::uint8_t(qGreen(s[x]) + white);
            Out[2] = std::uint8_t(qBlue(s[x]) + white);
        }
    }
}
} // namespace

bool fromQImage(const QImage& Image, Decoded& Out) {
    if (Image.isNull() || !sizeAcceptable(Image.width(), Image.height())) return false;
    const int w = Image.width(), h = Image.height();
    if (Out.KeepAlpha && Image.hasAlphaChannel()) {
        const QImage rgba = Image.convertToFormat(QImage::Format_RGBA8888);
        if (rgba.isNull()) return false;
        PixelBuffer packed(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(packed.data() + size_t(y) * size_t(w) * 4, rgba.constScanLine(y),
                        size_t(w) * 4);
        splitAlpha(packed.data(), size_t(w) * size_t(h), Out);
        Out.Width = w;
        Out.Height = h;
        return true;
    }
    PixelBuffer pixels(size_t(w) * size_t(h) * 3);
    const size_t row = size_t(w) * 3;
    if (Image.format() == QImage::Format_RGB888) {
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + y * row, Image.constScanLine(y), row);
    } else {
        // Converted a strip of rows at a time: a whole converted copy would be a second picture.
        const bool alpha = Image.hasAlphaChannel();
        const int strip = std::max(1, int((qint64(4) << 20) / (qint64(w) * 4)));
        for (int y = 0; y < h; y += strip) {
            const int rows = std::min(strip, h - y);
            std::uint8_t* d = pixels.data() + size_t(y) * row;
            if (alpha || Image.format() == QImage::Format_RGB32) {
                const QImage part = Image.copy(0, y, w, rows);
                packOverWhite(alpha ? part.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    : part,
                              alpha, d);
            } else {
                const QImage part =
                    Image.copy(0, y, w, rows).convertToFormat(QImage::Format_RGB888);
                if (part.isNull()) return false;
                for (int r = 0; r < rows; ++r)
                    std::memcpy(d + size_t(r) * row, part.constScanLine(r), row);
            }
        }
    }
    Out.Pixels = std::move(pixels);
    Out.Width = w;
    Out.Height = h;
    return true;
}

QImage wrap(const std::uint8_t* Pixels, int Width, int Height) {
    return QImage(Pixels, Width, Height, qsizetype(Width) * 3, QImage::Format_RGB888);
}

namespace {

QByteArray encodeJpeg(const std::uint8_t* Pixels, int Width, int Height, int Quality) {
    unsigned char* out = nullptr;
    unsigned long size = 0;
    QByteArray result;
    if (tjCompress2(compressor(), Pixels, Width, Width * 3, Height, TJPF_RGB, &out, &size,
                    TJSAMP_420, Quality, 0) == 0)
        result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    return result;
}

void appendPng(png_structp Png, png_bytep Data, png_size_t Size) {
    static_cast<QByteArray*>(png_get_io_ptr(Png))
        ->append(reinterpret_cast<const char*>(Data), qsizetype(Size));
}

// 8-bit RGB through libpng itself: no image plugin to look up and no copy of the pixels. The
// file holds what Qt's writer put there (the picture and a 96 dpi density), no colour chunk:
// a profile the picture carries is added with the rest of its metadata.
QByteArray encodePng(const std::uint8_t* Pixels, int Width, int Height) {
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    if (setjmp(png_jmpbuf(png))) { // a libpng error: nothing is kept
        png_destroy_write_struct(&png, &info);
        out.clear();
        return {};
    }
    png_set_write_fn(png, &out, appendPng, nullptr);
    png_set_IHDR(png, info, png_uint_32(Width), png_uint_32(Height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    constexpr png_uint_32 kDotsPerMeter = 3780; // 96 dpi
    png_set_pHYs(png, info, kDotsPerMeter, kDotsPerMeter, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    const std::size_t row = std::size_t(Width) * 3;
    for (int y = 0; y < Height; ++y)
        png_write_row(png, Pixels + std::size_t(y) * row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

QByteArray encodeQt(const std::uint8_t* Pixels, int Width, int Height, const char* Format,
                    int Quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, Format);
    if (Quality >= 0) writer.setQuality(Quality);
    if (!writer.write(wrap(Pixels, Width, Height))) return {};
    return bytes;
}

QByteArray encodeMagick(const std::uint8_t* Pixels, int Width, int Height, const char* Magick) {
    try {
        Magick::Image image(size_t(Width), size_t(Height), "RGB", Magick::CharPixel, Pixels);
        image.depth(8);
        image.compressType(Magick::NoCompression);
        // The writers fall back to gray or palette layouts for pictures with few colours unless
        // the write itself asks for true colour; the formats promise 24-bit RGB.
        MagickCore::ImageInfo* info = MagickCore::CloneImageInfo(nullptr);
        info->type = MagickCore::TrueColorType;
        info->compression = MagickCore::NoCompression;
        std::strncpy(info->magick, Magick, MaxTextExtent - 1);
        MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
        MagickCore::Image* raw = image.image();
        std::strncpy(raw->magick, Magick, MaxTextExtent - 1);
        size_t length = 0;
        void* blob = MagickCore::ImageToBlob(info, raw, &length, exception);
        QByteArray result;
        if (blob && exception->severity < MagickCore::ErrorException)
            result = QByteArray(static_cast<const char*>(blob), qsizetype(length));
        MagickCore::RelinquishMagickMemory(blob);
        MagickCore::DestroyExceptionInfo(exception);
        MagickCore::DestroyImageInfo(info);
        return result;
    } catch (const std::exception&) {
        return {};
    }
}

// A flat 3-channel, 8-bit, uncompressed PSD. Written here because the library's writer turns
// pictures that happen to be gray into 1-channel files and adds a layer copy of the picture.
QByteArray encodePsd(const std::uint8_t* Pixels, int Width, int Height) {
    if (Width > 30000 || Height > 30000) // the format's limit
        return {};
    const qsizetype plane = qsizetype(Width) * Height;
    QByteArray out;
    out.reserve(26 + 12 + 2 + plane * 3);
    auto be16 = [&](int v) { out.append(char(v >> 8)).append(char(v)); };
    auto be32 = [&](quint32 v) {
        be16(int(v >> 16));
        be16(int(v & 0xFFFF));
    };
    out.append("8BPS", 4);
    be16(1);             // version
    out.append(6, '\0'); // reserved
    be16(3);             // channels
    be32(quint32(Height));
    be32(quint32(Width));
    be16(8); // bits per channel
    be16(3); // RGB
    be32(0); // colour mode data
    be32(0); // image resources
    be32(0); // layers and masks
    be16(0); // raw image data, planar
    const qsizetype start = out.size();
    out.resize(start + plane * 3);
    char* planes = out.data() + start;
    for (qsizetype i = 0; i < plane; ++i, Pixels += 3) {
        planes[i] = char(Pixels[0]);
        planes[plane + i] = char(Pixels[1]);
        planes[2 * plane + i] = char(Pixels[2]);
    }
    return out;
}

} // namespace

QByteArray encode(const std::uint8_t* Pixels, int Width, int Height, Format F, int Quality) {
    if (!Pixels || Width <= 0 || Height <= 0) return {};
    initialize();
    switch (F) {
    case Format::Bmp:
        return encodeQt(Pixels, Width, Height, "bmp");
    case Format::Jpeg:
        return encodeJpeg(Pixels, Width, Height, Quality);
    case Format::Png:
        return encodePng(Pixels, Width, Height);
    case Format::Psd:
        return encodePsd(Pixels, Width, Height);
    case Format::Tga:
        return encodeMagick(Pixels, Width, Height, "TGA");
    case Format::Tiff:
        return encodeQt(Pixels, Width, Height, "tiff");
    case Format::Webp:
        return encodeQt(Pixels, Width, Height, "webp", Quality);
    }
    return {};
}

namespace {
thread_local QString t_lastWriteError;
}

bool writeFileSafely(const QString& FileName, const QByteArray& Bytes) {
    t_lastWriteError.clear();
    if (Bytes.isEmpty()) return false;
    if (WholeFileWriter::TryWriteFile(FileName, Bytes, &t_lastWriteError)) return true;
    qCInfo(lcImaging) << t_lastWriteError; // the caller says it, in one line
    return false;
}

QString lastWriteError() {
    return t_lastWriteError;
}

} // namespace quillo::codecs
