// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/rgb_image.h"

#include "base/exception.h"
#include "imaging/image_codecs.h"
#include "imaging/photo_formats.h"
#include "imaging/pixel_ops.h"
#include "imaging/refused_picture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QThread>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace quillo {

namespace {

// Formats whose container its own library writes, metadata included; the others are encoded
// plainly and get their metadata from Exiv2.
enum class Container { Plain, Heic, Avif, Jxl };

// Ties a save format to its extension and its encoder. The codec is used only in Plain rows:
// writable and Save look at the container first, so the Png in the Heic, Avif and Jxl rows is
// never read.
struct FormatRow {
    TImageFormat format;
    const char* extension;
    codecs::Format codec;
    Container container = Container::Plain;
};

// The order here is the order WritableFormats reports. Each format and extension stands in one
// row, so the searches below may stop at the first match.
constexpr FormatRow FormatTable[] = {
    {TImageFormat::Bmp, "bmp", codecs::Format::Bmp},
    {TImageFormat::Jpg, "jpg", codecs::Format::Jpeg},
    {TImageFormat::Png, "png", codecs::Format::Png},
    {TImageFormat::Psd, "psd", codecs::Format::Psd},
    {TImageFormat::Tga, "tga", codecs::Format::Tga},
    {TImageFormat::Tiff, "tiff", codecs::Format::Tiff},
    {TImageFormat::Webp, "webp", codecs::Format::Webp},
    {TImageFormat::Heic, "heic", codecs::Format::Png, Container::Heic},
    {TImageFormat::Avif, "avif", codecs::Format::Png, Container::Avif},
    {TImageFormat::Jxl, "jxl", codecs::Format::Png, Container::Jxl},
};

// Whatever is neither Heic nor Avif comes out as Jxl, Plain included, so callers rule out Plain
// first.
codecs::PhotoFormat photoFormat(Container C) {
    return C == Container::Heic   ? codecs::PhotoFormat::Heic
           : C == Container::Avif ? codecs::PhotoFormat::Avif
                                  : codecs::PhotoFormat::Jxl;
}

// A row whose format this build can write: the toolkit's WebP plugin, libheif's encoders may
// be missing.
bool writable(const FormatRow& Row) {
    if (Row.container != Container::Plain)
        return codecs::canWritePhotoFormat(photoFormat(Row.container));
    if (Row.codec == codecs::Format::Webp)
        return QImageWriter::supportedImageFormats().contains("webp");
    return true;
}

// Null stands both for a format without a row and for one this build cannot write. The pointer
// leads into the constant table, so it stays valid.
const FormatRow* formatRow(TImageFormat Format) {
    for (const FormatRow& row : FormatTable)
        if (row.format == Format && writable(row)) return &row;
    return nullptr;
}

// The extension with its dot, as the file name shows it: from the last '.' after the last '/'.
QString extensionWithDot(const QString& FileName) {
    const qsizetype dot = FileName.lastIndexOf(QLatin1Char('.'));
    // The dot of a directory does not count: in "photo.d/readme" the dot is at 5 and the slash at
    // 7, so there is no extension. Without a slash the search gives -1 and any dot passes.
    if (dot < 0 || dot < FileName.lastIndexOf(QLatin1Char('/'))) return QString();
    return FileName.mid(dot);
}

// Has the signature QImage wants for a cleanup function; Qt calls it when the last image sharing
// the buffer goes.
void freeRawBuffer(void* Data) {
    PixelBuffer::freeRaw(Data);
}

// A Format_RGB32 copy of a packed RGB picture in a buffer that does not fault page by page.
QImage toRgb32(const std::uint8_t* Pixels, int Width, int Height) {
    const qsizetype row = qsizetype(Width) * 4;
    void* raw = PixelBuffer::allocateRaw(size_t(row) * size_t(Height));
    // A failed allocation comes back as a null image, not as an exception, so callers must allow
    // for both kinds of failure.
    if (!raw) return QImage();
    auto* d = static_cast<std::uint32_t*>(raw);
    const std::size_t count = std::size_t(Width) * std::size_t(Height);
    // The bytes 1, 2, 3 become 0xFF010203: an opaque top byte, then red, green and blue.
    for (std::size_t i = 0; i < count; ++i, Pixels += 3)
        d[i] = 0xFF000000u | (std::uint32_t(Pixels[0]) << 16) | (std::uint32_t(Pixels[1]) << 8) |
               Pixels[2];
    // From here the image owns the buffer; raw is passed a second time as the argument for
    // freeRawBuffer.
    return QImage(static_cast<uchar*>(raw), Width, Height, row, QImage::Format_RGB32, freeRawBuffer,
                  raw);
}

// Out changes only on success. The size is not handed back, so the caller must already know it.
bool packRgb32(const QImage& Image, PixelBuffer& Out) {
    if (Image.isNull()) return false;
    codecs::Decoded decoded;
    if (!codecs::fromQImage(Image, decoded)) return false;
    Out = std::move(decoded.Pixels);
    return true;
}

// Takes -1 to 1, both ends included; NaN and the infinities are refused before a table is built
// from them.
bool validAmount(double Amount) {
    return std::isfinite(Amount) && std::fabs(Amount) <= 1.0;
}

} // namespace

