#include "capture/print_picture_cache.h"

#include "capture/capture_log.h"
#include "imaging/rgb_image.h"

#include <algorithm>

namespace quillo {

const TPrintPictureCache::TEntry& TPrintPictureCache::Picture(const QString& FileName) {
    auto found = FEntries.constFind(FileName);
    if (found != FEntries.constEnd()) return *found;
    ++FReads;
    TEntry entry;
    TRGBImage picture;
    QSize full;
    if (picture.LoadFittedFromFile(FileName, std::max(1, FBox.width()), std::max(1, FBox.height()),
                                   &full)) {
        entry.Picture = picture.ToQImage().convertToFormat(QImage::Format_RGB32);
        entry.FullSize = full;
    } else {
        qCWarning(lcCapture) << "print preview: cannot read" << FileName;
    }
    return *FEntries.insert(FileName, std::move(entry));
}

} // namespace quillo
