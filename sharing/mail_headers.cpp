// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/mail_headers.h"

namespace quillo {

namespace {

constexpr int kLineLength = 76;      // folded before this, as RFC 5322 recommends (78)
constexpr qsizetype kWordBytes = 39; // UTF-8 bytes per encoded word: 64 characters with its frame

QString flattened(const QString& text) {
    QString flat = text;
    for (QChar& c : flat)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    return flat;
}

bool isPrintableAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// RFC 2047 "B" words, never cutting a character in two.
QList<QByteArray> encodedWords(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QList<QByteArray> words;
    for (qsizetype at = 0; at < utf8.size();) {
        qsizetype end = std::min(at + kWordBytes, utf8.size());
        while (end < utf8.size() && end > at + 1 && (uchar(utf8[end]) & 0xC0) == 0x80)
            --end;
        words << "=?UTF-8?B?" + utf8.mid(at, end - at).toBase64() + "?=";
        at = end;
    }
    return words;
}

// Joins the pieces with spaces, folding before a piece that would pass the line length.
class Folded {
public:
    explicit Folded(int used) : FColumn(used) {}
    void add(const QByteArray& piece, bool spaceBefore = true) {
        if (!FOut.isEmpty() && spaceBefore) {
            if (FColumn + 1 + piece.size() > kLineLength) {
                FOut += "\r\n";
                FColumn = 0;
            }
            FOut += ' ';
            ++FColumn;
        }
        FOut += piece;
        FColumn += int(piece.size());
    }
    const QByteArray& text() const { return FOut; }

private:
    QByteArray FOut;
    int FColumn;
};

bool isAtomText(const QString& word) {
    if (word.isEmpty()) return false;
    for (QChar c : word)
        if (!(c.isLetterOrNumber() || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c)))
            return false;
    return true;
}

QByteArray quoted(const QString& text) {
    QByteArray out = "\"";
    for (QChar c : text) {
        if (c == u'"' || c == u'\\') out += '\\';
        out += char(c.unicode());
    }
    return out + '"';
}

// The pieces of one address: the display name's words (plain, one quoted string, or encoded
// words), then the address in angle brackets.
QList<QByteArray> mailboxPieces(const MailAddress& m) {
    const QString name = flattened(m.displayName).simplified();
    const QByteArray address = m.address.toLatin1();
    if (name.isEmpty()) return {address};
    QList<QByteArray> pieces;
    if (!isPrintableAscii(name)) {
        pieces = encodedWords(name);
    } else {
        const QStringList words = name.split(u' ');
        if (std::all_of(words.begin(), words.end(), isAtomText))
            for (const QString& w : words)
                pieces << w.toLatin1();
        else
            pieces << quoted(name);
    }
    pieces << '<' + address + '>';
    return pieces;
}

// RFC 2231 value characters (attribute-char) stay; every other byte is %XX.
QByteArray percentEncoded(const QString& text) {
    static const QByteArray keep = "!#$&+-.^_`|~";
    QByteArray out;
    for (char c : text.toUtf8()) {
        const uchar u = uchar(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
            keep.contains(c))
            out += c;
        else
            out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// One MIME parameter after its ';': a quoted ASCII value, or (RFC 2231) the UTF-8 value
// percent-encoded, in numbered pieces short enough for a line, a piece never ending inside a
// %XX. Encoded words are not allowed inside a quoted parameter, so the RFC 2231 form serves
// both the content type's name and the disposition's file name.
QByteArray parameter(const QByteArray& attribute, const QString& value) {
    const QString text = flattened(value);
    if (isPrintableAscii(text) && text.size() <= 60) return ' ' + attribute + '=' + quoted(text);
    const QByteArray encoded = percentEncoded(text);
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < encoded.size();) {
        qsizetype end = std::min<qsizetype>(at + 60, encoded.size());
        if (end < encoded.size()) {
            if (encoded[end - 1] == '%')
                end -= 1;
            else if (end >= 2 && encoded[end - 2] == '%')
                end -= 2;
        }
        pieces << encoded.mid(at, end - at);
        at = end;
    }
    if (pieces.size() == 1) return ' ' + attribute + "*=UTF-8''" + pieces[0];
    QByteArray out;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        out += (i == 0 ? "\r\n " : ";\r\n ") + attribute + '*' + QByteArray::number(i) +
               "*=" + (i == 0 ? "UTF-8''" : "") + pieces[i];
    return out;
}

} // namespace

QByteArray encodeUnstructured(const QString& text, int used) {
    const QString flat = flattened(text);
    Folded out(used);
    if (isPrintableAscii(flat)) {
        // Folding only where a space was, so unfolding gives the text back.
        bool first = true;
        for (const QString& word : flat.split(u' ')) {
            out.add(word.toLatin1(), !first);
            first = false;
        }
    } else {
        for (const QByteArray& word : encodedWords(flat))
            out.add(word);
    }
    return out.text();
}

QByteArray encodeMailbox(const MailAddress& mailbox, int used) {
    return encodeAddressList({mailbox}, used);
}

QByteArray encodeAddressList(const QList<MailAddress>& addresses, int used) {
    Folded out(used);
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        QList<QByteArray> pieces = mailboxPieces(addresses[i]);
        if (i + 1 < addresses.size()) pieces.last() += ',';
        for (const QByteArray& piece : pieces)
            out.add(piece);
    }
    return out.text();
}

QByteArray attachmentContentType(const QByteArray& mimeType, const QString& fileName) {
    return mimeType + ';' + parameter("name", fileName);
}

QByteArray attachmentDisposition(const QString& fileName) {
    return "attachment;" + parameter("filename", fileName);
}

} // namespace quillo
