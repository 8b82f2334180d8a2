// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG XL pictures through libjxl. The decoder stands the pixels upright as the file's
// orientation says (the metadata then says Normal); the first frame of an animation is the
// picture. Thread: any; every call has its own decoder or encoder.
#include "imaging/image_codecs.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace quillo::codecs {

// A JPEG XL codestream or container.
bool isJxl(const QByteArray& Data);
// The same test on the first bytes of a file.
bool isJxlFile(const QString& FileName);
// Empty when libjxl is there; else why JPEG XL cannot be read ("no JPEG XL library ...").
QString jxlMissingDecoder();
// Decodes the picture, upright, transparency laid over white, with its ICC profile. A picture
// above Limit pixels is refused from its header, before any pixel is decoded; a thumbnail's
// decode holds its share of TDecodeBudget. Out.Failure says why a read failed.
bool readJxl(const QByteArray& Data, Decoded& Out, qint64 Limit, bool Thumbnail);
// The upright size from the header; invalid when unreadable.
QSize jxlSize(const QByteArray& Data);
// Whether the picture has an alpha channel, from the header.
bool jxlHasAlpha(const QByteArray& Data);
// The EXIF and XMP boxes of a container (orientation Normal: the decoder applies the
// codestream's own); empty for a bare codestream.
TPictureMetadata jxlMetadata(const QByteArray& Data);
// Encodes packed RGB (visually lossless at Quality 90: distance 1), with the ICC profile and
// the EXIF/XMP blocks of Metadata; empty on failure.
QByteArray encodeJxl(const std::uint8_t* Pixels, int Width, int Height, int Quality,
                     const TPictureMetadata& Metadata);

} // namespace quillo::codecs
