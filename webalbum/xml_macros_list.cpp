// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/xml_macros_list.h"

namespace quillo {

// Keeps a page's macros in a vector, where adding never replaces an earlier entry of the same
// name.
int TXMLMacrosList::Add(const QString& name, const QString& value) {
    FItems.push_back(TXMLMacros{name, value});
    return Count();
}

std::optional<TXMLMacros> TXMLMacrosList::Get(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return FItems[size_t(index)];
}

QString TXMLMacrosList::ValueOf(const QString& name) const {
    for (const TXMLMacros& macro : FItems)
        if (macro.Name == name) return macro.Value;
    // A missing name and a macro with an empty value look alike to callers.
    return QString();
}

} // namespace quillo
