// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/mail_address.h"

#include "base/exception.h"

#include <QCoreApplication>
#include <QUrl>
#include <vector>

namespace quillo {

namespace {

// Turns typed address text into checked name and address pairs, or throws an exception that quotes
// the faulty entry. The text is first cut into tokens, so that quotes, comments and domain
// literals can no longer be mistaken for separators. parseAddressList then splits the tokens at
// commas and gives each entry to mailbox, which separates the display name from the address
// proper. The address is rebuilt from its tokens, with the domain in its ASCII form.
enum class Kind { Atom, Quoted, Literal, Special };

// The positions let error messages quote the source text of an entry. Testing the kind as well as
// the text matters: a quoted "," is a Quoted token and so never splits the list.
struct Token {
    Kind kind;
    QString text;         // unquoted for Quoted; with its brackets for Literal
    qsizetype start, end; // in the source text
    bool spaceBefore;     // white space or a comment precedes it
    bool is(QChar c) const { return kind == Kind::Special && text == c; }
};

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isSpecial(QChar c) {
    return QStringView(u"()<>[]:;@\\,.\"").contains(c);
}

// RFC 5322 atext, ASCII only.
bool isAtext(QChar c) {
    return c.unicode() < 0x80 &&
           (c.isLetterOrNumber() || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c));
}

// An empty atom is refused, so a local part such as "a..b", which splits into "a", "" and "b",
// does not count as a dot-atom.
bool isAsciiAtom(const QString& atom) {
    if (atom.isEmpty()) return false;
    for (QChar c : atom)
        if (!isAtext(c)) return false;
    return true;
}

[[noreturn]] void notAnAddress(const QString& entry) {
    throw Exception(
        QCoreApplication::translate("MailAddress", "\"%1\" is not a valid e-mail address.")
            .arg(entry.simplified()));
}

// Splits the text into tokens; comments and white space are dropped. An unterminated quote,
// comment or domain literal raises for the entry it starts in.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> tokens;
    // Moves past each comma, so that an error quotes the text from the current entry on and not
    // the entries before it.
    qsizetype entryStart = 0;
    bool space = false;
    const auto fail = [&] { notAnAddress(s.mid(entryStart)); };
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (isSpace(c)) {
            space = true;
            ++i;
        } else if (c == u'(') {
            // Comments nest: "(a(b)c)" takes the depth through 1, 2, 1 and 0. The loop body runs
            // first for the opening bracket itself, which raises the depth from 0. A backslash
            // skips the next character, so "\)" does not close the comment.
            int depth = 0;
            do {
                if (i >= s.size()) fail();
                if (s[i] == u'\\')
                    ++i;
                else if (s[i] == u'(')
                    ++depth;
                else if (s[i] == u')')
                    --depth;
                ++i;
            } while (depth > 0);
            space = true;
        } else if (c == u'"') {
            const qsizetype start = i++;
            QString text;
            for (;; ++i) {
                if (i >= s.size()) fail();
                if (s[i] == u'"') break;
                // The backslash is dropped and the character after it kept, even a quote, which
                // then does not end the string. Line breaks are left out of the text.
                if (s[i] == u'\\' && i + 1 < s.size()) ++i;
                if (s[i] != u'\r' && s[i] != u'\n') text += s[i];
            }
            ++i;
            tokens.push_back({Kind::Quoted, text, start, i, space});
            space = false;
        } else if (c == u'[') {
            const qsizetype start = i;
            const qsizetype close = s.indexOf(u']', i);
            if (close < 0) fail();
            i = close + 1;
            tokens.push_back({Kind::Literal, s.mid(start, i - start), start, i, space});
            space = false;
        } else if (isSpecial(c)) {
            tokens.push_back({Kind::Special, QString(c), i, i + 1, space});
            if (c == u',') entryStart = i + 1;
            space = false;
            ++i;
        } else {
            const qsizetype start = i;
            // Letters outside ASCII are let through, since display names may have them; addrSpec
            // is stricter. The first character is neither a space nor a special, so the loop
            // always moves on.
            while (i < s.size() && !isSpace(s[i]) && !isSpecial(s[i]))
                ++i;
            tokens.push_back({Kind::Atom, s.mid(start, i - start), start, i, space});
            space = false;
        }
    }
    return tokens;
}

using Span = std::vector<Token>;

