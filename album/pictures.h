// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An ordered collection that owns its picture items. OnChange follows Add, Delete, Clear, Move
// and Sort (not Exchange, which the sort uses step by step).
// Thread: UI thread only.
#include "album/picture_item.h"

#include <functional>
#include <memory>
#include <vector>

namespace quillo {

class TPictures {
public:
    using TNotifyEvent = std::function<void(TPictures* Sender)>;
    // Negative, zero or positive, like a string comparison; reads the items by index.
    using TCompare = std::function<int(TPictures* Pictures, int Index1, int Index2)>;

    TPictures() = default;
    virtual ~TPictures();
    TPictures(const TPictures&) = delete;
    TPictures& operator=(const TPictures&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Index out of range raises "List index out of bounds (%d)".
    TPictureItem* Items(int Index) const;

    // Takes ownership; returns the new index.
    int Add(TPictureItem* Item);
    void Delete(int Index);
    int IndexOf(const TPictureItem* Item) const;
    void Clear();
    void Move(int CurIndex, int NewIndex);
    void Exchange(int Index1, int Index2);
    void Sort(const TCompare& Compare);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }

protected:
    void Changed();

private:
    void CheckIndex(int Index) const;
    void QuickSort(int L, int R, const TCompare& Compare);

    std::vector<std::unique_ptr<TPictureItem>> FItems;
    TNotifyEvent FOnChange;
};

} // namespace quillo
