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

// Decodes Data (the whole file FileName) when it is one of these formats, with readFile's
// contract (Box upright or invalid; pixels as stored, Out.Metadata saying how they stand,
// Out.FullSize, Out.Failure; 500 million pixels at most, thumbnails within TDecodeBudget);
// nullopt when it is none of them, so the caller tries the other readers.
std::optional<bool> readPhotoFormat(const QString& FileName, const QByteArray& Data, Decoded& Out,
                                    QSize Box);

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
