// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

namespace quillo {

TRegistry::TRegistry(QString fileName, QString rootKey)
    : FFileName(std::move(fileName)), FRootKey(std::move(rootKey)) {}

// Flushes pending writes if the key is still open. The result is dropped here, so a caller that
// needs to know of a failure calls CloseKey() itself.
TRegistry::~TRegistry() {
    CloseKey();
}

// Closes the previous key first, so its pending writes reach the file before the snapshot is
// loaded and are visible in it. On failure no key is open, and later reads find nothing and writes
// are ignored.
bool TRegistry::OpenKey(const QString& KeyPath, bool CanCreate) {
    CloseKey();
    QString error;
    // Only an unreadable file stops here. One that fails to parse leaves the snapshot empty and
    // goes on, so the key can still be opened when CanCreate is set.
    if (!FSnapshot.load(FFileName, &error) && !FSnapshot.parseFailed()) {
        FLastMessage = error;
        return false;
    }
    const QString key =
        FRootKey + (KeyPath.startsWith(QLatin1Char('\\')) ? KeyPath : QLatin1Char('\\') + KeyPath);
    if (!CanCreate && !FSnapshot.hasKey(key)) return false;
    FCurrentKey = key;
    return true;
}

bool TRegistry::CloseKey() {
    if (FCurrentKey.isEmpty()) return true;
    // Clearing the key first marks it closed on every path below, so a second call, such as the
    // destructor's, returns at once.
    const QString key = std::exchange(FCurrentKey, QString());
    if (FPending.empty()) return true;
    const std::vector<RegValue> pending = std::exchange(FPending, {});

    // Merge into the file as it is now, not as it was at OpenKey.
    RegFile file;
    QString error;
    // After a parse failure the file object is empty, so the pending values start a new registry
    // once the damaged file has been moved aside.
    if (!file.load(FFileName, &error)) {
        if (!file.parseFailed()) {
            FLastMessage = error;
            return false;
        }
        const QString base =
            FFileName + QStringLiteral(".bad-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = base;
        // Finds a free name when several files are set aside within one second: the second gets
        // "-2" appended, the third "-3".
        for (int n = 2; QFile::exists(aside); ++n)
            aside = base + QStringLiteral("-%1").arg(n);
        if (!QFile::rename(FFileName, aside)) {
            FLastMessage =
                QCoreApplication::translate("Registry", "cannot keep the damaged %1 aside")
                    .arg(FFileName);
            // Returning before save() is what keeps the damaged file from being overwritten.
            return false;
        }
        FLastMessage =
            QCoreApplication::translate("Registry", "%1 could not be read (%2); kept as %3")
                .arg(FFileName, error, aside);
    }
    // Applied in the order written, so the last of several writes to one name wins.
    for (const RegValue& v : pending)
        file.setValue(key, v);
    if (!file.save(FFileName, &error)) {
        FLastMessage = error;
        return false;
    }
    return true;
}

// Looks at pending writes before the snapshot, so a value reads back before it is saved. The
// pointer leads into FPending or FSnapshot and must not be kept across a write, OpenKey() or
// CloseKey().
const RegValue* TRegistry::find(const QString& Name) const {
    if (FCurrentKey.isEmpty()) return nullptr;
    // Searched from the newest: after writing 1 and then 2 to one name, 2 is found.
    for (auto it = FPending.rbegin(); it != FPending.rend(); ++it)
        if (it->name.compare(Name, Qt::CaseInsensitive) == 0) return &*it;
    return FSnapshot.value(FCurrentKey, Name);
}

bool TRegistry::ValueExists(const QString& Name) const {
    return find(Name) != nullptr;
}

RegType TRegistry::GetDataType(const QString& Name) const {
    const RegValue* v = find(Name);
    return v ? RegType(v->type) : regNone;
}

QString TRegistry::ReadString(const QString& Name) const {
    const RegValue* v = find(Name);
    return v ? v->toString() : QString();
}

// The stored 32 bits are reinterpreted as signed, so dword:ffffffff reads as -1, matching the cast
// in WriteInteger().
qint32 TRegistry::ReadInteger(const QString& Name) const {
    const RegValue* v = find(Name);
    return v ? qint32(v->toDWord()) : 0;
}

void TRegistry::write(const RegValue& value) {
    if (!FCurrentKey.isEmpty()) FPending.push_back(value);
}

void TRegistry::WriteString(const QString& Name, const QString& Value) {
    write(RegValue::fromString(Name, Value));
}

void TRegistry::WriteInteger(const QString& Name, qint32 Value) {
    write(RegValue::fromDWord(Name, quint32(Value)));
}

} // namespace quillo
