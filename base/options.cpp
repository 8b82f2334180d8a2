#include "base/options.h"

#include "base/exception.h"
#include "base/registry.h"

#include <algorithm>

namespace quillo {

TOptions::TOptions(const QString& RootKey, const QString& KeyPath, const QString& FileName)
    : FRegistry(std::make_unique<TRegistry>(FileName, RootKey)), FKeyPath(KeyPath),
      FRootKey(RootKey) {
    AddBoolean(QStringLiteral("FirstLaunch"), true);
}

TOptions::~TOptions() {
    try {
        if (!FDiscarded && IsFirstLaunch()) {
            Option(QStringLiteral("FirstLaunch")).SetAsBoolean(false);
            SaveOption(QStringLiteral("FirstLaunch"));
        }
    } catch (const Exception&) {
        // A destructor must not throw; "FirstLaunch" is registered by the constructor.
    }
}

const QString& TOptions::FileName() const {
    return FRegistry->FileName();
}

void TOptions::Add(TOptionType Type, const QString& Name, qint32 IntDefault,
                   const QString& StrDefault) {
    auto option = std::make_unique<TOption>(Type, Name, IntDefault, StrDefault);
    option->SetOnChange([this](TOption* Sender) { OptionChanged(Sender); });
    FOptions.push_back(std::move(option));
}

void TOptions::AddInteger(const QString& Name, qint32 Default) {
    Add(TOptionType::otInteger, Name, Default, QString());
}

void TOptions::AddBoolean(const QString& Name, bool Default) {
    AddInteger(Name, Default ? 1 : 0);
}

void TOptions::AddString(const QString& Name, const QString& Default) {
    Add(TOptionType::otString, Name, 0, Default);
}

int TOptions::IndexOf(const QString& Name) const {
    for (size_t i = 0; i < FOptions.size(); ++i)
        if (FOptions[i]->Name().compare(Name, Qt::CaseInsensitive) == 0) return int(i);
    throw Exception(QStringLiteral("Option \"%1\" is not found.").arg(Name));
}

TOption& TOptions::Option(const QString& Name) const {
    return *FOptions[size_t(IndexOf(Name))];
}

void TOptions::Load() {
    if (!FRegistry->OpenKey(FKeyPath, true)) return;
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
    FRegistry->CloseKey();
}

void TOptions::SaveOption(const QString& Name) {
    TOption& option = Option(Name);
    if (FDiscarded || !FRegistry->OpenKey(FKeyPath, true)) return;
    option.SaveToRegistry(*FRegistry);
    FRegistry->CloseKey();
}

void TOptions::AddViewer(TOptionsViewer* Viewer) {
    if (Viewer && std::find(FViewers.begin(), FViewers.end(), Viewer) == FViewers.end())
        FViewers.push_back(Viewer);
}

void TOptions::RemoveViewer(TOptionsViewer* Viewer) {
    std::erase(FViewers, Viewer);
}

void TOptions::OptionChanged(TOption* Sender) {
    FLastChanged = Sender->Name();
    NotifyViewers();
}

void TOptions::NotifyViewers() {
    // By index: a handler may register or unregister viewers.
    for (size_t i = 0; i < FViewers.size(); ++i)
        FViewers[i]->Notify();
}

bool TOptions::IsFirstLaunch() const {
    return Option(QStringLiteral("FirstLaunch")).AsBoolean();
}

void RegisterDefaults(TOptions& Options) {
    Options.AddBoolean(QStringLiteral("DisplayQuickStart"), true);
    Options.AddBoolean(QStringLiteral("UseExternalEditor"), false);
    Options.AddString(QStringLiteral("ExternalEditor"), QString());
    Options.AddInteger(QStringLiteral("ThumbSize"), 2);
    Options.AddBoolean(QStringLiteral("DefaultEmailClient"), true);
    Options.AddString(QStringLiteral("SMTPServer"), QString());
    Options.AddString(QStringLiteral("SenderEMail"), QString());
    Options.AddInteger(QStringLiteral("SMTPPort"), 25);
    Options.AddBoolean(QStringLiteral("SMTPAuthentication"), false);
    Options.AddString(QStringLiteral("SMTPUserName"), QString());
    Options.AddString(QStringLiteral("SMTPPassword"), QString());
    Options.AddBoolean(QStringLiteral("SecureAuthentication"), false);
    Options.AddBoolean(QStringLiteral("ViewBrowser"), true);
    Options.AddBoolean(QStringLiteral("ViewStatusBar"), true);
    Options.AddBoolean(QStringLiteral("ViewToolbar"), true);
    Options.AddInteger(QStringLiteral("ViewAlbumsHeight"), 170);
    Options.AddInteger(QStringLiteral("ViewAlbumViewerHeight"), 240);
    Options.AddInteger(QStringLiteral("ViewLeftPanelWidth"), 205);
    Options.AddInteger(QStringLiteral("MainWindowWidth"), 776);
    Options.AddInteger(QStringLiteral("MainWindowHeight"), 560);
    Options.AddInteger(QStringLiteral("MainWindowState"), 0);
    Options.AddInteger(QStringLiteral("ImageViewerWindowWidth"), 614);
    Options.AddInteger(QStringLiteral("ImageViewerWindowHeight"), 413);
    Options.AddInteger(QStringLiteral("ImageViewerWindowState"), 0);
    Options.AddBoolean(QStringLiteral("EjectCD"), true);
    Options.AddBoolean(QStringLiteral("ClearCD"), false);
    Options.AddBoolean(QStringLiteral("BestFit"), true);
    Options.AddBoolean(QStringLiteral("ShowAlbumDescription"), false);
}

} // namespace quillo
