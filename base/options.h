// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The typed settings store: every user setting of the program, in memory, with change
// notification. It is read from the per-user registry once (Load) and written back as a whole
// once (Save); nothing else writes the key, except that destroying the store on a first launch
// records "FirstLaunch" = 0.
//
// The program's one store is the global Options (app/globals.h). Every reader and writer goes
// through Option(Name): Options->Option("ThumbSize").AsInteger().
// Errors: Option() of an unknown name raises "Option \"<name>\" is not found."; the typed
// accessors and Load raise "Wrong option type". An unopenable key makes Load and Save do nothing.
// Thread: UI thread only.
#include "base/option.h"
#include "base/options_viewer.h"

#include <QString>
#include <memory>
#include <vector>

namespace quillo {

class TRegistry;

class TOptions {
public:
    // RootKey names the registry root ("HKEY_CURRENT_USER"), KeyPath the key below it
    // ("\Software\...\Settings"), FileName the registry file that holds them.
    // Registers "FirstLaunch" (true) as the first option.
    TOptions(const QString& RootKey, const QString& KeyPath, const QString& FileName);
    // On a first launch, sets "FirstLaunch" to false and writes that one value.
    ~TOptions();
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    const QString& KeyPath() const { return FKeyPath; }
    const QString& FileName() const;

    void AddInteger(const QString& Name, qint32 Default);
    void AddBoolean(const QString& Name, bool Default);
    void AddString(const QString& Name, const QString& Default);

    // Names compare without regard to ASCII case; the first registration of a name wins.
    int IndexOf(const QString& Name) const;
    TOption& Option(const QString& Name) const;
    int Count() const { return int(FOptions.size()); }
    TOption& Item(int Index) const { return *FOptions.at(size_t(Index)); }

    // Reads every option in registration order; a "Wrong option type" leaves it at that option.
    void Load();
    // Writes every option, also those that still hold their default.
    // Both raise the file's write error with its reason; the file on disk then stays as it was.
    void Save();
    void SaveOption(const QString& Name);

    // Not owned; registering twice has no effect.
    void AddViewer(TOptionsViewer* Viewer);
    void RemoveViewer(TOptionsViewer* Viewer);
    void NotifyViewers();

    bool IsFirstLaunch() const;
    // Name of the option whose value changed last; empty until a change.
    const QString& LastChanged() const { return FLastChanged; }

    // From now on nothing reaches the registry: not Save, not SaveOption, not the first-launch
    // write at destruction. Used when start-up fails, so a half-read store never overwrites
    // what the user has stored.
    void Discard() { FDiscarded = true; }

private:
    void OptionChanged(TOption* Sender);
    void Add(TOptionType Type, const QString& Name, qint32 IntDefault, const QString& StrDefault);
    // Writes the key's pending values; raises the registry's message when the file was not
    // written.
    void CloseWritten();

    std::unique_ptr<TRegistry> FRegistry;
    QString FKeyPath;
    std::vector<TOptionsViewer*> FViewers;
    std::vector<std::unique_ptr<TOption>> FOptions;
    QString FLastChanged;
    QString FRootKey;
    bool FDiscarded = false;
};

// Registers the program's settings after "FirstLaunch", in their fixed order.
void RegisterDefaults(TOptions& Options);

} // namespace quillo
