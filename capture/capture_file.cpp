// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/capture_file.h"

#include "album/album.h"
#include "base/helper.h"
#include "imaging/rgb_image.h"

#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <cmath>

namespace quillo {

namespace {
// Writes a picture to a temporary BMP, passes it to an album and deletes it again. The two
// suffixes link the steps: SaveTempBitmap puts ".bmp" on a reserved base name, and
// RemoveTempBitmap swaps it for ".tmp" to find the placeholder.
constexpr QLatin1String BitmapSuffix(".bmp");
constexpr QLatin1String PlaceholderSuffix(".tmp");
} // namespace

QString SaveTempBitmap(const TRGBImage& Picture, int Dpi) {
    // MakeTempFileName reserves the name with an empty placeholder "<name>.tmp".
    const QString base = MakeTempFileName();
    if (base.isEmpty()) return {};
    const QString file = base + BitmapSuffix;
    bool written = false;
    if (Dpi > 0) {
        // The BMP header's pixels per metre carry the resolution.
        QImage bitmap = Picture.ToQImage();
        // An inch is 0.0254 m, so 300 dpi becomes 11811 pixels per metre.
        const int perMetre = int(std::lround(Dpi / 0.0254));
        bitmap.setDotsPerMeterX(perMetre);
        bitmap.setDotsPerMeterY(perMetre);
        written = !bitmap.isNull() && bitmap.save(file, "BMP");
    } else {
        written = Picture.SaveAsBMP(file);
    }
    if (!written) {
        // A failed save can leave a partial file, and the placeholder exists in either case.
        RemoveTempBitmap(file);
        return {};
    }
    return file;
}

void RemoveTempBitmap(const QString& File) {
    if (File.isEmpty()) return;
    QFile::remove(File);
    if (File.endsWith(BitmapSuffix)) {
        const QString placeholder = File.chopped(BitmapSuffix.size()) + PlaceholderSuffix;
        QFile::remove(placeholder);
    }
}

TAlbumImage* AddTempFileToAlbum(TAlbum& Album, const QString& File, const QString& Caption) {
    // Set up before AddImage so that a throw also triggers the removal.
    const auto removeFile = qScopeGuard([&] { RemoveTempBitmap(File); });
    return Album.AddImage(File, Caption);
}

} // namespace quillo
