// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results list of the main window's "Album Search" panel: a 48 x 48 thumbnail list over its
// own collection of TSearchImage results.
// Ownership: owns its results; the album collection is not owned.
// Thread: UI thread only.
#include "album/pictures.h"
#include "lists/picture_list.h"

namespace quillo {

class TAlbum;
class TAlbumImage;
class TAlbums;
class TSearchImage;

class TSearchList : public TPictureList {
public:
    explicit TSearchList(QWidget* Owner = nullptr);
    ~TSearchList() override;

    void SetAlbums(TAlbums* Albums) { FAlbums = Albums; }
    TAlbums* Albums() const { return FAlbums; }

    TPictures& Results() { return FResults; }
    int ResultCount() const { return FResults.Count(); }
    TSearchImage* Result(int Index) const;

    // Appends a result for Image of Album and shows its entry at once.
    void AddResult(TAlbumImage* Image, TAlbum* Album);
    // Removes result Index together with its entry.
    void RemoveResult(int Index);
    // Removes every entry and every result.
    void ClearResults();

    // Drops results whose picture was freed, and (when every result has its entry) those whose
    // album left the collection or whose picture left its album, then appends entries for new
    // results. Runs by itself soon after an album picture of a result is freed.
    void SyncItems() override;

    // Shows the "Image Search" dialog for this list (modal); does nothing while one is open.
    void ShowPictureSearch(TAlbums* Albums, TAlbum* CurrentAlbum);

private:
    TPictures FResults;
    TAlbums* FAlbums = nullptr;
    int FFreedListener = 0;
    bool FSyncPending = false;
};

} // namespace quillo
