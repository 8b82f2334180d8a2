// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture filters by their fixed keys ("lighten", "darken", "morecontrast", "lesscontrast",
// "soften", "sharpen", "blur", "grayscale", "autolevels"; compared case-sensitively), shared
// by the viewer and the batch filters. Any thread, on an image it owns.
#include "imaging/rgb_image.h"

#include <QString>
#include <QStringList>

namespace quillo {

QStringList ImageFilterKeys();
bool IsImageFilterKey(const QString& Key);

// Applies the key's operation with the program's fixed amount (brightness and contrast +-0.1,
// Blur(1), Sharpen(1), GaussianBlur(1.0), GrayScale, pixelops::autoLevels). An unknown key
// changes nothing and gives false, as does an operation that fails.
bool ApplyImageFilter(TRGBImage& Image, const QString& Key);

// One picture file filtered in place: read, filter, written back in the format of its own
// extension (JPEG at quality 90) through a temporary file.
enum class FilterFileResult {
    Written,
    Unreadable,   // not read (GIF, damaged, missing): the file is untouched
    Unsupported,  // read but its extension is not writable: the file is untouched
    WriteFailed,  // the write failed: the file is untouched
    SeveralPages, // holds several pages, of which only the first could be filtered: untouched
};
FilterFileResult FilterFile(const QString& Key, const QString& FileName);

} // namespace quillo
