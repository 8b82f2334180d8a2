// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One named value of a registry key, kept the way the registry keeps it: a type number and raw
// bytes. Strings are UTF-16LE with a terminating zero, as the registry stores them.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillo {

enum RegType : int {
    regDeleted = -1, // a "name"=- line: the value is removed when the file is imported
    regNone = 0,
    regString = 1,       // REG_SZ
    regExpandString = 2, // REG_EXPAND_SZ
    regBinary = 3,       // REG_BINARY
    regDWord = 4,        // REG_DWORD (little-endian)
    regMultiString = 7,  // REG_MULTI_SZ
    regQWord = 11,       // REG_QWORD
};

struct RegValue {
    QString name; // empty for the key's default value ('@')
    int type = regNone;
    QByteArray data;

    static RegValue fromString(const QString& name, const QString& text, int type = regString);
    static RegValue fromDWord(const QString& name, quint32 value);
    static RegValue fromStrings(const QString& name, const QStringList& texts);

    // The text of a string kind, up to the first terminator.
    QString toString() const;
    // The value of a REG_DWORD (0 when the data is shorter than four bytes).
    quint32 toDWord() const;
    // The texts of a REG_MULTI_SZ.
    QStringList toStrings() const;
};

} // namespace quillo
