// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/options.h"

#include "base/option_keys.h"

#include "base/base_log.h"
#include "base/exception.h"
#include "base/registry.h"

#include <QCoreApplication>

#include <algorithm>

namespace quillo {

// Keeps the settings as a list of typed options in memory and moves them to and from one key of a
// registry file. The constructor registers FirstLaunch and RegisterDefaults adds the rest; this
// has to happen before Load, which visits just the options registered by then. A changed option
// calls back into OptionChanged, which records its name and then notifies the viewers. Save and
// SaveOption end in CloseWritten, where a failed write becomes an exception, and both do nothing
// once the store is discarded.
TOptions::TOptions(const QString& RootKey, const QString& KeyPath, const QString& FileName)
    : FRegistry(std::make_unique<TRegistry>(FileName, RootKey)), FKeyPath(KeyPath),
      FRootKey(RootKey) {
    AddBoolean(OptionKey::FirstLaunch, true);
}

TOptions::~TOptions() {
    try {
        // A Save earlier in a first run stores the flag as still true, so this later write is what
        // ends the first launch.
        if (!FDiscarded && IsFirstLaunch()) {
            Option(OptionKey::FirstLaunch).SetAsBoolean(false);
            SaveOption(OptionKey::FirstLaunch);
        }
    } catch (const Exception& e) {
        // A destructor must not throw; "FirstLaunch" is registered by the constructor.
        qCWarning(lcBase) << "Cannot store FirstLaunch:" << e.message();
    }
}

const QString& TOptions::FileName() const {
    return FRegistry->FileName();
}

void TOptions::Add(TOptionType Type, const QString& Name, qint32 IntDefault,
                   const QString& StrDefault) {
    auto option = std::make_unique<TOption>(Type, Name, IntDefault, StrDefault);
    // The callback captures this, which holds because the store owns its options and cannot be
    // copied.
    option->SetOnChange([this](TOption* Sender) { OptionChanged(Sender); });
    FOptions.push_back(std::move(option));
}

void TOptions::AddInteger(const QString& Name, qint32 Default) {
    Add(TOptionType::otInteger, Name, Default, QString());
}

void TOptions::AddBoolean(const QString& Name, bool Default) {
    // Booleans share the integer type: true is registered as 1 and false as 0.
    AddInteger(Name, Default ? 1 : 0);
}

void TOptions::AddString(const QString& Name, const QString& Default) {
    Add(TOptionType::otString, Name, 0, Default);
}

int TOptions::IndexOf(const QString& Name) const {
    // A second registration of a name stays in the list, where Load and Save still visit it, but a
    // lookup stops at the first.
    for (size_t i = 0; i < FOptions.size(); ++i)
        if (FOptions[i]->Name().compare(Name, Qt::CaseInsensitive) == 0) return int(i);
    throw Exception(
        QCoreApplication::translate("Options", "Option \"%1\" is not found.").arg(Name));
}

TOption& TOptions::Option(const QString& Name) const {
    return *FOptions[size_t(IndexOf(Name))];
}

void TOptions::Load() {
    if (!FRegistry->OpenKey(FKeyPath, true)) return;
    // Closes the key also when an option throws on a wrong type halfway through the loop.
    struct Closer {
        TRegistry& registry;
        ~Closer() { registry.CloseKey(); }
    } closer{*FRegistry};
    for (const auto& option : FOptions)
        option->LoadFromRegistry(*FRegistry);
}

void TOptions::Save() {
    if (FDiscarded || !FRegistry->OpenKey(FKeyPath, true)) return;
    for (const auto& option : FOptions)
        option->SaveToRegistry(*FRegistry);
    CloseWritten();
}

void TOptions::SaveOption(const QString& Name) {
    // Looked up before the discard test, so an unknown name raises even when nothing would be
    // written.
    TOption& option = Option(Name);
    if (FDiscarded || !FRegistry->OpenKey(FKeyPath, true)) return;
    option.SaveToRegistry(*FRegistry);
    CloseWritten();
}

void TOptions::CloseWritten() {
    // This may throw, so the writers call it as a plain last step instead of closing in a
    // destructor as Load does.
    if (!FRegistry->CloseKey()) throw Exception(FRegistry->LastMessage());
}

void TOptions::AddViewer(TOptionsViewer* Viewer) {
    // A null viewer is ignored here, so NotifyViewers can call through its pointers without a
    // test.
    if (Viewer && std::find(FViewers.begin(), FViewers.end(), Viewer) == FViewers.end())
        FViewers.push_back(Viewer);
}

void TOptions::RemoveViewer(TOptionsViewer* Viewer) {
    std::erase(FViewers, Viewer);
}

void TOptions::OptionChanged(TOption* Sender) {
    // Set before the viewers run, because their handlers read LastChanged() to learn what changed.
    FLastChanged = Sender->Name();
    NotifyViewers();
}

void TOptions::NotifyViewers() {
    // By index: a handler may register or unregister viewers.
    for (size_t i = 0; i < FViewers.size(); ++i)
        FViewers[i]->Notify();
}

bool TOptions::IsFirstLaunch() const {
    return Option(OptionKey::FirstLaunch).AsBoolean();
}

void RegisterDefaults(TOptions& Options) {
// The row X(Integer, ThumbSize, 2) becomes Options.AddInteger(OptionKey::ThumbSize, 2).
#define QUILLO_ADD_OPTION(Type, Name, Default) Options.Add##Type(OptionKey::Name, Default);
    QUILLO_OPTIONS(QUILLO_ADD_OPTION)
#undef QUILLO_ADD_OPTION
}

} // namespace quillo