void TRGBImage::Clear() {
    FPixels.reset();
    FMetadata = TPictureMetadata();
    FWidth = FHeight = 0;
}

// Takes over a finished buffer, which must hold Width * Height * 3 bytes; nothing here checks
// that. The metadata is left alone, so edits such as Resize or Blur keep it, while loading a
// different picture has to replace it.
void TRGBImage::Adopt(PixelBuffer&& Pixels, int Width, int Height) {
    FPixels = std::move(Pixels);
    FWidth = Width;
    FHeight = Height;
}

namespace {

// Always returns false, so that a caller can record the reason and leave in one statement. Why may
// be null.
bool refused(TLoadFailure* Why, TLoadError Error, const QString& Reason = QString()) {
    if (Why) *Why = {Error, Reason};
    return false;
}

// Reads through the codecs; a failure (out of memory included) comes back in Why.
bool read(const QString& FileName, codecs::Decoded& Decoded, QSize Box, QSize* FullSize,
          TLoadFailure* Why) {
    if (IsRefusedPicture(FileName)) return refused(Why, TLoadError::UnknownFormat);
    try {
        if (codecs::readFile(FileName, Decoded, Box, FullSize)) return true;
        return refused(Why, Decoded.Failure.Error, Decoded.Failure.Reason);
    } catch (const std::bad_alloc&) {
        return refused(Why, TLoadError::OutOfMemory);
    }
}

} // namespace

// The old picture goes first, so a failed load leaves the object empty. The new one is built in a
// local and moved in only once it is decoded and upright.
bool TRGBImage::LoadFromFile(const QString& FileName, TLoadFailure* Why) {
    Clear();
    codecs::Decoded decoded;
    if (!read(FileName, decoded, QSize(), nullptr, Why)) return false;
    TRGBImage picture;
    picture.Adopt(std::move(decoded.Pixels), decoded.Width, decoded.Height);
    const TOrientation orientation = decoded.Metadata.Orientation();
    if (orientation != TOrientation::Normal) {
        // Orient reports nothing, so the size is what tells: a 4000 x 3000 picture stored for a
        // quarter turn must now be 3000 x 4000, and still has its old sides if the turn ran out of
        // memory.
        picture.Orient(orientation);
        // A quarter turn needs a second buffer; without the memory the picture is not shown
        // sideways instead.
        if (OrientedSize(QSize(decoded.Width, decoded.Height), orientation) !=
            QSize(picture.Width(), picture.Height()))
            return refused(Why, TLoadError::OutOfMemory);
    }
    *this = std::move(picture);
    // The local picture was given only pixels and a size, so the file's metadata is put in
    // separately, after the move.
    FMetadata = std::move(decoded.Metadata);
    return true;
}

