// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a picture file says about itself beyond its pixels: EXIF (with GPS and the date taken),
// IPTC, XMP and the ICC colour profile, read and written with Exiv2.
//
// Contracts:
// - TPictureMetadata is a value: copies share one immutable block, so a value may be handed
//   from a worker thread to the user interface thread.
// - Reading never throws. A file without metadata, or one whose metadata cannot be parsed, gives
//   an empty value; a parse failure is logged (category quillo.imaging).
// - Writing describes the pixels it is given as upright: the orientation becomes Normal, the
//   EXIF and XMP pixel dimensions become the new size, and the thumbnail embedded in the EXIF is
//   dropped (it would show the old pixels, turned the old way).
// - Any thread; Exiv2's XMP toolkit is set up once with a lock on first use.
#include "imaging/orientation.h"
#include "imaging/picture_texts.h"

#include <QByteArray>
#include <QColorSpace>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

namespace quillo {

class TPictureMetadata {
public:
    TPictureMetadata();
    ~TPictureMetadata();
    TPictureMetadata(const TPictureMetadata&);
    TPictureMetadata& operator=(const TPictureMetadata&);
    TPictureMetadata(TPictureMetadata&&) noexcept;
    TPictureMetadata& operator=(TPictureMetadata&&) noexcept;

    // Reads a picture file (JPEG, PNG, TIFF, PSD, WebP and the other formats Exiv2 knows) or its
    // bytes in memory.
    // HEIF and AVIF files are read through their own library's metadata blocks.
    static TPictureMetadata FromFile(const QString& FileName);
    static TPictureMetadata FromBytes(const QByteArray& FileBytes);
    // Metadata given as blocks, as containers that Exiv2 cannot open carry them: Exif the EXIF
    // structure from its TIFF header on (an "Exif\0\0" prefix is skipped), Xmp the packet, Icc
    // a profile. Any may be empty; blocks that cannot be parsed are left out (and logged).
    static TPictureMetadata FromBlocks(const QByteArray& Exif, const QByteArray& Xmp,
                                       const QByteArray& Icc);
    // What a camera's own record says of a photo, for files whose EXIF cannot be read (a raw
    // file's fields as its decoder reads them). Zero and empty fields are left out.
    struct TCameraRecord {
        QString Make, Model;
        QDateTime Taken; // the camera's local time
        double ExposureSeconds = 0;
        double FNumber = 0;
        double FocalLength = 0; // millimetres
        int Iso = 0;
    };
    // EXIF made of Record (make, model, date taken, exposure time, f-number, focal length, ISO).
    static TPictureMetadata FromCameraRecord(const TCameraRecord& Record);
    // A copy whose Orientation() answers Stored whatever the tags say: for decoders that stand
    // the pixels upright themselves (Normal), or that know the stored picture's turn better
    // than the tags (a camera raw's own flag).
    TPictureMetadata WithOrientation(TOrientation Stored) const;

    // True when there is nothing to carry: no EXIF, IPTC, XMP or profile.
    bool IsEmpty() const;
    // The EXIF orientation, else the XMP one; Normal when neither is there.
    TOrientation Orientation() const;
    // When the picture was taken, in the camera's local time: EXIF DateTimeOriginal, else
    // DateTimeDigitized, else the XMP dates of the same meaning. Invalid when none is usable.
    QDateTime DateTaken() const;
    // The embedded ICC profile (empty when none) and the colour space it describes (invalid
    // when none, or when the profile cannot be used).
    QByteArray IccProfile() const;
    QColorSpace ColorSpace() const;
    bool HasExif() const;
    bool HasXmp() const;
    bool HasIptc() const;
    // One EXIF, IPTC or XMP value as text ("Exif.GPSInfo.GPSLatitude"); empty when absent.
    QString Value(const char* Key) const;

    // The picture's own words. Title: XMP dc:title, else IPTC ObjectName. Description: XMP
    // dc:description, else IPTC Caption-Abstract, else EXIF ImageDescription, each skipped when
    // it is a camera's stock text ("OLYMPUS DIGITAL CAMERA", "SONY DSC", the make or model,
    // blank). Keywords: XMP dc:subject, else the IPTC Keywords, else the Windows XPKeywords.
    // Place: sub-location, city, state and country, XMP before IPTC for each. Empty texts for
    // what is not there.
    TPictureTexts Texts() const;

    enum class TLocation { Remove, Keep };
    // The metadata of a copy that leaves the program: Texts replace the picture's own words in
    // XMP (dc:title, dc:description, dc:subject, photoshop:City, the other place parts removed)
    // and in the matching IPTC datasets (as UTF-8); an empty text removes its field. Camera and
    // lens serial numbers are removed, and with TLocation::Remove the GPS position as well.
    TPictureMetadata ForPublishing(const TPictureTexts& Texts, TLocation Location) const;

    // Puts this metadata into the encoded picture FileBytes, whose pixels are PixelSize and
    // upright (see the header comment). Formats that cannot hold a kind of metadata (BMP, TGA)
    // get what they can hold, possibly nothing; that is no failure. False, with FileBytes
    // unchanged, when the bytes cannot be parsed or written.
    bool WriteInto(QByteArray& FileBytes, QSize PixelSize) const;
    // Puts this metadata into FileBytes as it is, for a byte copy of the file it was read from
    // (the pixels, their turn and size stay). False, FileBytes unchanged, when the bytes cannot
    // be parsed or written, or the format holds no metadata that could be replaced.
    bool ReplaceIn(QByteArray& FileBytes) const;
    // The EXIF as a TIFF structure and the XMP packet, both describing upright pixels of
    // PixelSize as WriteInto does, for writers that store the blocks themselves (HEIF). Empty
    // when there is none.
    QByteArray ExifBlock(QSize PixelSize) const;
    QByteArray XmpPacket(QSize PixelSize) const;

    struct Data; // Exiv2's containers, opaque outside metadata.cpp

private:
    bool writeMetadata(QByteArray& FileBytes, std::optional<QSize> PixelSize) const;

    std::shared_ptr<const Data> d;
};

// The EXIF structure inside an "Exif" item or box of an ISO container (HEIF, JPEG XL): the
// bytes after the 4-byte big-endian offset of the TIFF header that leads them. Empty when the
// offset points past the end.
QByteArray ExifOfContainerBox(const QByteArray& Box);

// The orientation a file declares; Normal for a file without one or that cannot be read.
TOrientation ReadOrientation(const QString& FileName);

// Carries the metadata of From into the picture file To, replacing To's own, with the contract
// of WriteInto (To's pixels are taken as upright; its size is read from To). To is replaced
// through a temporary file. False, To unchanged, when either file cannot be read or To not
// written.
bool CopyMetadata(const QString& From, const QString& To);

} // namespace quillo
