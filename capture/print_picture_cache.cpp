// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/print_picture_cache.h"

#include "capture/capture_log.h"
#include "imaging/rgb_image.h"

#include <algorithm>

namespace quillo {

namespace {

// True when Entry shows as much as a picture fitted into Box would: it was fitted into a box
// at least as large, or holds the file's every pixel already.
bool covers(const TPrintPictureCache::TEntry& Entry, QSize Box) {
    if (Entry.Picture.isNull()) return true; // unreadable: not tried again
    if (Entry.Picture.size() == Entry.FullSize) return true;
    return Entry.Box.width() >= Box.width() && Entry.Box.height() >= Box.height();
}

} // namespace

const TPrintPictureCache::TEntry& TPrintPictureCache::Picture(const QString& FileName, QSize Box) {
    const QSize box = Box.isEmpty() ? FBox : Box.boundedTo(FBox).expandedTo(QSize(1, 1));
    auto found = FEntries.find(FileName);
    if (found != FEntries.end() && covers(*found, box)) {
        found->LastUse = ++FUses;
        return *found;
    }
    ++FReads;
    TEntry entry;
    entry.Box = box;
    entry.LastUse = ++FUses;
    TRGBImage picture;
    QSize full;
    if (picture.LoadFittedFromFile(FileName, box.width(), box.height(), &full)) {
        entry.Picture = picture.ToQImage().convertToFormat(QImage::Format_RGB32);
        entry.FullSize = full;
    } else {
        qCWarning(lcCapture) << "print preview: cannot read" << FileName;
    }
    if (found != FEntries.end()) FBytes -= found->Picture.sizeInBytes();
    FBytes += entry.Picture.sizeInBytes();
    FEntries.insert(FileName, std::move(entry));
    trimTo(FBudget, FileName);
    return *FEntries.constFind(FileName);
}

void TPrintPictureCache::trimTo(qint64 Budget, const QString& Keep) {
    while (FBytes > Budget && FEntries.size() > 1) {
        auto oldest = FEntries.end();
        for (auto i = FEntries.begin(); i != FEntries.end(); ++i)
            if (i.key() != Keep && !i->Picture.isNull() &&
                (oldest == FEntries.end() || i->LastUse < oldest->LastUse))
                oldest = i;
        if (oldest == FEntries.end()) return;
        FBytes -= oldest->Picture.sizeInBytes();
        FEntries.erase(oldest);
    }
}

} // namespace quillo
