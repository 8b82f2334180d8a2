// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/imaging/tagged_photos.h"

#include <QColorSpace>
#include <QFile>
#include <cstdlib>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations" // Exiv2 0.27's std::auto_ptr
#include <exiv2/exiv2.hpp>

namespace quillo::test {

namespace {

// Indexed by quadrant number: adding 1 moves right, adding 2 moves down. Any two colours differ by
// more than 80 in some channel, so with the tolerance of 40 used below no pixel can pass for two
// of them. Keep that distance when changing a colour.
constexpr std::uint8_t Colours[4][3] = {
    {220, 30, 30},  // top left: red
    {30, 200, 30},  // top right: green
    {30, 30, 220},  // bottom left: blue
    {230, 220, 40}, // bottom right: yellow
};

// Exiv2 reports failures by throwing, so callers keep this inside a try block. The metadata is
// read here because writeMetadata writes back what the image object holds; without the read, tags
// already in the file would be lost.
Exiv2::Image::AutoPtr openFile(const QString& FileName) {
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(QFile::encodeName(FileName).toStdString(), false);
    image->readMetadata();
    return image;
}

} // namespace

TRGBImage quadrants(int Width, int Height) {
    TRGBImage image;
    image.CreateBlank(Width, Height);
    std::uint8_t* p = image.Pixels();
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x, p += 3) {
            // The comparison is doubled instead of halving the size, so an odd middle column or
            // row goes to the left or top: at width 5, columns 0 to 2 are left and 3 to 4 are
            // right.
            const std::uint8_t* c = Colours[(y * 2 >= Height ? 2 : 0) + (x * 2 >= Width ? 1 : 0)];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
        }
    return image;
}

// Tests one pixel in the middle of each quadrant, away from the edges where JPEG loss and scaling
// mix colours. Why may be null and is written only on failure.
bool showsQuadrantsUpright(const TRGBImage& Image, QString* Why) {
    if (!Image.HasImage()) {
        if (Why) *Why = QStringLiteral("no picture");
        return false;
    }
    for (int q = 0; q < 4; ++q) {
        // The samples lie at one and three quarters of each side: for 64 x 48, x is 16 or 48 and y
        // is 12 or 36.
        const int x = (q % 2 ? 3 : 1) * Image.Width() / 4, y = (q / 2 ? 3 : 1) * Image.Height() / 4;
        const std::uint8_t* p = Image.Pixels() + (std::size_t(y) * Image.Width() + x) * 3;
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(p[i]) - int(Colours[q][i])) > 40) {
                if (Why)
                    *Why = QStringLiteral("quadrant %1 at (%2,%3) is %4,%5,%6")
                               .arg(q)
                               .arg(x)
                               .arg(y)
                               .arg(p[0])
                               .arg(p[1])
                               .arg(p[2]);
                return false;
            }
    }
    return true;
}

// Compares the two pictures with each other and not with the fixed colours, so it also fits
// pictures whose colours were both converted. It does not tell whether they are upright.
bool sameQuadrants(const TRGBImage& A, const TRGBImage& B) {
    // Equal sizes together with a non-empty A mean that B has pixels to read as well.
    if (A.Width() != B.Width() || A.Height() != B.Height() || !A.HasImage()) return false;
    for (int q = 0; q < 4; ++q) {
        const int x = (q % 2 ? 3 : 1) * A.Width() / 4, y = (q / 2 ? 3 : 1) * A.Height() / 4;
        const std::size_t at = (std::size_t(y) * A.Width() + x) * 3;
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(A.Pixels()[at + i]) - int(B.Pixels()[at + i])) > 40) return false;
    }
    return true;
}

QByteArray adobeRgbProfile() {
    return QColorSpace(QColorSpace::AdobeRgb).iccProfile();
}

