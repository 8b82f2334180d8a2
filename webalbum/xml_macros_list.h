// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macros of one page under construction: ordered name/value pairs, names written with their
// braces ("{ImageTitle}"). Order is insertion order and decides expansion; a name may occur
// twice. Not thread-safe; one list per page builder.
#include <QString>
#include <optional>
#include <vector>

namespace quillo {

struct TXMLMacros {
    QString Name;
    QString Value;
};

class TXMLMacrosList {
public:
    // Appends a macro and returns the new count.
    int Add(const QString& name, const QString& value);
    int Count() const { return int(FItems.size()); }
    // A copy of the macro at index, nothing outside 0..Count()-1.
    std::optional<TXMLMacros> Get(int index) const;
    void Clear() { FItems.clear(); }
    // Value of the first macro whose name equals name exactly (case-sensitive); empty if none.
    QString ValueOf(const QString& name) const;

    const std::vector<TXMLMacros>& Items() const { return FItems; }

private:
    std::vector<TXMLMacros> FItems;
};

} // namespace quillo
