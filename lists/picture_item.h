#pragma once
// One picture file shown in a thumbnail list: its full path, caption and pixel size.
// Ownership: items are owned by the TPictures that holds them.
// Thread: UI thread, except the decoded size and the loaded flag, which a thumbnail loader may
// write from a worker (both are atomics for that reason).
#include <QString>
#include <atomic>
#include <functional>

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
};

} // namespace quillo