// Puts back the quoting that tokenize removed, where it is needed: john.doe stays as it is, while
// a local part with a space gets quotes around it and a backslash before each inner quote or
// backslash.
QString quotedLocal(const QString& local) {
    const QStringList atoms = local.split(u'.');
    bool dotAtom = true;
    for (const QString& a : atoms)
        dotAtom = dotAtom && isAsciiAtom(a);
    if (dotAtom) return local;
    QString quoted = QStringLiteral("\"");
    for (QChar c : local) {
        if (c == u'"' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// local-part "@" domain: a dot-atom or a quoted string, then a dot-atom or a domain literal.
QString addrSpec(const Span& t, const QString& entry) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < qsizetype(t.size()); ++i)
        if (t[size_t(i)].is(u'@')) {
            if (at >= 0) notAnAddress(entry);
            at = i;
        }
    // Refuses a missing "@", one with nothing before it and one with nothing after it.
    if (at <= 0 || at + 1 >= qsizetype(t.size())) notAnAddress(entry);
    // Atoms must stand at even places and dots at odd ones, and the count must be odd. "a.b" has
    // three tokens and passes; "a." has two and fails; "a..b" fails at its third token. On failure
    // the output may be partly filled, so callers must give up.
    const auto dotAtoms = [&](qsizetype from, qsizetype to, QString& out) {
        for (qsizetype i = from; i < to; ++i) {
            const Token& k = t[size_t(i)];
            const bool wantAtom = (i - from) % 2 == 0;
            if (wantAtom ? k.kind != Kind::Atom : !k.is(u'.')) return false;
            out += k.text;
        }
        return (to - from) % 2 == 1;
    };
    QString local;
    if (at == 1 && t[0].kind == Kind::Quoted)
        local = t[0].text;
    else if (!dotAtoms(0, at, local))
        notAnAddress(entry);
    for (QChar c : local)
        if (c.unicode() >= 0x80)
            throw Exception(QCoreApplication::translate(
                                "MailAddress", "The address \"%1\" has letters outside plain ASCII "
                                               "before the \"@\", which mail servers cannot take "
                                               "from this program.")
                                .arg(entry.simplified()));
    QString domain;
    if (at + 2 == qsizetype(t.size()) && t.back().kind == Kind::Literal) {
        domain = t.back().text;
    } else {
        if (!dotAtoms(at + 1, qsizetype(t.size()), domain)) notAnAddress(entry);
        // Turns an international domain into its ASCII form, for example bücher.example into
        // xn--bcher-kva.example. An empty result means the name could not be converted.
        const QString ace = QString::fromLatin1(QUrl::toAce(domain));
        if (ace.isEmpty()) notAnAddress(entry);
        for (const QString& label : ace.split(u'.'))
            for (QChar c : label)
                if (!(c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-')))
                    notAnAddress(entry);
        domain = ace;
    }
    return quotedLocal(local) + u'@' + domain;
}

QString phrase(const Span& t, const QString& entry) {
    QString name;
    for (const Token& k : t) {
        if (k.kind == Kind::Special && !k.is(u'.')) notAnAddress(entry);
        if (k.kind == Kind::Literal) notAnAddress(entry);
        // A space goes in only where the source had a space or comment, so "John Q. Public" keeps
        // its dot next to the Q. No tokens give an empty name, as for an address in angle brackets
        // alone.
        if (!name.isEmpty() && k.spaceBefore) name += u' ';
        name += k.text;
    }
    return name;
}

// Accepts a bare address or a name followed by an address in angle brackets. A second bracket of
// either kind, a ">" before the "<" and anything after the ">" are refused.
MailAddress mailbox(const Span& t, const QString& entry) {
    qsizetype open = -1, close = -1;
    for (qsizetype i = 0; i < qsizetype(t.size()); ++i) {
        if (t[size_t(i)].is(u'<') && open < 0)
            open = i;
        else if (t[size_t(i)].is(u'>') && open >= 0 && close < 0)
            close = i;
        else if (t[size_t(i)].is(u'<') || t[size_t(i)].is(u'>'))
            notAnAddress(entry);
    }
    if (open < 0 && close < 0) return {QString(), addrSpec(t, entry)};
    if (open < 0 || close < 0 || close + 1 != qsizetype(t.size())) notAnAddress(entry);
    return {phrase(Span(t.begin(), t.begin() + open), entry),
            addrSpec(Span(t.begin() + open + 1, t.begin() + close), entry)};
}

} // namespace

QList<MailAddress> parseAddressList(const QString& text) {
    const std::vector<Token> tokens = tokenize(text);
    QList<MailAddress> addresses;
    size_t from = 0;
    int angle = 0;
    // Runs one step past the last token, so the end of the text closes the last entry just as a
    // comma does.
    for (size_t i = 0; i <= tokens.size(); ++i) {
        if (i < tokens.size()) {
            const Token& k = tokens[i];
            if (k.is(u'<')) ++angle;
            if (k.is(u'>')) --angle;
            // A comma between angle brackets does not split the list; it stays in its entry, where
            // addrSpec refuses it.
            if (!(k.is(u',') && angle <= 0)) continue;
        }
        angle = 0;
        const Span entry(tokens.begin() + qsizetype(from), tokens.begin() + qsizetype(i));
        from = i + 1;
        // Doubled and trailing commas are tolerated, and an empty text gives an empty list.
        if (entry.empty()) continue;
        const QString raw = text.mid(entry.front().start, entry.back().end - entry.front().start);
        int depth = 0;
        for (size_t g = 0; g < entry.size(); ++g) {
            depth += entry[g].is(u'<') ? 1 : entry[g].is(u'>') ? -1 : 0;
            if (depth == 0 && (entry[g].is(u':') || entry[g].is(u';'))) {
                if (entry[g].is(u';')) notAnAddress(raw);
                const QString name = phrase(Span(entry.begin(), entry.begin() + qsizetype(g)), raw);
                throw Exception(
                    QCoreApplication::translate("MailAddress",
                                                "\"%1\" is a group of addresses. Please type the "
                                                "addresses of its members instead.")
                        .arg(name.isEmpty() ? raw.simplified() : name));
            }
        }
        addresses << mailbox(entry, raw);
    }
    return addresses;
}

// An empty text is refused too, as its list has no entry. A single address with a trailing comma
// passes.
MailAddress parseMailbox(const QString& text) {
    const QList<MailAddress> list = parseAddressList(text);
    if (list.size() != 1)
        throw Exception(
            QCoreApplication::translate("MailAddress", "\"%1\" is not a single e-mail address.")
                .arg(text.simplified()));
    return list.first();
}

} // namespace quillo
