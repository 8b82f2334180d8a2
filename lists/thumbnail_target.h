#pragma once
// What a picture item needs of the list that shows it: the thumbnail box size, and a window to
// which a thumbnail loader may post WM_THUMBNAILREADY. Lists register their window for their
// lifetime; a loader that finishes after its list is gone posts nothing.
// Thread: the box size is read on the UI thread; PostThumbnailReady may be called from any thread.
#include <QObject>

namespace quillo {

class TPictureItem;

class TThumbnailTarget {
public:
    virtual int ThumbWidth() const = 0;
    virtual int ThumbHeight() const = 0;

    // Posts WM_THUMBNAILREADY for Item to Target's window; false when Target no longer exists.
    static bool PostThumbnailReady(TThumbnailTarget* Target, TPictureItem* Item);
    // True while Target is registered (its window exists). Items check their list with it, as a
    // collection may outlive the lists that showed it.
    static bool Alive(const TThumbnailTarget* Target);

protected:
    TThumbnailTarget() = default;
    virtual ~TThumbnailTarget();
    // UI thread. The window receives the posted messages until UnregisterWindow.
    void RegisterWindow(QObject* Window);
    void UnregisterWindow();
};

} // namespace quillo
