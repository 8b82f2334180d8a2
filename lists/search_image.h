// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One result of a picture search: the album picture's file and caption, pointing back to the
// album and the album picture it was found as (neither owned). When that picture is freed the
// results list makes the result forget both (Forget) and then drops it (TSearchList).
// Thread: UI thread only.
#include "album/picture_item.h"

namespace quillo {

class TAlbum;
class TAlbumImage;

class TSearchImage : public TPictureItem {
public:
    TSearchImage(TAlbumImage* Image, TAlbum* Album);

    TAlbum* Album() const { return FAlbum; }
    TAlbumImage* Image() const { return FImage; }

    // Album and Image become nullptr: the picture is being freed.
    void Forget() {
        FAlbum = nullptr;
        FImage = nullptr;
    }
    bool Forgotten() const { return !FImage; }

    // "Album: " + the album's title while the result is not forgotten.
    QString GetInfoText() override;

private:
    TAlbum* FAlbum;
    TAlbumImage* FImage;
};

} // namespace quillo
