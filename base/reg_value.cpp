// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/reg_value.h"

#include <QtEndian>

namespace quillo {

namespace {
// Puts the low byte of each 16-bit unit first whatever the host's byte order, so "A" becomes 41
// 00. No terminator is added; the callers append their own.
QByteArray utf16le(const QString& text) {
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Stops at a zero unit or at the last whole unit, so an odd trailing byte is ignored. *end is the
// offset just past the terminator; with no terminator it lies beyond the data, which ends the loop
// in toStrings().
QString fromUtf16le(const QByteArray& data, qsizetype from, qsizetype* end) {
    QString text;
    qsizetype i = from;
    for (; i + 1 < data.size(); i += 2) {
        // Without the uchar casts a byte such as 0xE9 would be sign-extended where char is signed
        // and corrupt the unit.
        const char16_t unit = char16_t(uchar(data[i]) | (uchar(data[i + 1]) << 8));
        if (unit == 0) break;
        text.append(QChar(unit));
    }
    if (end) *end = i + 2;
    return text;
}
} // namespace

RegValue RegValue::fromString(const QString& name, const QString& text, int type) {
    return RegValue{name, type, utf16le(text) + QByteArray(2, '\0')};
}

RegValue RegValue::fromDWord(const QString& name, quint32 value) {
    QByteArray data(4, '\0');
    qToLittleEndian(value, data.data());
    return RegValue{name, regDWord, data};
}

RegValue RegValue::fromStrings(const QString& name, const QStringList& texts) {
    QByteArray data;
    for (const QString& t : texts)
        data += utf16le(t) + QByteArray(2, '\0');
    // A further zero unit closes the list: "a", "b" gives 61 00 00 00 62 00 00 00 00 00.
    data += QByteArray(2, '\0');
    return RegValue{name, regMultiString, data};
}

QString RegValue::toString() const {
    return fromUtf16le(data, 0, nullptr);
}

quint32 RegValue::toDWord() const {
    return data.size() >= 4 ? qFromLittleEndian<quint32>(data.constData()) : 0;
}

QStringList RegValue::toStrings() const {
    QStringList texts;
    qsizetype pos = 0;
    while (pos + 1 < data.size()) {
        qsizetype end = 0;
        const QString t = fromUtf16le(data, pos, &end);
        // An empty text is the list's closing zero unit.
        if (t.isEmpty()) break;
        texts << t;
        pos = end;
    }
    return texts;
}

} // namespace quillo
