// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/reg_file.h"

#include "base/exception.h"
#include "base/whole_file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace quillo {

namespace {

// Reads and writes registry export text as a list of sections, holding the raw lines of a section
// beside its parsed values. parse fills both; setValue and removeValue change the values and mark
// the section modified. serialize rebuilds modified sections from their values and copies the
// others line by line, so their comments and layout survive a save. load and save put files around
// parse and serialize, and report failure by returning false with an optional error text.
const QLatin1String kSignature("Windows Registry Editor Version 5.00");
// Accepted when reading; serialize writes the other signature whichever one was read.
const QLatin1String kSignature4("REGEDIT4");

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The reverse of readQuoted: C:\Temp is written as C:\\Temp, and a quote gets a backslash before
// it.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Reads a quoted text starting at text[pos] == '"'; on success pos is just past the closing
// quote. Only \\ and \" are escapes; any other backslash stays as it is.
bool readQuoted(const QString& text, qsizetype& pos, QString& out) {
    out.clear();
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size() &&
            (text[i + 1] == QLatin1Char('\\') || text[i + 1] == QLatin1Char('"'))) {
            // Takes both characters in one step, so an escaped quote does not end the text.
            out += text[++i];
        } else if (c == QLatin1Char('"')) {
            pos = i + 1;
            return true;
        } else {
            out += c;
        }
    }
    // No closing quote was found: pos is unchanged, but out holds the text read so far.
    return false;
}

// One bad item refuses the whole list, and out may then hold the bytes before it. An empty list is
// valid and gives no bytes.
bool parseHexBytes(QStringView list, QByteArray& out) {
    out.clear();
    for (QStringView item : list.split(QLatin1Char(','))) {
        item = item.trimmed();
        if (item.isEmpty()) continue; // a trailing comma
        bool ok = false;
        const uint byte = item.toUInt(&ok, 16);
        // The length test also refuses forms that toUInt accepts in base 16, such as "0x1" or
        // "001".
        if (!ok || item.size() > 2 || byte > 0xff) return false;
        out.append(char(byte));
    }
    return true;
}

// The value part after '=': -, "text", dword:xxxxxxxx, hex:.., hex(n):..
bool parseData(QStringView data, RegValue& value, QString& why) {
    data = data.trimmed();
    if (data == u"-") {
        // Kept as an entry of its own, so that in value() it hides an earlier line with the same
        // name.
        value.type = regDeleted;
        return true;
    }
    if (data.startsWith(u'"')) {
        const QString text = data.toString();
        qsizetype pos = 0;
        QString out;
        // Nothing but white space may follow the closing quote.
        if (!readQuoted(text, pos, out) || !QStringView(text).mid(pos).trimmed().isEmpty()) {
            why = QCoreApplication::translate("RegFile", "unterminated string");
            return false;
        }
        // fromString builds a whole new value, so the name parsed before is passed in again.
        value = RegValue::fromString(value.name, out);
        return true;
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QStringView digits = data.mid(6).trimmed();
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        // Fewer than eight digits are accepted: dword:1f gives 31.
        if (!ok || digits.isEmpty() || digits.size() > 8) {
            why = QCoreApplication::translate("RegFile", "bad dword");
            return false;
        }
        value = RegValue::fromDWord(value.name, number);
        return true;
    }
    if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
        QStringView rest = data.mid(3);
        int type = regBinary;
        if (rest.startsWith(u'(')) {
            const qsizetype close = rest.indexOf(u')');
            bool ok = false;
            // For hex(2):41,00 the bracket closes at index 2, so the type is read from "2" and two
            // bytes follow. With "()" or no closing bracket ok stays false and the line is
            // refused.
            type = close > 1 ? rest.mid(1, close - 1).toInt(&ok, 16) : 0;
            if (!ok) {
                why = QCoreApplication::translate("RegFile", "bad hex type");
                return false;
            }
            rest = rest.mid(close + 1);
        }
        if (!rest.startsWith(u':') || !parseHexBytes(rest.mid(1), value.data)) {
            why = QCoreApplication::translate("RegFile", "bad hex data");
            return false;
        }
        value.type = type;
        return true;
    }
    why = QCoreApplication::translate("RegFile", "unknown value kind");
    return false;
}

bool parseValueLine(const QString& line, RegValue& value, QString& why) {
    qsizetype pos = 0;
    if (line.startsWith(QLatin1Char('@'))) {
        // The sign @ stands for the key's default value, held under an empty name; valueLines
        // turns it back.
        value.name.clear();
        pos = 1;
    } else if (!line.startsWith(QLatin1Char('"')) || !readQuoted(line, pos, value.name)) {
        why = QCoreApplication::translate("RegFile", "expected a value name");
        return false;
    }
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != QLatin1Char('=')) {
        why = QCoreApplication::translate("RegFile", "expected '='");
        return false;
    }
    return parseData(QStringView(line).mid(pos + 1), value, why);
}

