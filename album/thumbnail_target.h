// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a picture item needs of the list that shows it: the thumbnail box size and the device
// pixels per box pixel, and a call when the item's thumbnail is complete. A target hands out a
// weak handle of itself (Handle), so items that outlive their list (a collection may outlive the
// lists that showed it) see it gone.
// Thread: UI thread only.
#include <QtGlobal>
#include <memory>

namespace quillo {

class TPictureItem;

class TThumbnailTarget {
public:
    virtual int ThumbWidth() const = 0;
    virtual int ThumbHeight() const = 0;
    // Device pixels per box pixel of the screen the target is shown on (2 on a screen scaled to
    // 200 %): thumbnails are decoded at the box size times this, so they are drawn unscaled.
    virtual qreal ThumbPixelRatio() const { return 1; }
    // Item's thumbnail is complete. Item belonged to the target's collection when it asked; the
    // target looks it up before use.
    virtual void ThumbnailReady(TPictureItem* Item) = 0;

    // Expires when the target is destroyed.
    std::weak_ptr<TThumbnailTarget* const> Handle() const { return FSelf; }

protected:
    TThumbnailTarget() = default;
    virtual ~TThumbnailTarget() = default;
    TThumbnailTarget(const TThumbnailTarget&) = delete;
    TThumbnailTarget& operator=(const TThumbnailTarget&) = delete;

private:
    const std::shared_ptr<TThumbnailTarget* const> FSelf =
        std::make_shared<TThumbnailTarget* const>(this);
};

} // namespace quillo
