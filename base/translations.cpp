// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/translations.h"

#include "base/base_log.h"
#include "base/program_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace quillo {

namespace {

std::unique_ptr<QTranslator> g_program;
std::unique_ptr<QTranslator> g_qt;
QString g_language;

// The catalogue Name_<language>.qm in Folder for the first of Locale's languages that has one.
std::unique_ptr<QTranslator> load(const QLocale& Locale, const QString& Name,
                                  const QString& Folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(Locale, Name, QStringLiteral("_"), Folder)) return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

QString InstallTranslations(const QString& ProgramFolder, const QLocale& Locale) {
    RemoveTranslations();
    const QString folder = ProgramFilesFolder(ProgramFolder) + QStringLiteral("translations");
    g_program = load(Locale, QStringLiteral("quillo"), folder);
    if (!g_program) return {};
    g_language = g_program->language().section(QLatin1Char('_'), 0, 0);
    // Qt's texts only beside a catalogue of ours: a program half in one language and half in
    // another would be worse than all English.
    g_qt =
        load(Locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!g_qt) qCInfo(lcBase) << "no Qt catalogue for" << Locale.name();
    return g_language;
}

void RemoveTranslations() {
    for (auto* translator : {&g_program, &g_qt}) {
        if (*translator) QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    g_language.clear();
}

QString TranslationLanguage() {
    return g_language;
}

QString TranslatedFile(const QString& File) {
    if (g_language.isEmpty()) return File;
    const QFileInfo info(File);
    const QString translated = info.path() + QLatin1Char('/') + info.completeBaseName() +
                               QLatin1Char('_') + g_language + QLatin1Char('.') + info.suffix();
    return QFileInfo(translated).isFile() ? translated : File;
}

} // namespace quillo
