// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Access to one key of the per-user registry file (see RegFile) in the manner of a registry
// API: open a key, read or write named values, close it. Writes are kept in memory and reach the
// file at CloseKey(), in one atomic rewrite that re-reads the file first, so every other key and
// every other value of the file stays as it is on disk at that moment.
//
// A file that cannot be parsed is never overwritten: before the first write it is renamed to
// "<file>.bad-<yyyyMMdd-HHmmss>" and a new file is started. Reading such a file shows an empty
// registry.
// Thread: one thread per object.
#include "base/reg_file.h"

#include <QString>
#include <vector>

namespace quillo {

class TRegistry {
public:
    explicit TRegistry(QString fileName, QString rootKey = QStringLiteral("HKEY_CURRENT_USER"));
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    const QString& FileName() const { return FFileName; }
    const QString& RootKey() const { return FRootKey; }

    // KeyPath is absolute under the root ("\Software\..."). A missing file or key is created
    // (at the first write) when CanCreate; false when the file exists but cannot be read.
    bool OpenKey(const QString& KeyPath, bool CanCreate);
    // Writes what was written since OpenKey; false when the file could not be written.
    bool CloseKey();

    bool ValueExists(const QString& Name) const;
    // The stored kind; regNone when the value is missing. A kind the file holds that RegType
    // does not name comes back as its number.
    RegType GetDataType(const QString& Name) const;
    QString ReadString(const QString& Name) const;
    qint32 ReadInteger(const QString& Name) const;
    void WriteString(const QString& Name, const QString& Value);
    void WriteInteger(const QString& Name, qint32 Value);

    // Why the last CloseKey() or OpenKey() failed, or where a damaged file was put aside.
    const QString& LastMessage() const { return FLastMessage; }

private:
    const RegValue* find(const QString& Name) const;
    void write(const RegValue& value);

    QString FFileName;
    QString FRootKey;
    QString FCurrentKey; // full section name; empty while no key is open
    RegFile FSnapshot;
    std::vector<RegValue> FPending;
    QString FLastMessage;
};

} // namespace quillo
