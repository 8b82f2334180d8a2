// SPDX-License-Identifier: GPL-3.0-or-later
// The German catalogue of the build: installed for a German locale, texts of several folders
// come out German; removed, or for a locale without a catalogue, the English texts are the
// program's own, unchanged.
#include "album/album_type.h"
#include "album/frm_album_properties.h"
#include "app/main_actions.h"
#include "base/exception.h"
#include "base/mask_match.h"
#include "base/translations.h"
#include "base/whole_file_writer.h"
#include "capture/frm_select_source.h"
#include "imaging/picture_save.h"
#include "lists/image_item.h"
#include "sharing/mail_sending.h"
#include "tests/support/test_env.h"
#include "webalbum/publish_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <functional>
#include <gtest/gtest.h>

namespace quillo {
namespace {

// Turns an exception into its message so that an error text can be compared like the other texts.
// Exceptions of other types pass through to the test. The fallback matches no expected text, so a
// Run that stops throwing shows up as a failed comparison.
QString thrownText(const std::function<void()>& Run) {
    try {
        Run();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("(nothing thrown)");
}

// make is called at each comparison, not when the table is built, so one row gives the German or
// the English text depending on the catalogue installed at that moment. The two expected texts are
// plain literals that no catalogue touches.
struct Text {
    const char* what;
    std::function<QString()> make;
    QString english;
    QString german;
};

// One text of each folder, made by the code that shows it.
std::vector<Text> texts() {
    return {
        {"album: a dialog's title (a class's own texts)",
         [] { return TfrmAlbumProperties().windowTitle(); },
         QStringLiteral("Photo Album Properties"), QStringLiteral("Eigenschaften des Fotoalbums")},
        {"album: a type of album", [] { return AlbumTypeText(atHoliday); },
         QStringLiteral("Holiday Album (keep the pictures of your vacation)"),
         QStringLiteral("Urlaubsalbum (für die Bilder Ihres Urlaubs)")},
        {"webalbum: the question before replacing another album's pages",
         [] {
             return ReplaceWebAlbumQuestion(QStringLiteral("/w"), QStringLiteral("A"),
                                            QStringLiteral("B"));
         },
         QStringLiteral("The folder \"/w\" holds the web album of \"A\". Replace it with the web "
                        "album of \"B\"?"),
         QStringLiteral("Der Ordner \"/w\" enthält das Webalbum von \"A\". Soll es durch das "
                        "Webalbum von \"B\" ersetzt werden?")},
        {"sharing: the test message, its lines ending in CR LF",
         [] { return TestMessageText(QStringLiteral("mx"), 25, true, QStringLiteral("me")); },
         QStringLiteral("This is a test message created by Tansywheel Quillo.\r\nYou used the "
                        "following settings: \r\n\r\nMail Server: mx\r\nPort: 25\r\n"
                        "Authentication: yes\r\nUser Name: me"),
         QStringLiteral("Dies ist eine Testnachricht von Tansywheel Quillo.\r\nSie haben folgende "
                        "Einstellungen verwendet: \r\n\r\nMailserver: mx\r\nPort: 25\r\n"
                        "Anmeldung: ja\r\nBenutzername: me")},
        {"capture: the scanner chooser with no scanner",
         [] { return TfrmSelectSource::NoScannerText(); }, QStringLiteral("No scanner found."),
         QStringLiteral("Kein Scanner gefunden.")},
        {"lists: a file size", [] { return TImageItem::FileSizeText(2560); },
         QStringLiteral("2.5 Kb"), QStringLiteral("2,5 KB")},
        {"imaging: a picture that could not be saved",
         [] { return SaveFailure(QStringLiteral("R")); },
         QStringLiteral("Error saving the file. R"),
         QStringLiteral("Fehler beim Speichern der Datei. R")},
        {"app: a command of the main window",
         [] {
             // The text is returned as a QString of its own, so it outlives the temporary
             // TMainActions, destroyed at the end of the return expression, and then the window,
             // which has to exist longer than the actions made for it.
             QWidget window;
             return TMainActions(&window).Action(MainAction::actNewPhotoAlbum)->text();
         },
         QStringLiteral("&New Photo Album"), QStringLiteral("&Neues Fotoalbum")},
        {"base: a bad mask",
         [] { return thrownText([] { MatchesMask(QStringLiteral("a"), QStringLiteral("[a")); }); },
         QStringLiteral("Invalid mask: [a"), QStringLiteral("Ungültige Maske: [a")},
        {"base: a file that cannot be written",
         [] {
             return CannotCreateFileMessage(QStringLiteral("/x/album.dat"), QStringLiteral("R"));
         },
         QStringLiteral("Cannot create file \"/x/album.dat\". R"),
         QStringLiteral("Die Datei \"/x/album.dat\" kann nicht angelegt werden. R")},
    };
}

class Translations : public ::testing::Test {
protected:
    // The installed catalogue is state of the whole process. It is removed here even after a
    // failed ASSERT, so a test that stops halfway leaves no German texts for the next one.
    void TearDown() override { RemoveTranslations(); }
    // The variable has to name the build folder when the tests run. Unset, it gives an empty
    // string, and the catalogue and the manual are then looked for in the wrong place.
    static QString buildFolder() { return qEnvironmentVariable("QUILLO_BUILD_DIR"); }
};

TEST_F(Translations, GermanLocaleGivesGermanTextsAndRemovingGivesEnglishBack) {
    // An ASSERT, because without the catalogue each comparison below would fail for this one
    // reason. The result is the bare language: de_DE gives "de".
    ASSERT_EQ(InstallTranslations(buildFolder(), QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("de"));
    EXPECT_EQ(TranslationLanguage(), QStringLiteral("de"));
    for (const Text& text : texts())
        EXPECT_EQ(text.make(), text.german) << text.what;
    // Qt's own texts come along.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // Removed within the test instead of leaving it to TearDown, so that the second pass over the
    // same table shows the English texts coming back in a running process.
    RemoveTranslations();
    EXPECT_TRUE(TranslationLanguage().isEmpty());
    for (const Text& text : texts())
        EXPECT_EQ(text.make(), text.english) << text.what;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// Within one menu of the main menu bar (and the bar itself) no two entries share an access key.
QStringList accessKeyClashes(const QList<QAction*>& Actions, const QString& Where) {
    // Clashes are gathered as readable lines instead of a count, so a failed comparison with the
    // empty list names the menu and both entries.
    QStringList clashes;
    QMap<QChar, QString> taken;
    for (QAction* action : Actions) {
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // Entries without '&' give -1 and are skipped, and a trailing '&' has no letter to take.
        // "&Neues Fotoalbum" gives position 0 and the key 'n'.
        if (at >= 0 && at + 1 < text.size()) {
            // Access keys ignore case, so "&New" and "&next" count as a clash.
            const QChar key = text.at(at + 1).toLower();
            if (taken.contains(key))
                clashes << QStringLiteral("%1: \"%2\" and \"%3\"").arg(Where, taken[key], text);
            // The later entry takes the key over, so three entries sharing 'n' are reported as two
            // clashes: first with second, then second with third.
            taken[key] = text;
        }
        // The recursive call starts with its own empty map, because a letter may be used again in
        // another menu. The submenu's title becomes the place named in its clashes.
        if (action->menu()) clashes << accessKeyClashes(action->menu()->actions(), text);
    }
    return clashes;
}

TEST_F(Translations, TheMainMenusKeepTheirAccessKeysWithoutClashesInEachLanguage) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        // Installed before the actions and menus are made, so their texts arise under the language
        // being checked.
        InstallTranslations(buildFolder(), locale);
        QWidget window;
        TMainActions actions(&window);
        // Declared after the actions and the window, so it is destroyed before the actions it
        // shows.
        QMenuBar bar;
        actions.BuildMainMenu(&bar);
        EXPECT_EQ(accessKeyClashes(bar.actions(), QStringLiteral("menu bar")), QStringList())
            << qPrintable(locale.name());
    }
}

// quillo-cli follows the system's language as the desktop program does: LANG alone decides here.
TEST_F(Translations, TheCommandLineFollowsTheSystemLanguage) {
    const struct {
        const char* lang;
        QString message;
    } runs[] = {
        {"de_DE.UTF-8", QStringLiteral("quillo-cli: unbekannter Befehl \"nosuch\" (siehe --help)")},
        {"C", QStringLiteral("quillo-cli: unknown command \"nosuch\" (see --help)")},
        {"fr_FR.UTF-8", QStringLiteral("quillo-cli: unknown command \"nosuch\" (see --help)")},
    };
    for (const auto& run : runs) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // On POSIX systems these three take precedence over LANG. Left in place, the settings of
        // whoever runs the tests would decide the language in each of the runs.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(run.lang));
        // The program runs as a process of its own and picks its language from this environment,
        // so nothing the fixture installs or removes affects it.
        const test::ProgramRun result = test::runBuiltProgram(
            QStringLiteral("quillo-cli"), {QStringLiteral("nosuch")}, environment);
        // The exit code is the same in each language; only the message differs. The message is
        // searched for within the error output, which may hold more than that.
        EXPECT_EQ(result.code, 2) << run.lang;
        EXPECT_TRUE(result.err.contains(run.message)) << run.lang << ": " << qPrintable(result.err);
    }
}

TEST_F(Translations, LocalesWithoutACatalogueKeepTheEnglishTexts) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France)}) {
        // An empty result is how the call reports that it found no catalogue for the locale; the
        // table then confirms that the texts stayed English.
        EXPECT_TRUE(InstallTranslations(buildFolder(), locale).isEmpty())
            << qPrintable(locale.name());
        for (const Text& text : texts())
            EXPECT_EQ(text.make(), text.english) << text.what << " " << qPrintable(locale.name());
    }
    // A German locale's catalogue is replaced by a later call, not kept beside it.
    InstallTranslations(buildFolder(), QLocale(QLocale::German, QLocale::Austria));
    // The country plays no part in the choice: de_AT gives "de" just as de_DE does.
    EXPECT_EQ(TranslationLanguage(), QStringLiteral("de"));
    InstallTranslations(buildFolder(), QLocale::c());
    EXPECT_EQ(texts().front().make(), texts().front().english);
}

