#include "webalbum/album_delivery.h"

#include <utility>

namespace quillo {

namespace {
TAlbumDelivery& slot() {
    static TAlbumDelivery delivery;
    return delivery;
}
} // namespace

const TAlbumDelivery& AlbumDelivery() {
    return slot();
}

TAlbumDelivery SetAlbumDelivery(TAlbumDelivery Delivery) {
    return std::exchange(slot(), std::move(Delivery));
}

} // namespace quillo
