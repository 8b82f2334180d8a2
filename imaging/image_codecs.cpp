#include "imaging/image_codecs.h"

#include "imaging/imaging_log.h"
#include "imaging/rgb_image.h"

#include <Magick++.h>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <tiffio.h>
#include <turbojpeg.h>

namespace quillo::codecs {

namespace {

// Pictures above this many pixels are refused before any allocation (1.5 GB of RGB).
constexpr qint64 MaxPixels = qint64(1) << 29;
// A thumbnail decode (two run at once while a folder is browsed) may produce at most this many
// pixels at the scale it decodes at: 16.7 million, 48 MB of RGB plus the toolkit's 64 MB
// picture on the way. Anything larger claimed by a small file is refused like an unreadable one.
constexpr qint64 MaxThumbnailPixels = qint64(1) << 24;
// Files above this size are not read at all.
constexpr qint64 MaxFileSize = qint64(1) << 30;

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

// The toolkit's own image readers report what libpng and friends say under this category.
QtMessageHandler previousMessageHandler = nullptr;
void routeToolkitImageMessages(QtMsgType Type, const QMessageLogContext& Context,
                               const QString& Message) {
    if (Type != QtFatalMsg && Context.category &&
        qstrcmp(Context.category, "qt.gui.imageio") == 0) {
        qCInfo(lcImaging).noquote() << Message;
        return;
    }
    if (previousMessageHandler) previousMessageHandler(Type, Context, Message);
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

bool readMagick(const QByteArray& Data, const char* Magick, Decoded& Out, qint64 Limit) {
    try {
        const Magick::Blob blob(Data.constData(), size_t(Data.size()));
        {
            // The size from the header first: the library would allocate what it claims.
            Magick::Image probe;
            probe.quiet(true);
            probe.subImage(0);
            probe.subRange(1);
            probe.magick(Magick);
            probe.ping(blob);
            if (!sizeAcceptable(qint64(probe.columns()), qint64(probe.rows()), Limit)) return false;
        }
        Magick::Image image;
        image.quiet(true);
        image.subImage(0); // the flattened picture of a layered file only
        image.subRange(1);
        image.magick(Magick);
        image.read(blob);
        const qint64 w = qint64(image.columns()), h = qint64(image.rows());
        if (!sizeAcceptable(w, h, Limit)) return false;
        if (image.colorSpace() == Magick::CMYKColorspace) image.colorSpace(Magick::sRGBColorspace);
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
    } catch (const std::exception&) {
        return false;
    }
}

bool readQt(const QByteArray& Data, Decoded& Out, qint64 Limit) {
    QByteArray bytes = Data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false); // the orientation is applied by the caller, once
    const QSize size = reader.size();
    if (size.isValid() && !sizeAcceptable(size.width(), size.height(), Limit)) return false;
    QImage image;
    if (!reader.read(&image)) return false;
    if (!sizeAcceptable(image.width(), image.height(), Limit)) return false;
    return fromQImage(image, Out);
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

bool reportSize(const Decoded& Picture, QSize* FullSize) {
    if (FullSize) *FullSize = QSize(Picture.Width, Picture.Height);
    return true;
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
        // Camera panoramas exceed Qt's default 256 MB per picture.
        QImageReader::setAllocationLimit(1024);
        TIFFSetWarningHandler(tiffMessage);
        TIFFSetErrorHandler(tiffMessage);
        previousMessageHandler = qInstallMessageHandler(routeToolkitImageMessages);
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

bool readFile(const QString& FileName, Decoded& Out, QSize Box, QSize* FullSize) {
    initialize();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > MaxFileSize)
        return false;
    const QByteArray data = readWhole(file); // per-thread storage: used only in this call
    file.close();
    if (data.isEmpty()) return false;
    Out.Metadata = TPictureMetadata::FromBytes(data);
    const bool thumbnail = Box.width() > 0 && Box.height() > 0;
    const qint64 limit = thumbnail ? MaxThumbnailPixels : MaxPixels;

    if (isJpeg(data)) {
        int w = 0, h = 0;
        if (jpegSize(data, w, h)) {
            // The box is upright; the decoder works on the stored picture.
            const QSize storedBox = OrientedSize(Box, Out.Metadata.Orientation());
            const int d = coveringDenominator(w, h, storedBox);
            const tjscalingfactor f{1, d};
            const bool fits = isProgressiveJpeg(data)
                                  ? sizeAcceptable(w, h, limit)
                                  : sizeAcceptable(TJSCALED(w, f), TJSCALED(h, f), limit);
            if (!fits) {
                qCInfo(lcImaging, "%s: %dx%d is too large to decode here", qUtf8Printable(FileName),
                       w, h);
                return false;
            }
            if (decodeJpeg(data, d, Out)) {
                if (FullSize) *FullSize = QSize(w, h);
                return true;
            }
        }
        return readQt(data, Out, limit) && reportSize(Out, FullSize);
    }
    bool ok = false;
    if (startsWith(data, 0, "8BPS", 4))
        ok = readMagick(data, "PSD", Out, limit);
    else if (isEmf(data))
        ok = false;
    else if (isWmf(data))
        ok = readMagick(data, "WMF", Out, limit);
    else if (startsWith(data, 2048, "PCD_IPI", 7))
        ok = readMagick(data, "PCD", Out, limit);
    else if (isPcx(data))
        ok = readMagick(data, "PCX", Out, limit);
    else if (extensionOf(FileName) == QLatin1String("tga"))
        ok = readMagick(data, "TGA", Out, limit) || readQt(data, Out, limit);
    else
        ok = readQt(data, Out, limit);
    return ok && reportSize(Out, FullSize);
}

bool fromQImage(const QImage& Image, Decoded& Out) {
    if (Image.isNull() || !sizeAcceptable(Image.width(), Image.height())) return false;
    const int w = Image.width(), h = Image.height();
    PixelBuffer pixels(size_t(w) * size_t(h) * 3);
    const size_t row = size_t(w) * 3;
    if (Image.format() == QImage::Format_RGB888) {
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + y * row, Image.constScanLine(y), row);
    } else if (Image.hasAlphaChannel() || Image.format() == QImage::Format_RGB32) {
        // RGB32 has no alpha: its fourth byte is undefined (a screen grab of a window Qt did
        // not draw leaves it 0) and must not make the pixel transparent.
        const bool alpha = Image.hasAlphaChannel();
        const QImage src =
            alpha ? Image.convertToFormat(QImage::Format_ARGB32_Premultiplied) : Image;
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            std::uint8_t* d = pixels.data() + y * row;
            for (int x = 0; x < w; ++x, d += 3) {
                // premultiplied colour over white: c + (255 - alpha)
                const int white = alpha ? 255 - qAlpha(s[x]) : 0;
                d[0] = std::uint8_t(qRed(s[x]) + white);
                d[1] = std::uint8_t(qGreen(s[x]) + white);
                d[2] = std::uint8_t(qBlue(s[x]) + white);
            }
        }
    } else {
        const QImage src = Image.convertToFormat(QImage::Format_RGB888);
        if (src.isNull()) return false;
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + y * row, src.constScanLine(y), row);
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

QByteArray encodeQt(const std::uint8_t* Pixels, int Width, int Height, const char* Format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, Format);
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
        return encodeQt(Pixels, Width, Height, "png");
    case Format::Psd:
        return encodePsd(Pixels, Width, Height);
    case Format::Tga:
        return encodeMagick(Pixels, Width, Height, "TGA");
    case Format::Tiff:
        return encodeQt(Pixels, Width, Height, "tiff");
    }
    return {};
}

bool writeFileSafely(const QString& FileName, const QByteArray& Bytes) {
    if (Bytes.isEmpty()) return false;
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(Bytes) != Bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace quillo::codecs
