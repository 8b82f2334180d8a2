// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/option.h"

#include "base/exception.h"
#include "base/registry.h"

#include <QCoreApplication>

namespace quillo {

// Keeps one typed setting with its default and moves it to and from the registry. Reads and writes
// check the type first, and both setters and loading share one path to the change event. The
// string value is initialised before the default, so it is copied before the argument is moved
// away.
TOption::TOption(TOptionType OptionType, QString Name, qint32 IntDefault, QString StrDefault)
    : FOptionType(OptionType), FName(std::move(Name)), FIntValue(IntDefault),
      FIntDefault(IntDefault), FStrValue(StrDefault), FStrDefault(std::move(StrDefault)) {}

void TOption::CheckType(TOptionType Wanted) const {
    if (FOptionType != Wanted)
        throw Exception(QCoreApplication::translate("Options", "Wrong option type"));
}

qint32 TOption::AsInteger() const {
    CheckType(TOptionType::otInteger);
    return FIntValue;
}

void TOption::SetAsInteger(qint32 Value) {
    CheckType(TOptionType::otInteger);
    if (Value == FIntValue) return;
    // The value is stored before the event, so a handler that reads the option sees the new one.
    FIntValue = Value;
    DoChange();
}

bool TOption::AsBoolean() const {
    return (AsInteger() & 0xff) != 0;
}

void TOption::SetAsBoolean(bool Value) {
    // The comparison is on the integer: setting true on an option holding 2 stores 1 and raises
    // the event.
    SetAsInteger(Value ? 1 : 0);
}

QString TOption::AsString() const {
    CheckType(TOptionType::otString);
    return FStrValue;
}

void TOption::SetAsString(const QString& Value) {
    CheckType(TOptionType::otString);
    if (Value == FStrValue) return;
    FStrValue = Value;
    DoChange();
}

void TOption::LoadFromRegistry(TRegistry& Registry) {
    // The kind found in the registry picks the setter, and the setter's type check rejects a value
    // that does not fit this option.
    switch (Registry.GetDataType(FName)) {
    case regString:
        SetAsString(Registry.ReadString(FName));
        break;
    case regDWord:
        SetAsInteger(Registry.ReadInteger(FName));
        break;
    case regBinary:
        throw Exception(QCoreApplication::translate("Options", "Wrong option type"));
    default: // missing, expandable or multiple strings and the rest
        break;
    }
}

void TOption::SaveToRegistry(TRegistry& Registry) const {
    if (FOptionType == TOptionType::otInteger)
        Registry.WriteInteger(FName, FIntValue);
    else
        Registry.WriteString(FName, FStrValue);
}

void TOption::DoChange() {
    // Calling an empty std::function throws, so an option without a handler is skipped.
    if (FOnChange) FOnChange(this);
}

} // namespace quillo