// Like LoadFromFile, but ends with the picture fitted into the box. Whatever size the codecs
// return, Resize brings it to the exact fit, and every failure leaves the object empty.
bool TRGBImage::LoadFittedFromFile(const QString& FileName, int BoxWidth, int BoxHeight,
                                   QSize* FullSize, TLoadFailure* Why) {
    Clear();
    // Has to be caught here, because LoadFromFile passes an empty QSize to read when it wants no
    // box at all.
    if (BoxWidth <= 0 || BoxHeight <= 0) return refused(Why, TLoadError::TooLarge);
    codecs::Decoded decoded;
    QSize full;
    if (!read(FileName, decoded, QSize(BoxWidth, BoxHeight), &full, Why)) return false;
    // Fitted in upright terms, resampled as stored, then turned: the turn costs nothing at the
    // fitted size.
    const TOrientation orientation = decoded.Metadata.Orientation();
    // For 4000 x 3000 stored a quarter turn off and a box of 800 x 600, full becomes 3000 x 4000,
    // fit 450 x 600 and storedFit 600 x 450; the turn then gives 450 x 600.
    full = OrientedSize(full, orientation);
    const QSize fit = FitSize(full.width(), full.height(), BoxWidth, BoxHeight);
    const QSize storedFit = OrientedSize(fit, orientation);
    TRGBImage picture;
    picture.Adopt(std::move(decoded.Pixels), decoded.Width, decoded.Height);
    if (fit.isEmpty() || !picture.Resize(storedFit.width(), storedFit.height()))
        return refused(Why, TLoadError::OutOfMemory);
    picture.Orient(orientation);
    // Orient leaves the picture as it was when memory runs out, so a quarter turn that failed
    // shows here as swapped sides.
    if (QSize(picture.Width(), picture.Height()) != fit)
        return refused(Why, TLoadError::OutOfMemory);
    *this = std::move(picture);
    FMetadata = std::move(decoded.Metadata);
    // Written only on success, in upright terms and before fitting.
    if (FullSize) *FullSize = full;
    return true;
}

namespace {

// Image turned as Orientation says (the pixels were stored so).
QImage oriented(const QImage& Image, TOrientation Orientation) {
    // Positive angles turn clockwise, since y points down in an image.
    const auto turned = [&Image](qreal Degrees) {
        return Image.transformed(QTransform().rotate(Degrees));
    };
    switch (Orientation) {
    case TOrientation::Normal:
        return Image;
    case TOrientation::FlipHorizontal:
        return Image.mirrored(true, false);
    case TOrientation::Rotate180:
        // Mirroring both ways is half a turn: the top left pixel lands at the bottom right.
        return Image.mirrored(true, true);
    case TOrientation::FlipVertical:
        return Image.mirrored(false, true);
    case TOrientation::Transpose:
        // In a picture of height H the turn takes (x, y) to (H-1-y, x), and the mirror takes that
        // to (y, x), so rows and columns change places.
        return turned(90).mirrored(true, false);
    case TOrientation::Rotate90:
        return turned(90);
    case TOrientation::Transverse:
        // With width W and height H, (x, y) goes to (y, W-1-x) and then to (H-1-y, W-1-x). Orient
        // reaches the same result by a clockwise turn and a vertical flip.
        return turned(270).mirrored(true, false);
    case TOrientation::Rotate270:
        return turned(270);
    }
    // Reached only by a value outside the enumeration.
    return Image;
}

} // namespace

bool TRGBImage::HasAlphaChannel(const QString& FileName) {
    return !IsRefusedPicture(FileName) && codecs::hasAlphaChannel(FileName);
}

