// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/macro_expansion.h"

#include "base/exception.h"
#include "webalbum/template.h"

#include <QCoreApplication>

namespace quillo {

namespace {

// Expands the macros of web album pages by plain text replacement. AddFragmentMacros turns a page
// definition's child elements into further entries of the macro list, each resolved against the
// entries before it; ExpandMacros rewrites lines with such a list. Include directives are resolved
// separately: parseDirective cuts one into its parts and ExpandIncludeDirectives swaps it for the
// fragment's value or nothing. List order matters, because a value can bring in names that only
// later entries replace.
const QString DirectiveKey = QStringLiteral("include_if(defined");
constexpr int MaxResolutions = 1000;
constexpr qsizetype MaxGrowth = 4 * 1024 * 1024;

struct Directive {
    QString span;         // "{F include_if(defined X)}" as written
    QString fragmentName; // "{F}"
    QString testedName;   // "{X}"
};

// Parses the directive whose key starts at keyPos; nothing when it is malformed.
std::optional<Directive> parseDirective(const QString& text, qsizetype keyPos) {
    // The extra 1 skips the space after the key, so "(defined X)" yields "{X}".
    const qsizetype nameStart = keyPos + DirectiveKey.size() + 1;
    const qsizetype close = text.indexOf(QLatin1Char(')'), keyPos + DirectiveKey.size());
    if (close < 0) return std::nullopt;
    // At keyPos 0 the start index would be -1, which lastIndexOf takes as the last character.
    const qsizetype open = keyPos > 0 ? text.lastIndexOf(QLatin1Char('{'), keyPos - 1) : -1;
    if (open < 0) return std::nullopt;
    const qsizetype end = text.indexOf(QLatin1Char('}'), open);
    if (end < keyPos + DirectiveKey.size())
        return std::nullopt; // no "}" at all, or one that closes something before the key
    Directive d;
    d.span = text.mid(open, end - open + 1);
    d.testedName = QLatin1Char('{') + text.mid(nameStart, qMax<qsizetype>(0, close - nameStart)) +
                   QLatin1Char('}');
    const qsizetype space = text.indexOf(QLatin1Char(' '), open);
    d.fragmentName = (text.mid(open, space < 0 ? -1 : space - open) + QLatin1Char('}')).trimmed();
    return d;
}

} // namespace

QString ExpandIncludeDirectives(const QString& text, const TXMLMacrosList& list) {
    QString result = text;
    const qsizetype limit = text.size() + MaxGrowth;
    int resolutions = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype keyPos = result.indexOf(DirectiveKey, from, Qt::CaseSensitive);
        if (keyPos < 0) return result;
        const std::optional<Directive> d = parseDirective(result, keyPos);
        if (!d) {
            // Steps past a malformed directive, which stays in the text and would otherwise be
            // found again forever.
            from = keyPos + 1;
            continue;
        }
        // Once exhausted, each replacement inserts nothing and so shortens the text, which ends
        // even a cycle of fragments including one another.
        const bool exhausted = resolutions >= MaxResolutions || result.size() > limit;
        QString value;
        if (!exhausted && !list.ValueOf(d->testedName).isEmpty()) {
            value = list.ValueOf(d->fragmentName);
            value.remove(d->span, Qt::CaseInsensitive);
        }
        result.replace(d->span, value, Qt::CaseInsensitive);
        ++resolutions;
        // The inserted value may hold directives of its own, so the search restarts at the
        // beginning.
        from = 0;
    }
}

void AddFragmentMacros(const pugi::xml_node& pageDefinition, TXMLMacrosList& list) {
    for (pugi::xml_node child = pageDefinition.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const QString name = QString::fromUtf8(child.name());
        if (name == QLatin1String("ImageRow")) continue;
        if (!child.first_child())
            throw Exception(
                QCoreApplication::translate("Template", "The template element \"%1\" is empty.")
                    .arg(name));
        QString text = TemplateNodeText(child.first_child());
        bool dropped = false;
        for (const TXMLMacros& macro : list.Items()) {
            if (!text.contains(macro.Name, Qt::CaseSensitive)) continue;
            if (macro.Value.isEmpty()) {
                dropped = true;
            } else {
                text.replace(macro.Name, macro.Value, Qt::CaseInsensitive);
                // The last reference found decides: with {A} empty and then {B} set, the fragment
                // survives and {A} stays in its text.
                dropped = false;
            }
        }
        if (dropped || name == QLatin1String("Fragment_IndexPageList")) text.clear();
        list.Add(QLatin1Char('{') + name + QLatin1Char('}'), text);
    }
}

void ExpandMacros(QStringList& lines, const TXMLMacrosList& list) {
    for (QString& line : lines) {
        for (const TXMLMacros& macro : list.Items()) {
            line = ExpandIncludeDirectives(line, list);
            line.replace(macro.Name, macro.Value, Qt::CaseInsensitive);
        }
        // With {A} empty and listed ahead of {B} = "x{A}", the first loop is past {A} when {B}
        // brings it in; this one removes it.
        for (const TXMLMacros& macro : list.Items())
            if (macro.Value.isEmpty()) line.remove(macro.Name, Qt::CaseInsensitive);
    }
}

} // namespace quillo
