// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/picture_files.h"

#include "base/exception.h"
#include "base/whole_file_writer.h"
#include "imaging/rgb_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <optional>

namespace quillo {

namespace {

// A box side that never limits a picture (pictures are at most a few tens of thousands wide).
constexpr int Unbounded = 1 << 20;

// Writes in the format the extension names. Extensions the writers do not list get the format a
// browser recognises from the content (JPEG for ".jpeg", ".jpe", ".jfif"; TIFF for ".tif"; PNG
// otherwise), so every picture of an album gets its files.
void writeImage(const TRGBImage& image, const QString& path) {
    bool ok = false;
    if (TRGBImage::FormatOf(path) != TImageFormat::None) {
        ok = image.SaveToFile(path);
    } else {
        const QString extension = QFileInfo(path).suffix().toLower();
        if (extension == QLatin1String("jpeg") || extension == QLatin1String("jpe") ||
            extension == QLatin1String("jfif"))
            ok = image.SaveAsJPG(path);
        else if (extension == QLatin1String("tif"))
            ok = image.SaveAsTIFF(path);
        else
            ok = image.SaveAsPNG(path);
    }
    if (!ok)
        throw Exception(
            QCoreApplication::translate("PictureFiles", "Cannot write file \"%1\".").arg(path));
}

void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw Exception(QCoreApplication::translate("PictureFiles", "Cannot copy \"%1\" to \"%2\".")
                            .arg(from, to));
}

TPictureMetadata::TLocation locationRule(const TPictureRequest& r) {
    return r.Parameters.KeepLocation ? TPictureMetadata::TLocation::Keep
                                     : TPictureMetadata::TLocation::Remove;
}

// The source's bytes under the published metadata, written through a temporary file. False,
// nothing written, when the source's metadata cannot be replaced (its bytes cannot be parsed):
// the source's own tags must not leave unchecked.
bool copyPublished(const TPictureRequest& r) {
    QFile source(r.Source);
    if (!source.open(QIODevice::ReadOnly))
        throw Exception(
            QCoreApplication::translate("PictureFiles", "Cannot copy \"%1\" to \"%2\". %3")
                .arg(r.Source, r.PhotoPath, source.errorString()));
    QByteArray bytes = source.readAll();
    source.close();
    const TPictureMetadata published =
        TPictureMetadata::FromBytes(bytes).ForPublishing(r.Texts, locationRule(r));
    if (!published.ReplaceIn(bytes)) return false;
    try {
        WholeFileWriter::WriteFile(r.PhotoPath, bytes);
    } catch (const FileWriteError& e) {
        throw Exception(
            QCoreApplication::translate("PictureFiles", "Cannot copy \"%1\" to \"%2\". %3")
                .arg(r.Source, r.PhotoPath, e.Reason()));
    }
    return true;
}

// Light grey with a frame and a cross: the thumbnail of a picture that cannot be read.
TRGBImage placeholder(int width, int height) {
    TRGBImage image;
    image.CreateBlank(width, height);
    std::uint8_t* pixels = image.Pixels();
    const auto put = [&](int x, int y, std::uint8_t value) {
        std::uint8_t* p = pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        p[0] = p[1] = p[2] = value;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put(x, y, x == 0 || y == 0 || x == width - 1 || y == height - 1 ? 150 : 232);
    const int steps = std::max(width, height);
    for (int s = 0; s < steps; ++s) {
        const int x = int(qint64(s) * (width - 1) / std::max(1, steps - 1));
        const int y = int(qint64(s) * (height - 1) / std::max(1, steps - 1));
        put(x, y, 170);
        put(width - 1 - x, y, 170);
    }
    return image;
}

// Writes Image as PNG with its alpha, carrying Metadata (describing upright pixels).
void writeTransparent(const QImage& Image, const TPictureMetadata& Metadata, const QString& Path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (Image.isNull() || !writer.write(Image) || !Metadata.WriteInto(bytes, Image.size()))
        throw Exception(
            QCoreApplication::translate("PictureFiles", "Cannot write file \"%1\".").arg(Path));
    WholeFileWriter file(Path);
    file.Write(bytes);
    file.Commit();
}

QImage scaledTo(const QImage& Image, QSize Size) {
    return Image.size() == Size
               ? Image
               : Image.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The photo and thumbnail of a picture converted to PNG that has transparency, which they keep;
// nullopt when the picture has none after all (or was read without it), so the caller makes
// them over white. Box is the decode's box (see MakePictureFiles), ThumbFileBox the thumbnail
// file's.
std::optional<TPictureSizes> makeTransparent(const TPictureRequest& r, QSize Box,
                                             QSize ThumbFileBox) {
    QSize full;
    TPictureMetadata metadata;
    const QImage image =
        TRGBImage::LoadTransparentFitted(r.Source, Box.width(), Box.height(), &full, &metadata);
    if (image.isNull()) return std::nullopt;
    const TPictureMetadata published = metadata.ForPublishing(r.Texts, locationRule(r));
    TPictureSizes sizes;
    bool copy = false;
    sizes.Photo = PhotoTargetSize(full, r.Parameters, &copy);
    sizes.Thumb = FitSize(full, r.BoxWidth, r.BoxHeight);
    writeTransparent(scaledTo(image, sizes.Photo), published, r.PhotoPath);
    writeTransparent(scaledTo(image, FitSize(full, ThumbFileBox.width(), ThumbFileBox.height())),
                     published, r.ThumbPath);
    return sizes;
}

} // namespace

QSize FitSize(QSize Picture, int BoxWidth, int BoxHeight) {
    return TRGBImage::FitSize(Picture.width(), Picture.height(), BoxWidth, BoxHeight);
}

QSize PhotoTargetSize(QSize Source, const TSaveParameters& P, bool* Copy) {
    *Copy = !P.ResizePhotos || P.Width <= 0 || P.Height <= 0 ||
            (P.OnlyIfLarger && Source.width() <= P.Width && Source.height() <= P.Height);
    if (*Copy) return Source;
    return P.KeepProportions ? FitSize(Source, P.Width, P.Height) : QSize(P.Width, P.Height);
}

TPictureSizes MakePictureFiles(const TPictureRequest& r) {
    const TSaveParameters& p = r.Parameters;
    const bool mayResize = p.ResizePhotos && p.Width > 0 && p.Height > 0;
    // A photo is a byte copy only under a name of the source's own format; one published in
    // another format (a HEIC as ".heic.jpg") is always encoded, at full size when not resized.
    const bool ownFormat = QFileInfo(r.PhotoPath)
                               .suffix()
                               .compare(QFileInfo(r.Source).suffix(), Qt::CaseInsensitive) == 0;
    const bool fullConversion = !ownFormat && (!mayResize || p.OnlyIfLarger);
    // One decode serves both outputs: shrunk on load (DCT scaling for JPEG) to the fitted size
    // in a box that covers the thumbnail box and the photo size.
    const int density = std::max(1, r.Density);
    const int thumbBoxWidth = r.BoxWidth * density;
    const int thumbBoxHeight = r.BoxHeight * density;
    int boxWidth = thumbBoxWidth;
    int boxHeight = thumbBoxHeight;
    if (fullConversion) {
        boxWidth = boxHeight = Unbounded;
    } else if (mayResize) {
        boxWidth = std::max(boxWidth, p.Width);
        boxHeight = p.KeepProportions ? std::max(boxHeight, p.Height) : Unbounded;
    }
    // A picture converted to PNG has transparency (its name says so): kept, not laid on white.
    if (!ownFormat &&
        QFileInfo(r.PhotoPath).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        if (const auto sizes = makeTransparent(r, QSize(boxWidth, boxHeight),
                                               QSize(thumbBoxWidth, thumbBoxHeight)))
            return *sizes;
    TRGBImage image;
    QSize full;
    if (!image.LoadFittedFromFile(r.Source, boxWidth, boxHeight, &full)) {
        const TRGBImage mark = placeholder(thumbBoxWidth, thumbBoxHeight);
        writeImage(mark, r.ThumbPath);
        // Bytes whose tags cannot even be parsed hold none that a reader could show: they go
        // out as they are.
        if (ownFormat && QFileInfo(r.Source).isFile()) {
            if (!copyPublished(r)) copyFile(r.Source, r.PhotoPath);
        } else {
            writeImage(mark, r.PhotoPath); // keeps the picture page's links working
        }
        return TPictureSizes{QSize(), QSize(r.BoxWidth, r.BoxHeight)};
    }
    // A stretched photo must be covered in both directions; a picture wider than the photo's
    // proportions is loaded again, fitted by height.
    if (mayResize && !p.KeepProportions && image.Height() < p.Height &&
        image.Height() < full.height() &&
        !image.LoadFittedFromFile(r.Source, Unbounded, std::max(thumbBoxHeight, p.Height), &full))
        throw Exception(
            QCoreApplication::translate("PictureFiles", "Cannot read \"%1\".").arg(r.Source));

    const auto publish = [&r](TRGBImage& picture) {
        picture.SetMetadata(picture.Metadata().ForPublishing(r.Texts, locationRule(r)));
    };
    publish(image);

    TPictureSizes sizes;
    bool copy = false;
    sizes.Photo = PhotoTargetSize(full, p, &copy);
    sizes.Thumb = FitSize(full, r.BoxWidth, r.BoxHeight);
    const QSize thumbFile = FitSize(full, thumbBoxWidth, thumbBoxHeight);
    const QSize loaded(image.Width(), image.Height());
    if (copy && ownFormat && copyPublished(r)) {
        // the source's own bytes, with the published words
    } else if (copy && sizes.Photo != loaded) {
        // Tags the copy could not replace: the photo is encoded at full size instead.
        TRGBImage photo;
        QSize same;
        if (!photo.LoadFittedFromFile(r.Source, Unbounded, Unbounded, &same))
            throw Exception(
                QCoreApplication::translate("PictureFiles", "Cannot read \"%1\".").arg(r.Source));
        publish(photo);
        writeImage(photo, r.PhotoPath);
    } else if (sizes.Photo == loaded) {
        writeImage(image, r.PhotoPath);
    } else if (sizes.Photo.width() >= thumbFile.width() &&
               sizes.Photo.height() >= thumbFile.height()) {
        if (!image.Resize(sizes.Photo.width(), sizes.Photo.height())) // the thumbnail follows
            throw Exception(
                QCoreApplication::translate("PictureFiles", "Cannot resize \"%1\".").arg(r.Source));
        writeImage(image, r.PhotoPath);
    } else {
        TRGBImage photo;
        if (!photo.Assign(image) || !photo.Resize(sizes.Photo.width(), sizes.Photo.height()))
            throw Exception(
                QCoreApplication::translate("PictureFiles", "Cannot resize \"%1\".").arg(r.Source));
        writeImage(photo, r.PhotoPath);
    }
    if (QSize(image.Width(), image.Height()) != thumbFile &&
        !image.Resize(thumbFile.width(), thumbFile.height()))
        throw Exception(
            QCoreApplication::translate("PictureFiles", "Cannot make the thumbnail of \"%1\".")
                .arg(r.Source));
    writeImage(image, r.ThumbPath);
    return sizes;
}

} // namespace quillo
