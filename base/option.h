// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One typed, named setting of the settings store. The name is also the value name in the
// registry key. Booleans are integer options holding 0 or 1.
// Thread: UI thread only. Owned by TOptions.
#include <QString>
#include <functional>

namespace quillo {

class TRegistry;

enum class TOptionType : quint8 { otInteger = 0, otString = 1 };

class TOption {
public:
    using TNotifyEvent = std::function<void(TOption* Sender)>;

    TOption(TOptionType OptionType, QString Name, qint32 IntDefault, QString StrDefault);

    TOptionType OptionType() const { return FOptionType; }
    const QString& Name() const { return FName; }
    qint32 IntDefault() const { return FIntDefault; }
    const QString& StrDefault() const { return FStrDefault; }

    // The accessors of the other type raise "Wrong option type". A write that changes the
    // value raises the change event; writing the current value does nothing.
    qint32 AsInteger() const;
    void SetAsInteger(qint32 Value);
    // True when the low eight bits of the integer are not all zero (so 256 reads false).
    bool AsBoolean() const;
    void SetAsBoolean(bool Value);
    QString AsString() const;
    void SetAsString(const QString& Value);

    // The key is already open. A missing value leaves the option as it is; a string or integer
    // value goes through the setter (so a value of the other kind raises "Wrong option type"),
    // a binary value raises "Wrong option type", any other kind is ignored.
    void LoadFromRegistry(TRegistry& Registry);
    void SaveToRegistry(TRegistry& Registry) const;

    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
    void DoChange();

private:
    void CheckType(TOptionType Wanted) const;

    TNotifyEvent FOnChange;
    TOptionType FOptionType;
    QString FName;
    qint32 FIntValue;
    qint32 FIntDefault;
    QString FStrValue;
    QString FStrDefault;
};

} // namespace quillo
