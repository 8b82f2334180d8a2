// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/images_list.h"

namespace quillo {

// An ordered store of picture records that takes and returns copies, so a record changed after Get
// reaches the list only through Put.
int TImagesList::Add(const TImageTemplate& record) {
    FItems.push_back(record);
    return Count();
}

std::optional<TImageTemplate> TImagesList::Get(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return FItems[size_t(index)];
}

void TImagesList::Put(int index, const TImageTemplate& record) {
    if (index >= 0 && index < Count()) FItems[size_t(index)] = record;
}

} // namespace quillo
