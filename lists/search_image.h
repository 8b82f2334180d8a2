#pragma once
// One result of a picture search: the album picture's file and caption, pointing back to the
// album and the album picture it was found as (neither owned; the results list drops results
// whose album or picture has gone, see TSearchList::SyncItems).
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

    // "Album: " + the album's title.
    QString GetInfoText() override;

private:
    TAlbum* FAlbum;
    TAlbumImage* FImage;
};

} // namespace quillo