// Upright is the size as seen after the orientation is applied; for a quarter turn the file itself
// has the sides swapped.
bool writeTaggedPhoto(const QString& FileName, QSize Upright, const TaggedPhoto& Photo) {
    TRGBImage stored = quadrants(Upright.width(), Upright.height());
    // The pixels are turned the opposite way first, so a reader that applies the tag gets the
    // upright quadrants back.
    stored.Orient(Inverse(Photo.Orientation));
    // This stands outside the try block: an extension that cannot be written raises its exception
    // to the caller, while other failures return false.
    if (!stored.SaveToFile(FileName)) return false;
    try {
        Exiv2::Image::AutoPtr image = openFile(FileName);
        Exiv2::ExifData exif;
        exif["Exif.Image.Orientation"] = std::uint16_t(Photo.Orientation);
        if (Photo.Rich) {
            exif["Exif.Image.Make"] = CameraMake;
            exif["Exif.Photo.DateTimeOriginal"] = DateTakenText;
            // These are the dimensions of the stored pixels, not of the upright view.
            exif["Exif.Photo.PixelXDimension"] = std::uint32_t(stored.Width());
            exif["Exif.Photo.PixelYDimension"] = std::uint32_t(stored.Height());
            exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
            Exiv2::URationalValue latitude;
            latitude.read(GpsLatitude);
            exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &latitude);
            TRGBImage small = quadrants(16, 12);
            const QString thumbName = FileName + QStringLiteral(".thumb.jpg");
            small.SaveAsJPG(thumbName);
            // Exiv2 reads the thumbnail from a file, so the temporary JPEG must exist until this
            // call returns.
            Exiv2::ExifThumb(exif).setJpegThumbnail(QFile::encodeName(thumbName).toStdString());
            QFile::remove(thumbName);
            Exiv2::XmpData xmp;
            xmp["Xmp.dc.title"] = XmpTitle;
            // XMP repeats the EXIF orientation, so the two agree at the start and a reader or
            // writer that handles only one of them can be noticed.
            xmp["Xmp.tiff.Orientation"] = std::to_string(int(Photo.Orientation));
            image->setXmpData(xmp);
            Exiv2::IptcData iptc;
            iptc["Iptc.Application2.Caption"] = IptcCaption;
            image->setIptcData(iptc);
            const QByteArray icc = adobeRgbProfile();
            Exiv2::DataBuf profile(reinterpret_cast<const Exiv2::byte*>(icc.constData()),
                                   long(icc.size()));
            // With true, Exiv2 compares the length stated inside the profile with the buffer size
            // and throws if they differ.
            image->setIccProfile(profile, true);
        }
        // The image takes a copy, so this has to follow the last change to exif, the thumbnail
        // included. Nothing reaches the file before writeMetadata.
        image->setExifData(exif);
        image->writeMetadata();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool setIccProfile(const QString& FileName, const QByteArray& Profile) {
    try {
        Exiv2::Image::AutoPtr image = openFile(FileName);
        Exiv2::DataBuf profile(reinterpret_cast<const Exiv2::byte*>(Profile.constData()),
                               long(Profile.size()));
        image->setIccProfile(profile, true);
        image->writeMetadata();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The key's prefix selects the container, and whatever is neither Exif nor Iptc is looked up as
// XMP. A missing tag, a malformed key and an unreadable file all give the same null string.
QString metadataValue(const QString& FileName, const char* Key) {
    try {
        Exiv2::Image::AutoPtr image = openFile(FileName);
        const std::string key(Key);
        if (key.rfind("Exif.", 0) == 0) {
            auto it = image->exifData().findKey(Exiv2::ExifKey(key));
            if (it != image->exifData().end()) return QString::fromStdString(it->toString());
        } else if (key.rfind("Iptc.", 0) == 0) {
            auto it = image->iptcData().findKey(Exiv2::IptcKey(key));
            if (it != image->iptcData().end()) return QString::fromStdString(it->toString());
        } else {
            auto it = image->xmpData().findKey(Exiv2::XmpKey(key));
            if (it != image->xmpData().end()) return QString::fromStdString(it->toString());
        }
    } catch (const std::exception&) {
    }
    return QString();
}

int orientationTag(const QString& FileName) {
    const QString value = metadataValue(FileName, "Exif.Image.Orientation");
    // EXIF orientations run from 1 to 8, so 0 is free to mean that there is no tag.
    return value.isEmpty() ? 0 : value.toInt();
}

bool hasExifThumbnail(const QString& FileName) {
    try {
        Exiv2::Image::AutoPtr image = openFile(FileName);
        // Without a thumbnail the copied buffer is empty, so its size answers the question.
        return Exiv2::ExifThumbC(image->exifData()).copy().size_ > 0;
    } catch (const std::exception&) {
        return false;
    }
}

QByteArray iccProfile(const QString& FileName) {
    try {
        Exiv2::Image::AutoPtr image = openFile(FileName);
        if (!image->iccProfileDefined()) return QByteArray();
        const Exiv2::DataBuf* b = image->iccProfile();
        // The buffer belongs to the image, which is destroyed on return, so the bytes are copied
        // into the result.
        return QByteArray(reinterpret_cast<const char*>(b->pData_), qsizetype(b->size_));
    } catch (const std::exception&) {
        return QByteArray();
    }
}

} // namespace quillo::test
