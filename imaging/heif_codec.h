// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HEIF pictures (HEIC from phones, AVIF) through libheif: reading, the file's own thumbnail for
// small boxes, the EXIF/XMP/ICC blocks, and writing where the library has an encoder.
//
// libheif applies the file's rotation and mirroring (irot/imir) itself: pixels come back
// upright and the metadata says so (orientation Normal), so nothing turns them a second time.
// Thread: any; every call works on its own context.
#include "imaging/image_codecs.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace quillo::codecs {

// True for bytes that libheif recognises as a HEIF/AVIF file (by the brands of its "ftyp").
bool isHeif(const QByteArray& Data);
// The same test on the first bytes of a file.
bool isHeifFile(const QString& FileName);
// "AVIF" or "HEIC" for such bytes, for messages.
QString heifFormatName(const QByteArray& Data);
// Empty when this build can decode the file's coding; else why not ("no HEVC decoder").
QString heifMissingDecoder(const QByteArray& Data);

// Decodes the primary picture, upright, transparent areas over white. With a box (both sides
// above 0) the file's own thumbnail is taken instead when it covers the picture fitted into
// the box; a thumbnail's decode holds its share of TDecodeBudget. A picture above Limit pixels
// is refused before anything is decoded. Out.FullSize gets the primary picture's upright size,
// Out.Failure why a read failed. The metadata blocks come with the pixels.
bool readHeif(const QByteArray& Data, Decoded& Out, QSize Box, qint64 Limit);
// The primary picture's upright size from the header; invalid when unreadable.
QSize heifSize(const QByteArray& Data);
// Whether the primary picture has an alpha channel.
bool heifHasAlpha(const QByteArray& Data);
// EXIF, XMP and ICC profile of the primary picture, orientation Normal (see above).
TPictureMetadata heifMetadata(const QByteArray& Data);

// Encodes packed RGB as HEIC (Avif false) or AVIF at Quality, with the metadata's EXIF, XMP and
// profile; empty when the library has no encoder for it or encoding fails.
QByteArray encodeHeif(const std::uint8_t* Pixels, int Width, int Height, bool Avif, int Quality,
                      const TPictureMetadata& Metadata);
// True when this build's libheif can write HEIC (Avif false) or AVIF.
bool canEncodeHeif(bool Avif);

} // namespace quillo::codecs
