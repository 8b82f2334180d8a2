// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/exception.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "webalbum/macro_expansion.h"

#include <gtest/gtest.h>

using namespace quillo;

namespace {
// Checks template macro handling from the bottom up: the ordered macro list, include_if directives
// resolved inside one string, and macros replaced across the lines of a page. Order is the common
// thread, since macros take effect in list order and makeList adds them in the order written.
// AddFragmentMacros both reads and extends such a list, so the last test passes its result on to
// ExpandMacros to see the two work together.
TXMLMacrosList makeList(std::initializer_list<std::pair<const char*, const char*>> macros) {
    TXMLMacrosList list;
    for (const auto& [name, value] : macros)
        list.Add(QString::fromUtf8(name), QString::fromUtf8(value));
    return list;
}
} // namespace

TEST(XMLMacrosList, OrderDuplicatesAndLookup) {
    TXMLMacrosList list;
    // Add returns the count after adding, while Get below takes an index from zero, so Get(1) is
    // the second entry.
    EXPECT_EQ(list.Add("{A}", "1"), 1);
    EXPECT_EQ(list.Add("{A}", "2"), 2);
    // The first entry of a name wins; the later duplicate is stored but can be reached by index
    // only.
    EXPECT_EQ(list.ValueOf("{A}"), "1");
    EXPECT_EQ(list.ValueOf("{a}"), QString()) << "lookup is exact";
    EXPECT_EQ(list.Get(1)->Value, "2");
    EXPECT_FALSE(list.Get(2).has_value());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(MacroExpansion, IncludeDirectives) {
    // {Empty} is in the list but has an empty value, which include_if treats like a name that is
    // absent.
    const TXMLMacrosList list = makeList({
        {"{X}", "x"},
        {"{Empty}", ""},
        {"{F}", "frag"},
        {"{G}", "[{F include_if(defined X)}]"},
        {"{S}", "<{S include_if(defined X)}>"},
    });
    // A directive gives the value of its first name if the tested macro has a value, otherwise
    // nothing. For {S}, the outer directive becomes "<", the same directive again and ">"; the
    // inner one then yields nothing, which leaves "<>".
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a {F include_if(defined X)} b", "a frag b"},
        {"a {F include_if(defined Empty)} b", "a  b"},
        {"a {F include_if(defined Missing)} b", "a  b"},
        {"{F include_if(defined x)}", ""}, // the tested name is compared exactly
        {"{F include_if(defined X)}/{f INCLUDE_IF(DEFINED X)}", "frag/frag"}, // same span, any case
        {"{F Include_if(defined X)}", "{F Include_if(defined X)}"},           // the key is exact
        {"1{F include_if(defined X)}2{f include_if(defined X)}3", "1frag2frag3"},
        {"{G include_if(defined X)}", "[frag]"}, // a value holding a directive is resolved too
        {"{S include_if(defined X)}", "<>"},     // a fragment includes itself once
        // Malformed directives stay as written and do not stop later ones.
        {"include_if(defined X)} {F include_if(defined X)}", "include_if(defined X)} frag"},
        {"{F include_if(defined X) and no brace", "{F include_if(defined X) and no brace"},
        {"{A} include_if(defined X)}", "{A} include_if(defined X)}"},
        {"{F include_if(defined X", "{F include_if(defined X"},
        {"no directive {X}", "no directive {X}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandIncludeDirectives(c.text, list), QString::fromUtf8(c.expected)) << c.text;
}

TEST(MacroExpansion, InclusionCyclesEnd) {
    const TXMLMacrosList list = makeList({
        {"{X}", "x"},
        {"{A}", "a{B include_if(defined X)}{B include_if(defined X)}"},
        {"{B}", "b{A include_if(defined X)}{A include_if(defined X)}"},
    });
    // Each value holds two directives for the other macro, so the text could double at every
    // level. The start "ab" shows that {A} was opened and then {B} inside it.
    const QString result = ExpandIncludeDirectives("{A include_if(defined X)}", list);
    EXPECT_TRUE(result.startsWith("ab"));
    // Ending the cycle must also remove the directives that are not followed, or they would show
    // up in the page.
    EXPECT_FALSE(result.contains("include_if"));
    EXPECT_LT(result.size(), 16 * 1024 * 1024);
}

TEST(MacroExpansion, ExpandMacros) {
    QStringList lines{"<h1>{gallerytitle}</h1>", "{Nope} stays", "{A}", "{F}"};
    // Macros run in this order. {F} brings in {Prev} and {C} after both have had their turn: the
    // empty {Prev} is still removed, {C} stays, and the line ends as "x{C}y".
    const TXMLMacrosList list = makeList({
        {"{GalleryTitle}", "Trip"},
        {"{Prev}", ""},
        {"{A}", "{B}"}, // inserted text is searched by later macros only
        {"{B}", "b"},
        {"{C}", "c"},
        {"{F}", "x{Prev}{C}y"}, // an empty macro brought in by a value is removed too
    });
    ExpandMacros(lines, list);
    EXPECT_EQ(lines, (QStringList{"<h1>Trip</h1>", "{Nope} stays", "b", "x{C}y"}));

    // With {B} ahead of {A}, the turn of {B} is over when {A} inserts it, so it stays in the line.
    QStringList reversed{"{A}"};
    ExpandMacros(reversed, makeList({{"{B}", "b"}, {"{A}", "{B}"}}));
    EXPECT_EQ(reversed, QStringList{"{B}"});
}

TEST(MacroExpansion, FragmentMacros) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<Page>"
        "<OnlyPrev>&lt;a href=\"{PrevImagePageFileName}\"&gt;</OnlyPrev>"
        "<PrevThenNext>[{PrevImagePageFileName}|{NextImagePageFileName}]</PrevThenNext>"
        "<NextThenPrev>[{NextImagePageFileName}|{PrevImagePageFileName}]</NextThenPrev>"
        "<Uses>{GalleryTitle}/{OnlyPrev}</Uses>"
        "<Lower>{gallerytitle}</Lower>"
        "<ImageRow><Image>cell</Image></ImageRow>"
        "<Fragment_IndexPageList>{GalleryTitle}</Fragment_IndexPageList>"
        "</Page>"));
    // The empty previous-page macro stands before the filled next-page one, and the fragment
    // results below depend on that order.
    TXMLMacrosList list = makeList({{"{GalleryTitle}", "Trip"},
                                    {"{PrevImagePageFileName}", ""},
                                    {"{NextImagePageFileName}", "details-1.html"}});
    AddFragmentMacros(doc.child("Page"), list);
    EXPECT_EQ(list.Count(), 3 + 6) << "ImageRow adds no macro";
    // An empty QString equals a null one, so this check cannot tell an empty macro from a missing
    // one; the count above does.
    EXPECT_EQ(list.ValueOf("{OnlyPrev}"), QString()) << "its only macro is empty";
    EXPECT_EQ(list.ValueOf("{PrevThenNext}"), "[{PrevImagePageFileName}|details-1.html]");
    EXPECT_EQ(list.ValueOf("{NextThenPrev}"), "[details-1.html|{PrevImagePageFileName}]")
        << "list order decides, not text order";
    // {OnlyPrev} was added after {GalleryTitle} and is empty, so the whole fragment becomes empty
    // although the title has a value.
    EXPECT_EQ(list.ValueOf("{Uses}"), QString()) << "earlier fragments count as macros";
    EXPECT_EQ(list.ValueOf("{Lower}"), "{gallerytitle}") << "the containment test is exact";
    // The text alone would give "Trip", yet the value is empty: this element name is handled
    // differently from the other fragments.
    EXPECT_EQ(list.ValueOf("{Fragment_IndexPageList}"), QString());

    // {PrevThenNext} brings in the empty previous-page macro, which is removed, while {Lower}
    // brings in {gallerytitle} after the title's turn. {OnlyPrev} leaves just the space before it.
    QStringList page{"{PrevThenNext} {Lower} {OnlyPrev}"};
    ExpandMacros(page, list);
    EXPECT_EQ(page, QStringList{"[|details-1.html] {gallerytitle} "})
        << "a value is searched by the macros after it only";

    // An element without any content is an error, not a macro with an empty value.
    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string("<Page><Hollow/></Page>"));
    TXMLMacrosList none;
    EXPECT_THROW(AddFragmentMacros(empty.child("Page"), none), Exception);
}
