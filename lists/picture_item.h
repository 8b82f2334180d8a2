#pragma once
// One picture file shown in a thumbnail list: its full path, caption and pixel size.
// Ownership: items are owned by the TPictures that holds them.
// Thread: UI thread, except the decoded size and the loaded flag, which a thumbnail loader may
// write from a worker (both are atomics for that reason).
#include <QImage>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace quillo {

class TLoadPictureThread;
class TThumbnailTarget;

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

    // Pixel size of the picture as last decoded. Blocks until the picture has been decoded
    // once; 0 for a picture that cannot be decoded.
    int ImageWidth();
    int ImageHeight();

    // Moves the file; on success the item points at NewPath (the caption stays).
    bool RenameTo(const QString& NewPath);

    int ThumbWidth() const { return FThumbWidth; }
    int ThumbHeight() const { return FThumbHeight; }
    bool Loaded() const { return FLoaded.load(); }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }

    // The thumbnail (UI thread). An item attached to a list has a thumbnail of the list's box
    // size; asking for it starts a loader unless the picture is loaded or being loaded, and
    // returns what is there meanwhile (the hourglass, or the previous picture). An unattached
    // item has a 0 x 0 thumbnail; asking still loads its pixel size.
    QImage GetThumbnail();
    // Draws the hourglass over the thumbnail and decodes the picture again (the file changed).
    void Reload();
    // Shows the item in List (not owned; nullptr detaches). A new list means a new box size.
    void AttachToList(TThumbnailTarget* List);
    TThumbnailTarget* List() const { return FList; }
    // Fills the whole thumbnail with white.
    void ClearThumbnail();
    // Draws the 32 x 32 hourglass in the middle of the thumbnail, over what it holds.
    void DrawLoadingMark();
    // Frees the thumbnail's pixels unless a load is running; the next GetThumbnail rebuilds it.
    // Lists call it for entries scrolled far out of view.
    void ReleaseThumbnail();
    // True while a loader for this item has not ended.
    bool Loading() const;

protected:
    // Makes sure the picture has been decoded once. Without a list the header of the file is
    // read right here, on the calling thread.
    virtual void WaitLoaded();

    QString FFileName;
    QString FCaption;
    int FThumbWidth = 0;
    int FThumbHeight = 0;
    std::atomic<int> FImageWidth{0};
    std::atomic<int> FImageHeight{0};
    TNotifyEvent FOnChange;
    std::atomic<bool> FLoaded{false};

    // Marks the picture as needing a new load (UI thread); a running loader's result is dropped.
    void InvalidateLoad();

    TThumbnailTarget* FList = nullptr;
    std::shared_ptr<TLoadPictureThread> FLoader;
    // Guards FThumbnail and FLoadGeneration between the UI thread and the loader.
    mutable QMutex FThumbLock;
    QImage FThumbnail;
    int FLoadGeneration = 0;

private:
    friend class TLoadPictureThread;
    // Called by the loader on its worker: stores the result of load Generation, if it is still
    // the current one, and only then marks the item loaded.
    void FinishLoad(int Generation, const QImage& Thumbnail, QSize ImageSize);
};

} // namespace quillo
