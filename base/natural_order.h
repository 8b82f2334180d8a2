// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names in the order people expect of a camera's pictures: runs of digits compare by their
// value (IMG_2.jpg before IMG_10.jpg), letters by the user's language (QCollator in numeric mode).
// Under the plain "C" locale, which has no such order, English rules are used. Names that the
// collation finds equal keep a fixed order (by their code points), so a sort never depends on
// the order the file system listed them in.
// Thread: any; one object per thread (a collator is not shared between threads).
#include <QCollator>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

namespace quillo {

class TNaturalOrder {
public:
    TNaturalOrder();
    // True when A comes before B.
    bool operator()(const QString& A, const QString& B) const;
    int Compare(const QString& A, const QString& B) const;
    // The collation key of a name (keys compare as the names do, except that names the
    // collation finds alike have equal keys).
    QCollatorSortKey SortKey(const QString& Name) const { return FCollator.sortKey(Name); }

private:
    QCollator FCollator;
};

// Sorts names, or entries by their file name, in natural order.
void SortNatural(QStringList& Names);
void SortNatural(QFileInfoList& Entries);

} // namespace quillo
