// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TRGBImage: one picture in memory as packed 24-bit RGB (3 bytes per pixel, R G B, rows of
// Width * 3 bytes with no gap), and the only way into the imaging libraries.
//
// Contracts:
// - Empty exactly when no buffer is held; then Width and Height are 0.
// - An operation that fails returns false (or does nothing) and leaves the picture as it was;
//   every operation on an empty image fails at once. LoadFromFile and CreateBlank clear first,
//   so their failure leaves the image empty.
// - No locks: an image belongs to one thread at a time. Different images may be used on
//   different threads at once (the thumbnail workers and the user interface thread).
// - Files written go through a temporary file renamed over the target.
// - Pictures are held upright: loading turns the stored pixels as the file's orientation says.
//   The image keeps the file's metadata (EXIF, IPTC, XMP, ICC profile) and every writer puts it
//   back where the format can hold it, describing the pixels as they are now (orientation
//   normal, new size, no stale EXIF thumbnail). The pixels stay in the file's colour space;
//   ToDisplayImage converts for the screen.
#include "imaging/image_format.h"
#include "imaging/load_failure.h"
#include "imaging/metadata.h"
#include "imaging/quick_turn.h"
#include "jpegturn/pixel_buffer.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <cstdint>

class QPainter;

namespace quillo {

class TRGBImage {
public:
    TRGBImage() = default;
    ~TRGBImage() = default;
    TRGBImage(TRGBImage&&) noexcept = default;
    TRGBImage& operator=(TRGBImage&&) noexcept = default;
    TRGBImage(const TRGBImage&) = delete; // copies are explicit: Assign
    TRGBImage& operator=(const TRGBImage&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const std::uint8_t* Pixels() const { return FPixels.data(); }
    std::uint8_t* Pixels() { return FPixels.data(); }
    std::size_t ByteCount() const { return std::size_t(FWidth) * std::size_t(FHeight) * 3; }

    bool HasImage() const { return bool(FPixels); }
    // Releases the pixels and the metadata.
    void Clear();

    // The metadata read with the picture, carried by Assign and written by every writer. Edits
    // of the pixels keep it; PasteFromClipboard and CreateBlank drop it.
    const TPictureMetadata& Metadata() const { return FMetadata; }
    void SetMetadata(const TPictureMetadata& Metadata) { FMetadata = Metadata; }

    // Reads any picture file the libraries can read (JPEG, PNG, BMP, TIFF, WBMP, WebP, TGA, PSD,
    // PCX, PCD, WMF/APM, HEIC/HEIF, AVIF, JPEG XL, camera raw), upright, with its metadata. A name
    // ending in ".gif" (any case) is refused without opening the file. Why, when given, receives
    // the reason of a failure.
    bool LoadFromFile(const QString& FileName, TLoadFailure* Why = nullptr);
    // Loads the picture upright, already shrunk to FitSize(BoxWidth, BoxHeight) of its upright
    // full size; JPEG is decoded at a reduced DCT scale that still covers that size (much faster
    // than a full decode). FullSize receives the picture's upright size. Clears first, like
    // LoadFromFile, and refuses ".gif" the same way.
    bool LoadFittedFromFile(const QString& FileName, int BoxWidth, int BoxHeight,
                            QSize* FullSize = nullptr, TLoadFailure* Why = nullptr);
    // Whether the file's picture has an alpha channel, from its header (false for JPEG, camera
    // raw and files that cannot be read).
    static bool HasAlphaChannel(const QString& FileName);
    // A picture with transparency, for writers that keep it (PNG): upright and shrunk like
    // LoadFittedFromFile (never enlarged), resampled with its alpha, as Format_ARGB32. Null when
    // the file's picture has no alpha channel, cannot be read, or was read without it (pictures
    // too big to decode whole). Metadata receives the file's metadata, FullSize its upright size.
    static QImage LoadTransparentFitted(const QString& FileName, int BoxWidth, int BoxHeight,
                                        QSize* FullSize, TPictureMetadata* Metadata);
    // A white picture (every byte 255); false, leaving the image empty, when a side is not
    // positive.
    bool CreateBlank(int Width, int Height);
    bool Assign(const TRGBImage& Source);
    // Takes a toolkit picture's pixels; transparent areas become white.
    bool AssignBitmap(const QImage& Bitmap);
    // A deep copy as a Format_RGB888 toolkit picture; null when empty. The pixels are those of
    // the picture's own colour space, which the copy is tagged with.
    QImage ToQImage() const;
    // A copy for the screen: converted from the picture's ICC profile, when it has one, to
    // sRGB (Format_RGB32). Null when empty.
    QImage ToDisplayImage() const;

    // Smooth resampling to the given size; false for a side that is not positive. A shrink on
    // both sides averages the area each output pixel covers (pixelops::shrinkArea).
    bool Resize(int NewWidth, int NewHeight);
    // Turns by Angle radians (positive = clockwise on screen) onto a white canvas just large
    // enough for the turned picture.
    void Rotate(double Angle);
    // Size the picture takes when turned by Angle; empty when the image is empty.
    QSize RotatedSize(double Angle) const;
    // Turns by Turn; a value outside TQuickTurn's three changes nothing.
    void QuickRotate(TQuickTurn Turn);
    void RotateClockwise() { QuickRotate(TQuickTurn::Clockwise); }
    void RotateCounterclockwise() { QuickRotate(TQuickTurn::Counterclockwise); }
    void FlipVertical();
    void FlipHorizontal();
    // Turns and mirrors the pixels as O says (Rotate90: a quarter turn clockwise; the stored
    // pixels of a file with orientation O stand upright after Orient(O)).
    void Orient(TOrientation O);

    // Amounts in [-1, 1]; 0 changes nothing. The program passes +-0.1.
    bool AdjustBrightness(double Amount);
    bool AdjustContrast(double Amount);
    // 3x3 blur applied Strength times (1..100).
    bool Blur(int Strength);
    // 3x3 unsharp mask of the given Strength (1..100).
    bool Sharpen(int Strength);
    // Gaussian blur with sigma Strength (above 0, at most 100).
    bool GaussianBlur(double Strength);
    // Every pixel gets the integer mean of its three bytes.
    void GrayScale();

    // The picture's size shrunk into the box, keeping proportions with integer divisions (first
    // by width, then by height); never enlarged, and never below 1 pixel on a side of a picture
    // that has any. Changes nothing.
    QSize FitSize(int BoxWidth, int BoxHeight) const;
    static QSize FitSize(int Width, int Height, int BoxWidth, int BoxHeight);

    // Draws at natural size with the top-left corner at (Left, Top); nothing when empty.
    void Draw(QPainter& Painter, int Left, int Top) const;
    void Draw(QImage& Target, int Left, int Top) const;

    // The format a file name's extension names (letter case aside); None for any other name.
    static TImageFormat FormatOf(const QString& FileName);
    // The extension of a writable format without its dot; empty for None (and any other value).
    static QString FormatExtension(TImageFormat Format);
    // Every format this build writes, in the order of TImageFormat.
    static const QList<TImageFormat>& WritableFormats();
    // Why a file of that name cannot be written: "Cannot save a file. Unsupported file
    // extension.", or for formats that are only read "Cannot save a file. Camera raw pictures
    // can be read but not written."
    static QString UnwritableMessage(const QString& FileName);

    // Writes in the format of the name's extension. Throws quillo::Exception "Cannot save a
    // file. Unsupported file extension." when the extension is not writable; returns false when
    // the image is empty or the file cannot be written (the old file then stays as it was).
    // Why, when given, receives the reason of a failed write (the system's words).
    bool SaveToFile(const QString& FileName, QString* Why = nullptr) const;
    bool SaveAsBMP(const QString& FileName) const;  // 24 bits per pixel
    bool SaveAsJPG(const QString& FileName) const;  // quality 90
    bool SaveAsPNG(const QString& FileName) const;  // 8 bits per sample, RGB
    bool SaveAsPSD(const QString& FileName) const;  // 3 channels, 8 bits
    bool SaveAsTGA(const QString& FileName) const;  // 24 bits per pixel, uncompressed
    bool SaveAsTIFF(const QString& FileName) const; // 3 samples of 8 bits

    // Clipboard of the running QGuiApplication (user interface thread only; nothing happens
    // without one). Paste leaves the image as it was unless the clipboard holds a picture.
    void CopyToClipboard() const;
    void PasteFromClipboard();

private:
    void Adopt(PixelBuffer&& Pixels, int Width, int Height);
    bool Save(const QString& FileName, TImageFormat Format, QString* Why = nullptr) const;
    bool AdjustBrightnessContrast(double Brightness, double Contrast);

    PixelBuffer FPixels;
    TPictureMetadata FMetadata;
    int FWidth = 0;
    int FHeight = 0;
};

// Converts pixels of the colour space Space for the screen, in place: to sRGB when Space is a
// valid space other than sRGB, else nothing. What ToDisplayImage does to a whole picture; the
// viewer does it to the parts it draws.
void ConvertToDisplayColours(QImage& Image, const QColorSpace& Space);

} // namespace quillo