QString hexLines(const QString& head, const QByteArray& data) {
    // Wrapped as the registry editor does: lines of at most 80 characters, continued with '\'
    // and indented by two spaces.
    QString out;
    QString line = head;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const bool last = i + 1 == data.size();
        QString piece = QStringLiteral("%1").arg(uint(uchar(data[i])), 2, 16, QLatin1Char('0'));
        if (!last) piece += QLatin1Char(',');
        // The limit of 78 leaves room for the backslash. A continuation line starts with 2
        // characters and takes 25 bytes of 3 characters each, making 77; one more would pass the
        // limit.
        if (line.size() + piece.size() > 78) {
            out += line + QLatin1String("\\\n");
            line = QStringLiteral("  ");
        }
        line += piece;
    }
    return out + line + QLatin1Char('\n');
}

QString valueLines(const RegValue& v) {
    const QString name = v.name.isEmpty() ? QStringLiteral("@")
                                          : QLatin1Char('"') + escaped(v.name) + QLatin1Char('"');
    switch (v.type) {
    case regDeleted:
        return name + QLatin1String("=-\n");
    case regDWord:
        // A dword whose data is not four bytes long goes to the hex(n) form below, which keeps its
        // bytes as they are.
        if (v.data.size() == 4)
            return name + QStringLiteral("=dword:%1\n").arg(v.toDWord(), 8, 16, QLatin1Char('0'));
        break;
    case regString: {
        const QString text = v.toString();
        // The quoted form is used just when reading it back gives the same bytes. Text with a line
        // break, or data that fromString would not rebuild exactly, is written as hex so that
        // nothing is lost.
        const bool plain = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
                           RegValue::fromString(v.name, text).data == v.data;
        if (plain) return name + QLatin1String("=\"") + escaped(text) + QLatin1String("\"\n");
        break;
    }
    case regBinary:
        return hexLines(name + QLatin1String("=hex:"), v.data);
    default:
        break;
    }
    // The type is written in base 16 because parseData reads it in base 16.
    return hexLines(name + QStringLiteral("=hex(%1):").arg(v.type, 0, 16), v.data);
}

QString decodeFile(const QByteArray& bytes) {
    // FF FE is the byte order mark of UTF-16LE, the encoding the registry editor exports in.
    // Without it the file is taken as UTF-8, with or without a mark.
    if (bytes.startsWith("\xff\xfe")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder(bytes.mid(2));
    }
    const QByteArray body = bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes;
    return QString::fromUtf8(body);
}

} // namespace

void RegFile::clear() {
    FPreamble.clear();
    FSections.clear();
}

bool RegFile::parse(const QByteArray& bytes, QString* error) {
    clear();
    FParseFailed = false;
    // A failure drops what was read so far, so callers see an empty registry, not half of one.
    // lineNo counts from 0 and the message from 1.
    const auto fail = [&](qsizetype lineNo, const QString& why) {
        clear();
        FParseFailed = true;
        if (error)
            *error = QCoreApplication::translate("RegFile", "line %1: %2").arg(lineNo + 1).arg(why);
        return false;
    };

    QStringList lines = decodeFile(bytes).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // A file ending in a line break splits into one empty item too many; kept, it would add a
    // blank line to the last section.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty() || (lines[0].trimmed() != kSignature && lines[0].trimmed() != kSignature4))
        return fail(0, QCoreApplication::translate("RegFile", "not a registry file"));

    Section* current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            // The length test refuses "[]", a header without a name.
            if (!trimmed.endsWith(QLatin1Char(']')) || trimmed.size() < 3)
                return fail(i, QCoreApplication::translate("RegFile", "bad key header"));
            FSections.push_back(Section{trimmed.mid(1, trimmed.size() - 2), {}, {}, false});
            // Taken again after each push_back, since a growing list may move its sections.
            current = &FSections.back();
            continue;
        }
        QStringList& raw = current ? current->lines : FPreamble;
        // Stored before parsing, so blank lines and comments are kept for serialize as well.
        raw << lines[i];
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
        if (!current) return fail(i, QCoreApplication::translate("RegFile", "value outside a key"));
        // A value may go on over continuation lines ending in '\'.
        QString logical = trimmed;
        // The loop below moves i over the continuation lines, while an error should name the line
        // where the value starts.
        const qsizetype first = i;
        while (logical.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
            logical.chop(1);
            logical += lines[++i].trimmed();
            raw << lines[i];
        }
        RegValue value;
        QString why;
        if (!parseValueLine(logical, value, why)) return fail(first, why);
        // Repeated names are all kept here: value() picks the last of them and setValue merges
        // them.
        current->values.push_back(value);
    }
    return true;
}

