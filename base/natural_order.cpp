// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/natural_order.h"

#include <QLocale>
#include <algorithm>
#include <vector>

namespace quillo {

namespace {

QLocale collationLocale() {
    const QLocale system;
    // The C locale compares code points and ignores numeric mode.
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

} // namespace

TNaturalOrder::TNaturalOrder() : FCollator(collationLocale()) {
    FCollator.setNumericMode(true);
    FCollator.setCaseSensitivity(Qt::CaseSensitive);
}

int TNaturalOrder::Compare(const QString& A, const QString& B) const {
    const int order = FCollator.compare(A, B);
    return order != 0 ? order : A.compare(B);
}

bool TNaturalOrder::operator()(const QString& A, const QString& B) const {
    return Compare(A, B) < 0;
}

namespace {

// Sorts Items by the natural order of Name(item): each name's collation key is made once, so a
// folder of thousands of files sorts in a few milliseconds.
template <class List, class NameOf> void sortByName(List& Items, NameOf Name) {
    const TNaturalOrder order;
    struct Keyed {
        QCollatorSortKey Key;
        qsizetype Index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(Items.size()));
    for (qsizetype i = 0; i < Items.size(); ++i)
        keyed.push_back({order.SortKey(Name(Items[i])), i});
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& A, const Keyed& B) {
        const int c = A.Key.compare(B.Key);
        return c != 0 ? c < 0 : Name(Items[A.Index]).compare(Name(Items[B.Index])) < 0;
    });
    List sorted;
    sorted.reserve(Items.size());
    for (const Keyed& k : keyed)
        sorted.append(Items[k.Index]);
    Items = std::move(sorted);
}

} // namespace

void SortNatural(QStringList& Names) {
    sortByName(Names, [](const QString& Name) -> const QString& { return Name; });
}

void SortNatural(QFileInfoList& Entries) {
    sortByName(Entries, [](const QFileInfo& Entry) { return Entry.fileName(); });
}

} // namespace quillo
