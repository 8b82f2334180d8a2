// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture found by the folder explorer. Its info tip tells the picture's pixel size, the size
// on disk, the last-write time and the full path.
// Thread: UI thread (before the first decode the tip reads the pixel size from the file header).
#include "album/picture_item.h"

#include <QDateTime>

namespace quillo {

class TImageItem : public TPictureItem {
public:
    using TPictureItem::TPictureItem;

    QString GetInfoText() override;

    // "%d bytes", "%d.%d Kb" (one truncated decimal), "%d Mb" (whole, truncated), or empty from
    // 1 GiB on. The size is a 32-bit signed byte count.
    static QString FileSizeText(qint32 Size);
    // The locale's short date, a space and its long time; only the date at exactly midnight.
    static QString DateTimeText(const QDateTime& Value);
};

} // namespace quillo
