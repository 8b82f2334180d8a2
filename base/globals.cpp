// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/globals.h"

#include "base/exception.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "base/program_files.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillo {

// Holds the global paths and the settings store, and runs their start-up and shutdown. InitPaths()
// derives the values in a chain: the version gives the key, and the key gives the registry path.
// InitGlobals() needs that path to create the store, so it runs InitPaths() first. DoneGlobals()
// saves the store before destroying it.
QString ProgramVersion = QStringLiteral("1.0");
QString VersionKey = QStringLiteral("1.0");
QString AppFolder;
QString RegistryBase;
int WindowsKind = 6;
QString StagingFolder;
TOptions* Options = nullptr;

QString VersionKeyOf(const QString& Version) {
    const qsizetype first = Version.indexOf(QLatin1Char('.'));
    const qsizetype second = first < 0 ? -1 : Version.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? QString() : Version.left(second);
}

QString SettingsFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an empty one, so the settings never depend on the
    // current folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return AddBackslash(base) + MakerName + QLatin1Char('/') + ProgramName + QLatin1Char('/');
}

QString SettingsFileName() {
    return SettingsFolder() + QStringLiteral("user.reg");
}

void InitPaths() {
    WindowsKind = GetWindowsKind();
    ProgramVersion = QStringLiteral(QUILLO_VERSION);
    VersionKey = VersionKeyOf(ProgramVersion);
    // applicationDirPath() needs an application object. Without one, the folder comes from
    // resolving the /proc link to the running executable.
    const QString dir = QCoreApplication::instance()
                            ? QCoreApplication::applicationDirPath()
                            : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    AppFolder = ProgramFilesFolder(dir);
    RegistryBase = QStringLiteral("\\Software\\") + MakerName + QLatin1Char('\\') + ProgramName +
                   QLatin1Char('\\') + VersionKey;
    StagingFolder = GetTempFolder() + ProgramName + QLatin1Char('/');
}

void InitGlobals() {
    InitPaths();
    // A repeated call replaces the store instead of leaking it; deleting null on the first call
    // does nothing.
    delete Options;
    Options = new TOptions(QStringLiteral("HKEY_CURRENT_USER"),
                           RegistryBase + QStringLiteral("\\Settings"), SettingsFileName());
    RegisterDefaults(*Options);
    Options->Load();
}

void DoneGlobals() {
    if (!Options) return;
    // The settings could not be stored (a full disk): said once, the old file stays.
    try {
        Options->Save();
    } catch (const Exception& e) {
        ShowMessageBox(e.message(), TMsgKind::mkError);
    }
    delete Options;
    Options = nullptr;
}

} // namespace quillo
