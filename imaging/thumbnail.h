// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thumbnail loader of the picture lists: a plain function over its inputs, callable from
// any thread. Nothing is shared; the result is a value that may cross threads.
#include "imaging/load_failure.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace quillo {

struct ThumbnailResult {
    bool Ok = false;
    QSize ImageSize; // the picture's full pixel size, upright (valid when Ok)
    QImage Picture;  // the picture upright, fitted into the box (FitSize of ImageSize), in
                     // screen colours (sRGB), Format_RGB888
    QString Error;   // why it failed, for diagnostics (empty when Ok)
    TLoadError Failure = TLoadError::None; // the kind of failure (None when Ok)

    // A box-sized thumbnail: white, with Picture centred at ((box - size) div 2). A failed
    // result gives a plain white box; the caller draws its own failure mark.
    QImage Boxed(int BoxWidth, int BoxHeight) const;
};

// Decodes FileName shrunk into the box (JPEG with DCT shrink-on-load, other formats whole),
// stands it upright as its orientation tag says, fits it with TRGBImage::FitSize and resamples
// it. Never throws: failures (unreadable file,
// ".gif", out of memory) come back in the result.
ThumbnailResult LoadThumbnail(const QString& FileName, int BoxWidth, int BoxHeight);

// The picture's upright pixel size read from the file's header and orientation tag, without
// decoding the pixels; invalid when the file cannot be read. Any thread.
QSize PictureSize(const QString& FileName);

} // namespace quillo