TEST_F(Translations, TranslatedFileIsTheLanguagesCounterpartWhereOneExists) {
    const QString folder = test::makeTempDir(QStringLiteral("help")) + QLatin1Char('/');
    test::writeFile(folder + QStringLiteral("index.html"), "en");
    test::writeFile(folder + QStringLiteral("index_de.html"), "de");
    test::writeFile(folder + QStringLiteral("albums.html"), "en");
    // With no language installed the path comes back unchanged, although index_de.html already
    // exists beside it.
    EXPECT_EQ(TranslatedFile(folder + QStringLiteral("index.html")),
              folder + QStringLiteral("index.html"));
    InstallTranslations(buildFolder(), QLocale(QLocale::German, QLocale::Switzerland));
    // The language goes between base name and extension: index.html becomes index_de.html.
    EXPECT_EQ(TranslatedFile(folder + QStringLiteral("index.html")),
              folder + QStringLiteral("index_de.html"));
    // There is no albums_de.html in the folder, so the English page is returned instead of a path
    // to a missing file.
    EXPECT_EQ(TranslatedFile(folder + QStringLiteral("albums.html")),
              folder + QStringLiteral("albums.html"));
    // The manual of the build has its German first page.
    const QString manual = buildFolder() + QStringLiteral("/help/index.html");
    EXPECT_EQ(TranslatedFile(manual), buildFolder() + QStringLiteral("/help/index_de.html"));
}

} // namespace
} // namespace quillo
