// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/search_list.h"

#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "lists/frm_search_images.h"
#include "lists/search_image.h"

namespace quillo {

TSearchList::TSearchList(QWidget* Owner) : TPictureList(Owner) {
    SetThumbWidth(48);
    SetThumbHeight(48);
    SetPictures(&FResults);
    // Any path may free an album picture, also while this list is in the middle of its own
    // work: the result forgets it at once, and the entry goes from the event loop.
    FFreedListener = TAlbumImage::AddFreedListener([this](TAlbumImage* Image) {
        bool forgot = false;
        for (int i = 0; i < FResults.Count(); ++i)
            if (Result(i)->Image() == Image) {
                Result(i)->Forget();
                forgot = true;
            }
        if (!forgot || FSyncPending) return;
        FSyncPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FSyncPending = false;
                SyncItems();
            },
            Qt::QueuedConnection);
    });
}

TSearchList::~TSearchList() {
    TAlbumImage::RemoveFreedListener(FFreedListener);
    SetPictures(nullptr);
}

TSearchImage* TSearchList::Result(int Index) const {
    return static_cast<TSearchImage*>(FResults.Items(Index));
}

void TSearchList::AddResult(TAlbumImage* Image, TAlbum* Album) {
    FResults.Add(new TSearchImage(Image, Album));
    SyncItems();
}

void TSearchList::RemoveResult(int Index) {
    if (Index < ItemCount()) {
        RemoveEntry(Index);
    } else {
        FResults.Delete(Index);
    }
    Changed();
}

void TSearchList::ClearResults() {
    ClearPictures();
    FResults.Clear();
}

void TSearchList::SyncItems() {
    const bool entryEach = FResults.Count() == ItemCount();
    for (int i = FResults.Count() - 1; i >= 0; --i) {
        const TSearchImage* result = Result(i);
        if (result->Forgotten()) {
            RemoveResult(i);
            continue;
        }
        if (!entryEach) continue;
        // The album is tested by identity first: a deleted album must not be touched.
        const bool albumGone = !FAlbums || FAlbums->IndexOf(result->Album()) < 0;
        if (albumGone || result->Album()->Images().IndexOf(result->Image()) < 0) RemoveResult(i);
    }
    TPictureList::SyncItems();
}

void TSearchList::ShowPictureSearch(TAlbums* Albums, TAlbum* CurrentAlbum) {
    if (TfrmSearchImages::Instance()) return;
    if (Albums) FAlbums = Albums;
    TfrmSearchImages dialog(this, Albums, CurrentAlbum, window());
    dialog.exec();
}

} // namespace quillo
