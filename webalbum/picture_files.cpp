#include "webalbum/picture_files.h"

#include "app/exception.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace quillo {

QSize FitSize(QSize Picture, int BoxWidth, int BoxHeight) {
    int w = Picture.width();
    int h = Picture.height();
    if (BoxWidth < w) {
        h = int(qint64(h) * BoxWidth / w);
        w = BoxWidth;
    }
    if (BoxHeight < h) {
        w = int(qint64(w) * BoxHeight / h);
        h = BoxHeight;
    }
    return QSize(w, h);
}

QSize PhotoTargetSize(QSize Source, const TSaveParameters& P, bool* Copy) {
    *Copy = !P.ResizePhotos || P.Width <= 0 || P.Height <= 0 ||
            (P.OnlyIfLarger && Source.width() <= P.Width && Source.height() <= P.Height);
    if (*Copy) return Source;
    return P.KeepProportions ? FitSize(Source, P.Width, P.Height) : QSize(P.Width, P.Height);
}

namespace {
void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw Exception(QStringLiteral("Cannot copy \"%1\" to \"%2\".").arg(from, to));
}
} // namespace

TPictureSizes MakePictureFiles(const TPictureRequest& r) {
    QImage image;
    if (QFileInfo(r.Source).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0)
        image.load(r.Source);
    if (image.isNull()) {
        QImage blank(r.BoxWidth, r.BoxHeight, QImage::Format_RGB888);
        blank.fill(Qt::lightGray);
        blank.save(r.ThumbPath, "PNG");
        copyFile(r.Source, r.PhotoPath);
        return TPictureSizes{QSize(), QSize(r.BoxWidth, r.BoxHeight)};
    }
    TPictureSizes sizes;
    sizes.Thumb = FitSize(image.size(), r.BoxWidth, r.BoxHeight);
    image.scaled(sizes.Thumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(r.ThumbPath);
    bool copy = false;
    sizes.Photo = PhotoTargetSize(image.size(), r.Parameters, &copy);
    if (copy)
        copyFile(r.Source, r.PhotoPath);
    else
        image.scaled(sizes.Photo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(r.PhotoPath);
    return sizes;
}

} // namespace quillo
