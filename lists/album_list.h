// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "My Albums" list: one row per album of an album collection, drawn as the album's type
// icon and title, sorted by title in the locale's case-sensitive order. It follows the
// collection through its two events (it is their only listener): a collection change rebuilds
// the rows, an album change renames that album's row. Titles are edited in place. The albums'
// files are watched: a change made by another program is read back and shown. A damaged album
// is drawn with a warning sign, and its tip says why.
// Thread: UI thread only. The collection must outlive the list or be replaced first.
#include <QTreeView>
#include <functional>

namespace quillo {

class TAlbum;
class TAlbums;
class TAlbumListModel;
class TAlbumDelegate;
class TAlbumWatcher;

class TAlbumList : public QTreeView {
    Q_OBJECT
public:
    using TAlbumChangeEvent = std::function<void(TAlbums* Sender, TAlbum* Album)>;

    explicit TAlbumList(QWidget* Owner);
    ~TAlbumList() override;

    TAlbums* Albums() const { return FAlbums; }
    void SetAlbums(TAlbums* Albums);

    // Rebuilds the rows from the collection and selects the row at the remembered position.
    virtual void RefreshAlbums();
    // Renames Album's row (no re-sorting) and forwards the change to OnAlbumChange.
    void AlbumUpdated(TAlbums* Albums, TAlbum* Album);

    TAlbum* SelectedAlbum() const;
    void SelectAlbum(TAlbum* Album);
    void AddAlbum(TAlbum* Album);
    void DeleteAlbum(int Index);
    int IndexOfAlbum(const TAlbum* Album) const;
    TAlbum* AlbumAt(int Index) const;
    int ItemCount() const;
    int ItemIndex() const;

    // Title, and the description after an empty line when there is one (for a damaged album,
    // why its file could not be read).
    QString GetInfoTip(const TAlbum* Album) const;
    // The user finished editing Album's title; a refused title is reported and NewCaption set
    // back to the row's caption.
    void AlbumEdited(TAlbum* Album, QString& NewCaption);
    // The single column fills the client width, leaving room for a vertical scroll bar.
    void FitColumn();

    TAlbumListModel* Model() const { return FModel; }

    TAlbumChangeEvent OnAlbumChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TAlbums* FAlbums = nullptr;
    TAlbumListModel* FModel;
    TAlbumDelegate* FDelegate;
    // Reads back the album files that other programs change.
    TAlbumWatcher* FWatcher;
};

} // namespace quillo
