// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Macro expansion of page texts.
//
// A macro is referenced by its name, braces included, anywhere in a text; replacement ignores
// letter case and does not search inserted text again for the same name. A conditional
// fragment directive "{F include_if(defined X)}" stands for the value of {F} when {X} has a
// non-empty value and for nothing otherwise.
#include "webalbum/xml_macros_list.h"

#include <QStringList>
#include <pugixml.hpp>

namespace quillo {

// Adds one macro "{name}" per child element of pageDefinition (document order, "ImageRow"
// children excepted), its value being the element's text with the list's macros resolved. A
// fragment whose last contained macro reference (in list order) has an empty value is dropped
// (empty value); "Fragment_IndexPageList" is always empty. Throws Exception for an element
// without content or with content other than one text.
void AddFragmentMacros(const pugi::xml_node& pageDefinition, TXMLMacrosList& list);

// Expands every line in place: for each macro in list order, resolve the directives of the line
// and then replace the macro's name by its value. References to macros of the list whose value
// is empty are finally removed also where an inserted value brought them in.
void ExpandMacros(QStringList& lines, const TXMLMacrosList& list);

// Resolves all directives of text. Bounded in every case:
// - a directive with no "{" before it, no "}" after that "{" (or a "}" before the directive's
//   own text) or no ")" is left as written;
// - a fragment whose value holds a directive for itself includes itself once, the inner
//   directive expanding to nothing;
// - longer inclusion cycles stop after a fixed number of resolutions (or once the text has
//   grown by several MiB); the directives still present then expand to nothing.
QString ExpandIncludeDirectives(const QString& text, const TXMLMacrosList& list);

} // namespace quillo
