// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Product constants, the paths derived from them and the global settings store.
// The constants are fixed; the other globals are written once by InitPaths()/InitGlobals()
// during start-up on the UI thread and only read afterwards.
#include "base/options.h"

#include <QString>

namespace quillo {

inline const QString MakerName = QStringLiteral("Tansywheel");
inline const QString ProgramName = QStringLiteral("Quillo");
inline const QString HelpFileName = QStringLiteral("quillo.chm");
// The extensions handed to the folder explorer and the folder scans.
inline const QString PictureExtensions =
    QStringLiteral(".bmp|.jpg|.jpeg|.psd|.wmf|.png|.tiff|.pcx|.tga|.emf|.apm|.pcd|.tla|.wbmp"
                   "|.tif|.webp|.heic|.heif|.hif|.avif|.jxl"
                   "|.cr2|.cr3|.nef|.nrw|.arw|.srf|.sr2|.dng|.orf|.rw2|.raf|.pef|.srw|.kdc|.raw"
                   "|.3fr|.erf|.mrw|.x3f");

// Web addresses of the build, opened in the default browser.
inline const QString HomePageUrl = QStringLiteral("https://www.tansywheel.example/quillo/");
inline const QString CompanyUrl = QStringLiteral("https://www.tansywheel.example/");
inline const QString SupportUrl = QStringLiteral("https://www.tansywheel.example/support/");
inline const QString OtherProductsUrl = QStringLiteral("https://www.tansywheel.example/products/");
inline const QString DownloadUrl =
    QStringLiteral("https://www.tansywheel.example/quillo/download/");
inline const QString TemplateAuthorsUrl =
    QStringLiteral("https://www.tansywheel.example/quillo/templates/authors/");
inline const QString ExtraTemplatesUrl =
    QStringLiteral("https://www.tansywheel.example/quillo/templates/");

// "1.0" until InitPaths(); then the build's version ("1.1.3.93") and its first two numbers.
extern QString ProgramVersion;
extern QString VersionKey;
// The folder of the program's files (Templates/, the manual), ending in '/': the program's own
// folder in a build, <prefix>/share/quillo/ when installed (ProgramFilesFolder).
extern QString AppFolder;
// "\Software\Tansywheel\Quillo\" + VersionKey: the registry path of the program's keys.
extern QString RegistryBase;
extern int WindowsKind;
// Where the publishing wizard builds an album for burning on CD: temporary folder + "Quillo/".
extern QString StagingFolder;
// The settings store; exists from InitGlobals() to DoneGlobals().
extern TOptions* Options;

// Version up to, not including, its second '.'; empty when it has fewer than two.
QString VersionKeyOf(const QString& Version);

// The per-user folder of the settings store and of the files kept beside it:
// $XDG_CONFIG_HOME/Tansywheel/Quillo/ (~/.config/... when the variable is unset), with '/'.
QString SettingsFolder();
// The registry file in it: SettingsFolder() + "user.reg".
QString SettingsFileName();

// Fills the globals above except Options. Enough for the command line and tests.
void InitPaths();
// InitPaths(), then creates Options on HKEY_CURRENT_USER\<RegistryBase>\Settings, registers the
// defaults and loads the stored values. A "Wrong option type" escapes with Options created.
void InitGlobals();
// Saves and destroys Options (nothing is written when the store was discarded).
void DoneGlobals();

} // namespace quillo
