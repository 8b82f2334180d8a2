// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One picture file shown in a thumbnail list: its full path, caption and pixel size.
// Ownership: items are owned by the TPictures that holds them.
// Thread: UI thread only. Thumbnails are decoded by the process's thumbnail scheduler
// (imaging/thumbnail_scheduler.h), which delivers the result here on the UI thread; an item that
// is destroyed or asks again first cancels its request, so no stale result ever arrives.
#include "album/thumbnail_target.h"
#include "imaging/thumbnail_scheduler.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace quillo {

class TPictureItem {
public:
    using TNotifyEvent = std::function<void(TPictureItem* Sender)>;

    explicit TPictureItem(const QString& FileName);
    virtual ~TPictureItem();
    TPictureItem(const TPictureItem&) = delete;
    TPictureItem& operator=(const TPictureItem&) = delete;

    const QString& FileName() const { return FFileName; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);

    // Raises OnChange; subclasses call it from their own setters.
    virtual void Changed();
    // The text of the list's info tip; empty for a plain item.
    virtual QString GetInfoText();
    // A different path (case-sensitive) is stored and makes the item "not loaded".
    virtual void SetFileName(const QString& NewPath);

    // Pixel size of the picture as last decoded; before the first decode it is read from the
    // file's header right away. 0 for a picture that cannot be read.
    int ImageWidth();
    int ImageHeight();

    // Moves the file; on success the item points at NewPath (the caption stays).
    bool RenameTo(const QString& NewPath);

    int ThumbWidth() const { return FThumbWidth; }
    int ThumbHeight() const { return FThumbHeight; }
    bool Loaded() const { return FLoaded; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }

    // The thumbnail (UI thread). An item attached to a list has a thumbnail of the list's box
    // size in device pixels (the box times the list's ThumbPixelRatio, which the image carries
    // as its devicePixelRatio); asking for it starts a loader unless the picture is loaded or being
    // loaded, and returns what is there meanwhile (the hourglass, or the previous picture). An
    // unattached item has a 0 x 0 thumbnail; asking still loads its pixel size.
    QImage GetThumbnail();
    // What GetThumbnail would return, without asking for anything: null until first asked for
    // and after ReleaseThumbnail. Lists paint this.
    const QImage& Thumbnail() const { return FThumbnail; }
    // The asking half of GetThumbnail: makes the box-sized thumbnail (the hourglass) when the box
    // changed or the pixels were released, and starts or moves up the decode unless the picture
    // is loaded. True when the thumbnail was made anew here, so what a list shows changed.
    bool RequestThumbnail();
    // Draws the hourglass over the thumbnail and decodes the picture again (the file changed).
    void Reload();
    // Shows the item in List (not owned; nullptr detaches). A new list means a new box size.
    void AttachToList(TThumbnailTarget* List);
    // The list the item is shown in; nullptr once that list is gone.
    TThumbnailTarget* List() const;
    // Fills the whole thumbnail with white.
    void ClearThumbnail();
    // Draws the 32 x 32 hourglass in the middle of the thumbnail, over what it holds.
    void DrawLoadingMark();
    // Frees the thumbnail's pixels unless a load is running; the next GetThumbnail rebuilds it.
    // Lists call it for entries scrolled far out of view.
    void ReleaseThumbnail();
    // True while a decode for this item is waiting or running.
    bool Loading() const;

protected:
    // Makes sure the pixel size is known: unless a decode delivered it already, the file's
    // header is read right here. An item without a list counts as loaded afterwards.
    virtual void WaitLoaded();

    QString FFileName;
    QString FCaption;
    int FThumbWidth = 0;
    int FThumbHeight = 0;
    int FImageWidth = 0;
    int FImageHeight = 0;
    TNotifyEvent FOnChange;
    bool FLoaded = false;
    // The pixel size was read from the header while the thumbnail is still due.
    bool FSizeRead = false;

    // Marks the picture as needing a new decode; a request still pending is cancelled.
    void InvalidateLoad();

private:
    // Stores the outcome of the current request and tells the list.
    void FinishLoad(const ThumbnailOutcome& Outcome);

    std::weak_ptr<TThumbnailTarget* const> FList;
    std::shared_ptr<ThumbnailScheduler::Ticket> FLoad;
    QImage FThumbnail;
};

} // namespace quillo