// The fitted load for pictures with transparency, kept in a QImage because the class itself holds
// no alpha. A null image means a failure or a picture without alpha; the two are not told apart,
// as read gets no place for a reason.
QImage TRGBImage::LoadTransparentFitted(const QString& FileName, int BoxWidth, int BoxHeight,
                                        QSize* FullSize, TPictureMetadata* Metadata) {
    if (BoxWidth <= 0 || BoxHeight <= 0) return QImage();
    codecs::Decoded decoded;
    // Must be set before read. The alpha comes back as a plane of its own, one byte a pixel,
    // beside the three-byte colours.
    decoded.KeepAlpha = true;
    QSize full;
    if (!read(FileName, decoded, QSize(BoxWidth, BoxHeight), &full, nullptr) || !decoded.Alpha)
        return QImage();
    QImage image;
    try {
        image = QImage(decoded.Width, decoded.Height, QImage::Format_ARGB32);
        // QImage reports failed memory by being null, not by throwing, so both this test and the
        // catch are needed.
        if (image.isNull()) return QImage();
        for (int y = 0; y < decoded.Height; ++y) {
            // Counted in pixels: for row 2 of a picture 100 wide it is 200, so the colours start
            // at byte 600 and the alpha at byte 200.
            const std::size_t at = std::size_t(y) * std::size_t(decoded.Width);
            const std::uint8_t* p = decoded.Pixels.data() + at * 3;
            const std::uint8_t* a = decoded.Alpha.data() + at;
            auto* d = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < decoded.Width; ++x, p += 3)
                d[x] = qRgba(p[0], p[1], p[2], a[x]);
        }
    } catch (const std::bad_alloc&) {
        return QImage();
    }
    // Both planes are now in the image; freeing them before scaling and turning keeps the peak of
    // memory down. The metadata is still needed.
    decoded.Pixels.reset();
    decoded.Alpha.reset();
    const TOrientation orientation = decoded.Metadata.Orientation();
    full = OrientedSize(full, orientation);
    const QSize fit = FitSize(full.width(), full.height(), BoxWidth, BoxHeight);
    const QSize storedFit = OrientedSize(fit, orientation);
    if (fit.isEmpty()) return QImage();
    // Qt's smooth scaling can return premultiplied alpha, so the result is converted back to the
    // plain ARGB32 it started as.
    if (image.size() != storedFit)
        image = image.scaled(storedFit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
    image = oriented(image, orientation);
    // Also catches a scale or turn that returned a null image, whose size is 0 x 0 while fit is
    // not empty.
    if (image.size() != fit) return QImage();
    if (FullSize) *FullSize = full;
    if (Metadata) *Metadata = std::move(decoded.Metadata);
    return image;
}

