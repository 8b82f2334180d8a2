// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing picture files as packed 24-bit RGB, over the imaging libraries:
// TurboJPEG for JPEG, Qt for BMP/PNG/TIFF/WBMP and what its plugins read, Magick++ for PSD,
// PCX, PCD, TGA and WMF/APM. Only TRGBImage and the thumbnail loader call this.
//
// Thread safety: every function may run on several threads at once on different data. The
// libraries are set up once, on first use, by initialize() (called by every entry point).
#include "imaging/load_failure.h"
#include "imaging/metadata.h"
#include "jpegturn/pixel_buffer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quillo::codecs {

struct Decoded {
    PixelBuffer Pixels; // Width * Height * 3 bytes, as stored: not yet turned upright
    int Width = 0;
    int Height = 0;
    // Asked by the caller: a picture with an alpha channel keeps it in Alpha (Width * Height
    // bytes, as stored) and its colours in Pixels as they are, not laid over white. Read so by
    // the Qt, libheif, libjxl and ImageMagick readers; others, and opaque pictures, leave Alpha
    // empty and Pixels as always.
    bool KeepAlpha = false;
    PixelBuffer Alpha;
    TPictureMetadata Metadata; // what the file says of itself (readFile only)
    QSize FullSize;            // the picture's size as stored, when Pixels are shrunk
    TLoadFailure Failure;      // why readFile failed
};

// One-time set-up of the libraries (Magick++ start-up and resource limits, Qt's image
// allocation limit). Safe to call from any thread, any number of times.
void initialize();

// Decodes a whole picture file. Formats are recognised by content first, then by the name's
// extension for the formats that carry no signature (TGA, WMF without placeable header).
// Returns false, with Out.Failure saying why and Out's pixels untouched, for unreadable, missing,
// unknown, damaged or too large files; only regular files are opened.
// The pixels come back as stored; Out.Metadata.Orientation() says how to stand them upright.
// With a box (both sides above 0, in upright terms), JPEG files are decoded at the smallest DCT
// scale (1/8, 1/4, 1/2) whose result still covers the picture's upright size fitted into that
// box; big pictures of other formats are shrunk on load by libvips, small ones decoded whole.
// FullSize, when given, receives the picture's size as stored in the file.
// Memory is checked against the file's header before any library allocates: pictures above
// 500 million pixels are refused; a whole picture holds at most 300 MB beyond its RGB pixels
// (file bytes, decoder buffers); thumbnail decodes share TDecodeBudget. PNG chunks are checked
// first (imaging/png_chunks.h).
bool readFile(const QString& FileName, Decoded& Out, QSize Box = QSize(),
              QSize* FullSize = nullptr);

// Whether the file's picture has an alpha channel, from its header (the Qt, libheif, libjxl
// and ImageMagick formats); false for PNG, JPEG, camera raw and files that cannot be read.
bool hasAlphaChannel(const QString& FileName);

// The picture's size as stored, from the file's header with the same checks as readFile (no
// library reads an unchecked PNG); invalid when the file cannot be read or is too large.
QSize readStoredSize(const QString& FileName);

// JPEG in memory: the picture's size from its header; false when Data is no readable JPEG.
bool jpegSize(const QByteArray& Data, int& Width, int& Height);
// Decodes JPEG bytes at 1/Denominator scale (1, 2, 4 or 8; DCT scaling) straight to RGB.
bool decodeJpeg(const QByteArray& Data, int Denominator, Decoded& Out);
bool isJpeg(const QByteArray& Data);

// A toolkit picture as packed RGB; transparent areas are laid over white.
bool fromQImage(const QImage& Image, Decoded& Out);
// A shallow Format_RGB888 view of a packed buffer (no copy; the buffer must outlive it).
QImage wrap(const std::uint8_t* Pixels, int Width, int Height);

enum class Format { Bmp, Jpeg, Png, Psd, Tga, Tiff, Webp };
// Encodes a packed RGB picture; an empty result means failure. JPEG at quality Quality, 4:2:0.
QByteArray encode(const std::uint8_t* Pixels, int Width, int Height, Format F, int Quality = 90);

// Writes Bytes to FileName through a temporary file in the same folder renamed over the target,
// so a failed write never destroys an existing file. False for empty Bytes and when a write
// fails; lastWriteError() then tells why.
bool writeFileSafely(const QString& FileName, const QByteArray& Bytes);
// The message of this thread's last failed writeFileSafely ("Cannot create file \"NAME\".
// REASON" with the system's reason); empty after a success or when nothing was written.
QString lastWriteError();

} // namespace quillo::codecs
