// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's photo formats behind the codec layer: HEIC/HEIF and AVIF (libheif), JPEG XL (libjxl)
// and camera raw (LibRaw), recognised by content (raw files by their extension), and what the
// program says when a format's decoder is missing. Thread: any.
#include "imaging/image_codecs.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

namespace quillo::codecs {

// Decodes Data (a whole file) when it is HEIF/AVIF or JPEG XL, with readFile's
// contract (Box upright or invalid; pixels as stored, Out.Metadata saying how they stand,
// Out.FullSize, Out.Failure; 500 million pixels at most, thumbnails within TDecodeBudget);
// nullopt when it is none of them, so the caller tries the other readers.
std::optional<bool> readPhotoFormat(const QByteArray& Data, Decoded& Out, QSize Box);

// Camera raw files (by name, unless the bytes are a JPEG) read straight from the file with
// readPhotoFormat's contract, before the file is read whole; nullopt for other files and for
// raw names LibRaw does not know.
std::optional<bool> readPhotoFile(const QString& FileName, const QByteArray& Head, Decoded& Out,
                                  QSize Box);

// Whether Data (a whole file) is HEIF/AVIF or JPEG XL with an alpha channel.
bool photoFormatHasAlpha(const QByteArray& Data);

// The upright size from the header of such a file; invalid for other files.
QSize photoFormatSize(const QString& FileName);

// Why FileName's format cannot be read here ("HEIC pictures cannot be read: no HEVC decoder is
// installed"), empty when its decoder is present or the format is not one the program knows.
// Each format's missing decoder is logged once per process.
QString MissingDecoder(const QString& FileName);

} // namespace quillo::codecs

namespace quillo::codecs {

enum class PhotoFormat { Heic, Avif, Jxl };
// Whether this build's libraries write the format.
bool canWritePhotoFormat(PhotoFormat F);
// Encodes packed RGB with the metadata inside (these containers are written by their own
// library, not by Exiv2); empty on failure.
QByteArray encodePhotoFormat(const std::uint8_t* Pixels, int Width, int Height, PhotoFormat F,
                             int Quality, const TPictureMetadata& Metadata);
// The name of the format of a file name this program reads but cannot write ("Camera raw",
// "HEIC" without an encoder); empty for any other name.
QString readOnlyFormatName(const QString& FileName);

} // namespace quillo::codecs