bool TRGBImage::CreateBlank(int Width, int Height) {
    Clear();
    if (Width <= 0 || Height <= 0) return false;
    try {
        // Widened before multiplying: 30000 x 30000 x 3 is 2.7 billion, more than a 32-bit int
        // holds.
        PixelBuffer pixels(std::size_t(Width) * std::size_t(Height) * 3);
        // 255 in all three channels is white.
        std::memset(pixels.data(), 255, pixels.size());
        Adopt(std::move(pixels), Width, Height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Copies pixels, size and metadata. An empty source gives false and leaves this picture alone, as
// does a failed pixel allocation, because the new buffer is filled before it is adopted.
bool TRGBImage::Assign(const TRGBImage& Source) {
    if (&Source == this) return HasImage();
    if (!Source.HasImage()) return false;
    try {
        PixelBuffer pixels(Source.ByteCount());
        std::memcpy(pixels.data(), Source.Pixels(), Source.ByteCount());
        Adopt(std::move(pixels), Source.FWidth, Source.FHeight);
        FMetadata = Source.FMetadata;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Replaces only pixels and size. The old metadata stays, so a caller bringing in a different
// picture must reset it, as PasteFromClipboard does.
bool TRGBImage::AssignBitmap(const QImage& Bitmap) {
    if (Bitmap.isNull() || Bitmap.width() <= 0 || Bitmap.height() <= 0) return false;
    codecs::Decoded decoded;
    try {
        if (!codecs::fromQImage(Bitmap, decoded)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    Adopt(std::move(decoded.Pixels), decoded.Width, decoded.Height);
    return true;
}

QImage TRGBImage::ToQImage() const {
    if (!HasImage()) return QImage();
    // The wrapped image is copied so that the result owns its pixels and may outlive this object
    // or later edits.
    QImage image = codecs::wrap(Pixels(), FWidth, FHeight).copy();
    const QColorSpace space = FMetadata.ColorSpace();
    // The values are not converted, only labelled with their colour space; ToDisplayImage is the
    // one that converts.
    if (space.isValid()) image.setColorSpace(space);
    return image;
}

QImage TRGBImage::ToDisplayImage() const {
    if (!HasImage()) return QImage();
    QImage image = toRgb32(Pixels(), FWidth, FHeight);
    ConvertToDisplayColours(image, FMetadata.ColorSpace());
    return image;
}

// A null image, an invalid space and sRGB itself need no work, so the image stays untouched, a
// null one from toRgb32 included.
void ConvertToDisplayColours(QImage& Image, const QColorSpace& Space) {
    if (Image.isNull() || !Space.isValid() || Space == QColorSpace(QColorSpace::SRgb)) return;
    // Labelling comes first: the conversion reads the source space from the image, and without one
    // there is nothing to convert from.
    Image.setColorSpace(Space);
    Image.convertToColorSpace(QColorSpace::SRgb);
}

bool TRGBImage::Resize(int NewWidth, int NewHeight) {
    if (!HasImage() || NewWidth <= 0 || NewHeight <= 0) return false;
    if (NewWidth == FWidth && NewHeight == FHeight) return true;
    try {
        // Area averaging serves only when neither side grows; 100 x 100 to 50 x 200 goes to Qt's
        // scaler below.
        if (NewWidth <= FWidth && NewHeight <= FHeight) {
            PixelBuffer pixels(std::size_t(NewWidth) * std::size_t(NewHeight) * 3);
            pixelops::shrinkArea(Pixels(), FWidth, FHeight, pixels.data(), NewWidth, NewHeight);
            Adopt(std::move(pixels), NewWidth, NewHeight);
            return true;
        }
        const QImage source = toRgb32(Pixels(), FWidth, FHeight);
        PixelBuffer pixels;
        // A failed scale gives a null image, which packRgb32 refuses, so the picture keeps its old
        // pixels and size.
        if (source.isNull() || !packRgb32(source.scaled(NewWidth, NewHeight, Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation),
                                          pixels))
            return false;
        Adopt(std::move(pixels), NewWidth, NewHeight);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The box around the picture turned by Angle radians. 100 x 50 turned by 30 degrees measures about
// 111.6 x 93.3 and gives 112 x 94. Without a picture, or with an angle that is not finite, the
// size is invalid, and Rotate stops on that.
QSize TRGBImage::RotatedSize(double Angle) const {
    if (!HasImage() || !std::isfinite(Angle)) return QSize();
    const QRectF box = QTransform().rotateRadians(Angle).mapRect(QRectF(0, 0, FWidth, FHeight));
    // A hair of tolerance, so that turns by (nearly) right angles do not grow by a pixel.
    constexpr double Slack = 0.01;
    return QSize(std::max(1, int(std::ceil(box.width() - Slack))),
                 std::max(1, int(std::ceil(box.height() - Slack))));
}

void TRGBImage::Rotate(double Angle) {
    const QSize size = RotatedSize(Angle);
    if (size.isEmpty()) return;
    try {
        const QImage source = toRgb32(Pixels(), FWidth, FHeight);
        if (source.isNull()) return;
        QImage target(size, QImage::Format_RGB32);
        if (target.isNull()) return;
        // The corners the turned picture does not cover stay white.
        target.fill(Qt::white);
        {
            // The braces end the painter before target is read.
            QPainter painter(&target);
            painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
            // These calls act on the picture in reverse order: its centre moves to the origin, it
            // turns there, then it moves to the middle of the target. Changing the order would
            // swing it out of view.
            painter.translate(size.width() / 2.0, size.height() / 2.0);
            painter.rotate(Angle * 180.0 / M_PI);
            painter.translate(-FWidth / 2.0, -FHeight / 2.0);
            painter.drawImage(QPointF(0, 0), source);
        }
        PixelBuffer pixels;
        if (!packRgb32(target, pixels)) return;
        Adopt(std::move(pixels), size.width(), size.height());
    } catch (const std::bad_alloc&) {
    }
}

void TRGBImage::QuickRotate(TQuickTurn Turn) {
    if (!HasImage() || (Turn != TQuickTurn::Clockwise && Turn != TQuickTurn::HalfTurn &&
                        Turn != TQuickTurn::Counterclockwise))
        return;
    try {
        PixelBuffer pixels(ByteCount());
        pixelops::quickRotate(Pixels(), FWidth, FHeight, pixels.data(), Turn);
        // Every turn needs the same number of bytes; only quarter turns swap the sides, so 100 x
        // 50 becomes 50 x 100.
        if (Turn == TQuickTurn::HalfTurn)
            Adopt(std::move(pixels), FWidth, FHeight);
        else
            Adopt(std::move(pixels), FHeight, FWidth);
    } catch (const std::bad_alloc&) {
    }
}

void TRGBImage::FlipVertical() {
    if (HasImage()) pixelops::flipVertical(Pixels(), FWidth, FHeight);
}

void TRGBImage::FlipHorizontal() {
    if (HasImage()) pixelops::flipHorizontal(Pixels(), FWidth, FHeight);
}

// Stands the picture upright in place. Nothing is returned: out of memory leaves it unturned,
// which the loaders find out by comparing sizes.
void TRGBImage::Orient(TOrientation O) {
    if (!HasImage()) return;
    switch (O) {
    case TOrientation::Normal:
        return;
    case TOrientation::FlipHorizontal:
        FlipHorizontal();
        return;
    case TOrientation::FlipVertical:
        FlipVertical();
        return;
    case TOrientation::Rotate180:
    case TOrientation::Rotate90:
    case TOrientation::Rotate270:
    case TOrientation::Transpose:
    case TOrientation::Transverse:
        break;
    }
    // Transpose and transverse are a quarter turn clockwise followed by a mirror, done on the
    // new buffer before it is adopted, so a failure leaves the picture as it was.
    const TQuickTurn turn = O == TOrientation::Rotate180   ? TQuickTurn::HalfTurn
                            : O == TOrientation::Rotate270 ? TQuickTurn::Counterclockwise
                                                           : TQuickTurn::Clockwise;
    try {
        PixelBuffer pixels(ByteCount());
        pixelops::quickRotate(Pixels(), FWidth, FHeight, pixels.data(), turn);
        const bool half = turn == TQuickTurn::HalfTurn;
        // The sides after the turn. The mirrors below work on the turned buffer, so they need
        // these and not FWidth and FHeight.
        const int w = half ? FWidth : FHeight, h = half ? FHeight : FWidth;
        // Clockwise takes (x, y) to (H-1-y, x) in a picture of height H; mirroring left to right
        // then gives (y, x), the transpose.
        if (O == TOrientation::Transpose) pixelops::flipHorizontal(pixels.data(), w, h);
        if (O == TOrientation::Transverse) pixelops::flipVertical(pixels.data(), w, h);
        Adopt(std::move(pixels), w, h);
    } catch (const std::bad_alloc&) {
    }
}

bool TRGBImage::AdjustBrightnessContrast(double Brightness, double Contrast) {
    if (!HasImage() || !validAmount(Brightness) || !validAmount(Contrast)) return false;
    // Nothing to change counts as success, and the pixels are not touched.
    if (Brightness == 0 && Contrast == 0) return true;
    // Each channel value maps to a new one regardless of its neighbours, so 256 entries cover
    // every case and the table runs over plain bytes.
    std::uint8_t table[256];
    pixelops::makeBrightnessContrastTable(Brightness, Contrast, table);
    pixelops::applyTable(Pixels(), ByteCount(), table);
    return true;
}

bool TRGBImage::AdjustBrightness(double Amount) {
    return AdjustBrightnessContrast(Amount, 0);
}

bool TRGBImage::AdjustContrast(double Amount) {
    return AdjustBrightnessContrast(0, Amount);
}

// Strength is the number of passes, 1 to 100. The picture is replaced only after the last one, so
// failed memory leaves it unblurred.
bool TRGBImage::Blur(int Strength) {
    if (!HasImage() || Strength < 1 || Strength > 100) return false;
    try {
        PixelBuffer pixels(ByteCount());
        pixelops::blur3x3(Pixels(), FWidth, FHeight, pixels.data());
        if (Strength > 1) {
            PixelBuffer other(ByteCount());
            // The first pass is already done, so Strength 3 loops twice. The buffers swap after
            // each pass, which leaves the newest result in pixels.
            for (int pass = 1; pass < Strength; ++pass) {
                pixelops::blur3x3(pixels.data(), FWidth, FHeight, other.data());
                std::swap(pixels, other);
            }
        }
        Adopt(std::move(pixels), FWidth, FHeight);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool TRGBImage::Sharpen(int Strength) {
    if (!HasImage() || Strength < 1 || Strength > 100) return false;
    try {
        PixelBuffer pixels(ByteCount());
        // A single pass, unlike Blur: Strength goes to the pixel routine.
        pixelops::sharpen3x3(Pixels(), FWidth, FHeight, pixels.data(), Strength);
        Adopt(std::move(pixels), FWidth, FHeight);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool TRGBImage::GaussianBlur(double Strength) {
    // The finite test is needed for NaN, which would slip through both comparisons. Fractions such
    // as 0.5 are accepted.
    if (!HasImage() || !std::isfinite(Strength) || Strength <= 0 || Strength > 100) return false;
    try {
        PixelBuffer pixels(ByteCount());
        pixelops::gaussianBlur(Pixels(), FWidth, FHeight, pixels.data(), Strength);
        Adopt(std::move(pixels), FWidth, FHeight);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void TRGBImage::GrayScale() {
    // Takes the number of pixels, not of bytes as applyTable does.
    if (HasImage()) pixelops::grayScale(Pixels(), std::size_t(FWidth) * std::size_t(FHeight));
}

QSize TRGBImage::FitSize(int BoxWidth, int BoxHeight) const {
    return FitSize(FWidth, FHeight, BoxWidth, BoxHeight);
}

// Shrinks to fit and never enlarges, keeping the proportions up to truncation: 4000 x 3000 in 800
// x 600 gives 800 x 600, and 400 x 300 stays as it is.
QSize TRGBImage::FitSize(int Width, int Height, int BoxWidth, int BoxHeight) {
    // 64-bit products: the quotients are those of 32-bit arithmetic wherever that does not
    // overflow, and stay right for pictures where it would.
    qint64 w = Width, h = Height;
    if (BoxWidth < w) {
        h = w ? h * BoxWidth / w : 0;
        w = BoxWidth;
    }
    // Works on the sides the width step left: 3000 x 4000 in 800 x 600 is first 800 x 1066, then
    // 450 x 600.
    if (BoxHeight < h) {
        w = h ? w * BoxHeight / h : 0;
        h = BoxHeight;
    }
    // A very long, thin picture would truncate its short side to 0, leaving nothing to draw or
    // write: a picture keeps at least one pixel on each side.
    if (Width > 0 && Height > 0) {
        // 10000 x 5 in 100 x 100 would come to 100 x 0 and gives 100 x 1. A picture with an empty
        // side is not raised.
        w = std::max<qint64>(w, 1);
        h = std::max<qint64>(h, 1);
    }
    return QSize(int(w), int(h));
}

void TRGBImage::Draw(QPainter& Painter, int Left, int Top) const {
    // The pixels are drawn with their stored values, without the conversion ToDisplayImage makes.
    if (HasImage()) Painter.drawImage(QPoint(Left, Top), codecs::wrap(Pixels(), FWidth, FHeight));
}

void TRGBImage::Draw(QImage& Target, int Left, int Top) const {
    if (!HasImage() || Target.isNull()) return;
    // Opens its own painter, so no other may be active on Target.
    QPainter painter(&Target);
    Draw(painter, Left, Top);
}

// None means an unknown extension or a known one this build cannot write. The whole extension must
// match, in any case.
TImageFormat TRGBImage::FormatOf(const QString& FileName) {
    const QString ext = extensionWithDot(FileName);
    for (const FormatRow& row : FormatTable)
        if (ext.compare(QLatin1Char('.') + QLatin1String(row.extension), Qt::CaseInsensitive) == 0)
            return writable(row) ? row.format : TImageFormat::None;
    // Other names of the HEIF container.
    if (ext.compare(QLatin1String(".heif"), Qt::CaseInsensitive) == 0 ||
        ext.compare(QLatin1String(".hif"), Qt::CaseInsensitive) == 0)
        return FormatOf(QStringLiteral("x.heic"));
    return TImageFormat::None;
}

QString TRGBImage::UnwritableMessage(const QString& FileName) {
    const QString name = codecs::readOnlyFormatName(FileName);
    if (!name.isEmpty())
        return QCoreApplication::translate(
                   "Imaging", "Cannot save a file. %1 pictures can be read but not written.")
            .arg(name);
    return QCoreApplication::translate("Imaging",
                                       "Cannot save a file. Unsupported file extension.");
}

QString TRGBImage::FormatExtension(TImageFormat Format) {
    const FormatRow* row = formatRow(Format);
    return row ? QLatin1String(row->extension) : QString();
}

const QList<TImageFormat>& TRGBImage::WritableFormats() {
    // Worked out on the first call and kept for the life of the program.
    static const QList<TImageFormat> formats = [] {
        QList<TImageFormat> all;
        for (const FormatRow& row : FormatTable)
            if (writable(row)) all << row.format;
        return all;
    }();
    return formats;
}

// Fails in two ways: an extension that cannot be written throws, while a failed encode or write
// returns false with the reason in Why.
bool TRGBImage::SaveToFile(const QString& FileName, QString* Why) const {
    const TImageFormat format = FormatOf(FileName);
    if (format == TImageFormat::None) throw Exception(UnwritableMessage(FileName));
    return Save(FileName, format, Why);
}

bool TRGBImage::Save(const QString& FileName, TImageFormat Format, QString* Why) const {
    const FormatRow* row = formatRow(Format);
    // Leaves Why as it was, unlike the failures below.
    if (!HasImage() || !row) return false;
    const auto failed = [Why](const QString& Reason) {
        if (Why) *Why = Reason;
        return false;
    };
    try {
        if (row->container != Container::Plain) {
            // The metadata goes in while encoding, so this branch has no WriteInto step.
            const QByteArray bytes = codecs::encodePhotoFormat(
                Pixels(), FWidth, FHeight, photoFormat(row->container), 90, FMetadata);
            if (bytes.isEmpty())
                return failed(
                    QCoreApplication::translate("Imaging", "The picture could not be encoded."));
            // lastWriteError is asked only when the write has failed.
            return codecs::writeFileSafely(FileName, bytes) || failed(codecs::lastWriteError());
        }
        QByteArray bytes = codecs::encode(Pixels(), FWidth, FHeight, row->codec, 90);
        if (bytes.isEmpty())
            return failed(
                QCoreApplication::translate("Imaging", "The picture could not be encoded."));
        // A picture that would lose its metadata is not written: the old file keeps it.
        if (!FMetadata.WriteInto(bytes, QSize(FWidth, FHeight)))
            return failed(
                QCoreApplication::translate("Imaging", "Its metadata could not be written."));
        return codecs::writeFileSafely(FileName, bytes) || failed(codecs::lastWriteError());
    } catch (const std::bad_alloc&) {
        return failed(QCoreApplication::translate("Imaging", "Out of memory."));
    }
}

// This and its siblings fix the format whatever the name says: "a.png" given here is written as
// BMP. The reason for a failure is not passed on.
bool TRGBImage::SaveAsBMP(const QString& FileName) const {
    return Save(FileName, TImageFormat::Bmp);
}
bool TRGBImage::SaveAsJPG(const QString& FileName) const {
    return Save(FileName, TImageFormat::Jpg);
}
bool TRGBImage::SaveAsPNG(const QString& FileName) const {
    return Save(FileName, TImageFormat::Png);
}
bool TRGBImage::SaveAsPSD(const QString& FileName) const {
    return Save(FileName, TImageFormat::Psd);
}
bool TRGBImage::SaveAsTGA(const QString& FileName) const {
    return Save(FileName, TImageFormat::Tga);
}
bool TRGBImage::SaveAsTIFF(const QString& FileName) const {
    return Save(FileName, TImageFormat::Tiff);
}

namespace {
// Null without a GUI application or away from its thread, since Qt's clipboard belongs to that
// thread; copy and paste then do nothing.
QClipboard* uiClipboard() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    return QGuiApplication::clipboard();
}
} // namespace

void TRGBImage::CopyToClipboard() const {
    QClipboard* clipboard = uiClipboard();
    if (clipboard && HasImage()) clipboard->setImage(ToDisplayImage());
}

void TRGBImage::PasteFromClipboard() {
    QClipboard* clipboard = uiClipboard();
    if (!clipboard) return;
    const QMimeData* data = clipboard->mimeData();
    // A clipboard holding only text leaves the picture as it is.
    if (!data || !data->hasImage()) return;
    const QImage image = clipboard->image();
    if (image.width() > 0 && image.height() > 0 && AssignBitmap(image))
        FMetadata = TPictureMetadata(); // a different picture: the old one's metadata is wrong
}

} // namespace quillo
