// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thumbnail list over one TPictures collection: an icon view in which entry i always shows
// picture i. Entries are appended for pictures beyond the entry count (WM_PICTURESADDED,
// SyncItems) and removed together with their pictures. The model carries each picture's
// thumbnail (TPictureListModel::ThumbnailRole) and the delegate paints what it carries; painting
// asks for nothing. Shortly after the entries on screen change (scrolling, resizing, entries
// added, the list shown), the list asks for the thumbnails of the visible entries, top left
// first, so those load before all others; the pixels of entries scrolled far away are released
// and asked for again when they come back.
//
// Threads: UI thread only, like the collection it shows. Thumbnails come from the thumbnail
// scheduler through the items; the list hears of each one by the WM_THUMBNAILREADY it posts to
// itself and tells the view through the model's dataChanged, and hears of a folder scan by the
// explorer's messages (list_message.h).
#include "album/thumbnail_target.h"

#include <QElapsedTimer>
#include <QListView>
#include <QTimer>
#include <functional>

namespace quillo {

class TPictureItem;
class TPictures;
class TPictureListModel;
class TPictureDelegate;

class TPictureList : public QListView, public TThumbnailTarget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TPictureList* Sender)>;

    explicit TPictureList(QWidget* Owner = nullptr);
    ~TPictureList() override;

    int ThumbWidth() const override { return FThumbWidth; }
    int ThumbHeight() const override { return FThumbHeight; }
    // The device pixel ratio of the screen the list is on.
    qreal ThumbPixelRatio() const override { return devicePixelRatioF(); }
    void SetThumbWidth(int W);
    void SetThumbHeight(int H);

    TPictures* Pictures() const { return FPictures; }
    // A different collection: stored; existing entries are removed and rebuilt by SyncItems.
    // On an empty list only the collection is stored.
    void SetPictures(TPictures* P);

    int ItemCount() const;
    // Picture Index of the collection; nullptr when there is none.
    TPictureItem* Picture(int Index) const;
    // The picture of the first selected entry, or nullptr.
    TPictureItem* SelectedPicture() const;
    // Entry index of the first selected entry, -1 when none.
    int ItemIndex() const;
    QList<int> SelectedIndexes() const;

    bool EditCaption(int Index);
    // Opens the image viewer on this list at Index through the installed opener (one at a time).
    void ShowViewer(int Index);
    using ViewerOpener = std::function<void(TPictureList* List, int Index)>;
    static ViewerOpener SetViewerOpener(ViewerOpener Opener);

    // Asks (when Confirm), deletes the file and removes picture and entry. A file already gone
    // counts as deleted; a file that cannot be deleted is reported and kept.
    void DeletePicture(int Index, bool Confirm);
    // Deletes the selected pictures' files; those that cannot be deleted stay (no message).
    void DeleteSelected(bool Confirm, bool WithProgress);

    virtual void DoFinished();
    // Appends entries for pictures that have none yet (synchronously).
    virtual void SyncItems();

    TNotifyEvent OnFinished;
    // Raised after entries were appended, removed or cleared.
    TNotifyEvent OnChange;

    // The info tip of entry Index (the picture's GetInfoText).
    QString GetInfoTip(int Index) const;
    // The user finished editing entry Index's caption; NewCaption may be set back to refuse.
    virtual void CaptionEdited(int Index, QString& NewCaption);

    TPictureListModel* Model() const { return FModel; }

    // Posts WM_THUMBNAILREADY for Item to this list's window.
    void ThumbnailReady(TPictureItem* Item) override;

    // The entries whose cells intersect the viewport, in entry order; empty while hidden.
    QList<int> VisibleRows() const;
    // Asks for the thumbnails of the visible entries now (what the request timer does).
    void RequestVisibleThumbnails();

protected:
    void customEvent(QEvent* Event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void PicturesAdded();
    void ClearPictures();
    // Item's thumbnail arrived: its entry's ThumbnailRole changed, if Item is still shown.
    void ThumbnailArrived(TPictureItem* Item);
    // A scan has posted WM_PICTURESADDED: the explorer takes the found files into the collection
    // here before the entries are appended. Nothing to do for a plain list.
    virtual void TakeFoundPictures() {}
    void RemoveEntry(int Index);
    void Changed();

    int FThumbWidth = 128;
    int FThumbHeight = 128;
    TPictures* FPictures = nullptr;

private:
    void updateGrid();
    void releaseFarThumbnails();
    void appendAdded();
    // The visible entries are asked for when the request timer runs out (started if idle).
    void requestSoon();

    TPictureListModel* FModel;
    TPictureDelegate* FDelegate;
    QTimer FReleaseTimer;
    QTimer FRequestTimer;
    // A scan's WM_PICTURESADDED are handled at most every kAppendInterval: appending relays out
    // and repaints the whole view. The timer runs while an append is due.
    QTimer FAppendTimer;
    QElapsedTimer FLastAppend;
};

} // namespace quillo
