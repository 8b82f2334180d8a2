// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's translations. Both programs install them in main(), right after the application
// object exists and before any text is made, for the system's locale (QLocale::system(), which
// follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG):
//   - quillo_<language>.qm from translations/ among the program's files (beside the executables
//     in a build folder, <prefix>/share/quillo/translations when installed);
//   - Qt's own qtbase_<language>.qm from Qt's translations folder, for the texts of Qt's
//     dialogs and standard buttons.
// English, the C locale and a language without a catalogue load nothing: the program's English
// texts are the source texts and come out as written.
// Thread: the UI thread.
#include <QLocale>
#include <QString>

namespace quillo {

// Loads the catalogues for Locale and installs them; ProgramFolder is the executables' folder.
// Replaces catalogues an earlier call installed. Returns the language of the program's
// catalogue that was loaded ("de"), empty when none was.
QString InstallTranslations(const QString& ProgramFolder, const QLocale& Locale);
// Removes and frees the catalogues InstallTranslations installed: English again.
void RemoveTranslations();
// The language of the program's catalogue installed now, empty when none is.
QString TranslationLanguage();
// The counterpart of one of the program's own files in the installed language
// (help/index.html -> help/index_de.html) when that file exists, else File itself.
QString TranslatedFile(const QString& File);

} // namespace quillo