QByteArray RegFile::serialize() const {
    QString out = kSignature + QLatin1Char('\n');
    QStringList body = FPreamble;
    // Gives a new file the blank line between the signature and the first key.
    if (body.isEmpty()) body << QString();
    for (const Section& s : FSections) {
        if (!body.isEmpty() && !body.last().trimmed().isEmpty())
            body << QString(); // keys are separated by a blank line
        body << QLatin1Char('[') + s.header + QLatin1Char(']');
        if (!s.modified) {
            // The raw lines already hold the section's own blank lines, so the test above adds a
            // separator just where one is lacking.
            body += s.lines;
            continue;
        }
        // Rebuilding from the values drops the section's comments and its original line wrapping.
        QString text;
        for (const RegValue& v : s.values)
            text += valueLines(v);
        // Skips the empty piece after the last line break; the blank line that ends the section is
        // added next.
        body += text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        body << QString();
    }
    out += body.join(QLatin1Char('\n'));
    if (!out.endsWith(QLatin1Char('\n'))) out += QLatin1Char('\n');
    return out.toUtf8();
}

bool RegFile::load(const QString& fileName, QString* error) {
    clear();
    FParseFailed = false;
    QFile file(fileName);
    // A file that does not exist yet is an empty registry, not an error.
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        // FParseFailed stays false here, which tells a file that could not be opened from one that
        // could not be parsed.
        return false;
    }
    return parse(file.readAll(), error);
}

bool RegFile::save(const QString& fileName, QString* error) const {
    const QFileInfo info(fileName);
    // Asked before writing, because afterwards the file would exist either way. A new file is made
    // readable and writable for its owner alone.
    const bool existed = info.exists();
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error =
                QCoreApplication::translate("RegFile", "cannot create %1").arg(info.absolutePath());
        return false;
    }
    try {
        WholeFileWriter file(fileName);
        if (!existed) file.SetPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.Write(serialize());
        file.Commit();
    } catch (const Exception& e) {
        // The writer reports by exception, and this turns it into the bool and text that load uses
        // too.
        if (error) *error = e.message();
        return false;
    }
    return true;
}

RegFile::Section* RegFile::findSection(const QString& keyPath) {
    for (Section& s : FSections)
        if (sameName(s.header, keyPath)) return &s;
    return nullptr;
}

const RegFile::Section* RegFile::findSection(const QString& keyPath) const {
    // The cast does no harm: the other overload just searches, and the result is const again.
    return const_cast<RegFile*>(this)->findSection(keyPath);
}

bool RegFile::hasKey(const QString& keyPath) const {
    return findSection(keyPath) != nullptr;
}

QStringList RegFile::keys() const {
    QStringList list;
    for (const Section& s : FSections)
        list << s.header;
    return list;
}

std::vector<RegValue> RegFile::values(const QString& keyPath) const {
    std::vector<RegValue> list;
    // A missing key gives an empty list, as does a key without values; hasKey tells the two apart.
    if (const Section* s = findSection(keyPath))
        for (const RegValue& v : s->values)
            if (v.type != regDeleted) list.push_back(v);
    return list;
}

// The pointer leads into the section's own list, so use or copy the value before the next change,
// parse or load.
const RegValue* RegFile::value(const QString& keyPath, const QString& name) const {
    const Section* s = findSection(keyPath);
    if (!s) return nullptr;
    // The last line for a name wins, as when the file is imported.
    const RegValue* found = nullptr;
    for (const RegValue& v : s->values)
        if (sameName(v.name, name)) found = &v;
    // When the last line for the name is a deletion, the value counts as absent even if an earlier
    // line set it.
    return found && found->type != regDeleted ? found : nullptr;
}

void RegFile::setValue(const QString& keyPath, const RegValue& value) {
    Section* s = findSection(keyPath);
    if (!s) {
        // A new section has no raw lines, so it must be marked modified for serialize to write its
        // values.
        FSections.push_back(Section{keyPath, {}, {}, true});
        s = &FSections.back();
    }
    s->modified = true;
    bool replaced = false;
    // The first match is replaced in place, which keeps the order, and later ones are erased. With
    // a=1, b=2, A=3, setting a to 9 leaves a=9, b=2.
    for (auto it = s->values.begin(); it != s->values.end();) {
        if (!sameName(it->name, value.name)) {
            ++it;
        } else if (!replaced) {
            *it++ = value;
            replaced = true;
        } else {
            it = s->values.erase(it); // older duplicates of the name
        }
    }
    if (!replaced) s->values.push_back(value);
}

bool RegFile::removeValue(const QString& keyPath, const QString& name) {
    Section* s = findSection(keyPath);
    if (!s) return false;
    const auto before = s->values.size();
    // Removes duplicates and deletion lines of the name along with the value.
    std::erase_if(s->values, [&](const RegValue& v) { return sameName(v.name, name); });
    // Nothing matched, so the section stays unmarked and keeps its original lines on the next
    // save.
    if (s->values.size() == before) return false;
    s->modified = true;
    return true;
}

} // namespace quillo
