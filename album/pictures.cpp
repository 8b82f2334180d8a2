// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/pictures.h"

#include "base/exception.h"

#include <QCoreApplication>

namespace quillo {

// Keeps the items in a vector of owning pointers and reports changes through one handler.
// Reordering moves only the pointers, so item addresses stay valid until Delete or Clear destroys
// the item. Sort works through Exchange and notifies once at the end.
TPictures::~TPictures() = default;

void TPictures::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw Exception(
            QCoreApplication::translate("Albums", "List index out of bounds (%1)").arg(Index));
}

TPictureItem* TPictures::Items(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)].get();
}

int TPictures::Add(TPictureItem* Item) {
    FItems.emplace_back(Item);
    Changed();
    return Count() - 1;
}

void TPictures::Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    // The item is already destroyed when the handler runs.
    Changed();
}

int TPictures::IndexOf(const TPictureItem* Item) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == Item) return i;
    return -1;
}

void TPictures::Clear() {
    FItems.clear();
    Changed();
}

void TPictures::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    std::unique_ptr<TPictureItem> item = std::move(FItems[static_cast<size_t>(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    // NewIndex is the final position, counted after the removal: Move(0, 2) turns A B C D into B C
    // A D.
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
    Changed();
}

void TPictures::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
}

void TPictures::Sort(const TCompare& Compare) {
    if (Count() <= 1) return;
    QuickSort(0, Count() - 1, Compare);
    Changed();
}

// Works on indices and follows the pivot as it is exchanged, so Compare always sees the pivot
// item itself. Not stable.
void TPictures::QuickSort(int L, int R, const TCompare& Compare) {
    do {
        int i = L;
        int j = R;
        int p = static_cast<int>((static_cast<unsigned>(L) + static_cast<unsigned>(R)) >> 1);
        do {
            // Neither scan checks bounds: the pivot stops them in the first round, items already
            // exchanged do later. Compare must therefore be consistent and return 0 for an item
            // against itself.
            while (Compare(this, i, p) < 0)
                ++i;
            while (Compare(this, j, p) > 0)
                --j;
            if (i <= j) {
                Exchange(i, j);
                // With the pivot at 2, Exchange(1, 2) moves it to 1, and p follows.
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        // Only the left part recurses; the loop continues with the right one.
        if (L < j) QuickSort(L, j, Compare);
        L = i;
    } while (L < R);
}

void TPictures::Changed() {
    if (FOnChange) FOnChange(this);
}

} // namespace quillo
