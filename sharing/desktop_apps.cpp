// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/desktop_apps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace quillo {

namespace {

// A desktop entry file larger than this is not one.
constexpr qint64 kMaxEntrySize = 1 << 20;

// Undoes the escapes of a desktop entry string value (\s \n \t \r \\).
QString unescapeValue(const QString& Value) {
    QString result;
    result.reserve(Value.size());
    for (int i = 0; i < Value.size(); ++i) {
        const QChar c = Value[i];
        // A backslash that ends the value has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 >= Value.size()) {
            result += c;
            continue;
        }
        // Steps over the escaped character, so it is not read again: in a\\sb the second backslash
        // is used up by the first, the s stays a plain letter and the result is a\sb, with no
        // blank in it.
        const QChar e = Value[++i];
        switch (e.unicode()) {
        case 's':
            result += QLatin1Char(' ');
            break;
        case 'n':
            result += QLatin1Char('\n');
            break;
        case 't':
            result += QLatin1Char('\t');
            break;
        case 'r':
            result += QLatin1Char('\r');
            break;
        // An unknown escape loses its backslash and keeps its character.
        default:
            result += e;
            break; // "\\" and the rest
        }
    }
    return result;
}

// The keys of the "[Desktop Entry]" group; empty when the file has none.
QHash<QString, QString> readEntry(const QString& FileName) {
    QHash<QString, QString> keys;
    QFile file(FileName);
    // A file that is too large or cannot be opened gives no keys; ReadDesktopApps then finds no
    // Type and passes it over.
    if (file.size() > kMaxEntrySize || !file.open(QIODevice::ReadOnly)) return keys;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (inGroup) break; // the entry group ends at the next group
            // Groups ahead of the entry group leave this false, so their keys are skipped.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inGroup) continue;
        const int equals = line.indexOf(QLatin1Char('='));
        // Drops lines without '=' and lines with nothing before it.
        if (equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        // The first of two equal keys wins. The split is at the first '=', so a value such as "env
        // LANG=C viewer" keeps its own.
        if (!keys.contains(key)) keys.insert(key, unescapeValue(line.mid(equals + 1).trimmed()));
    }
    return keys;
}

// Just the exact lower-case word counts; a missing key reads as empty and so as false.
bool isTrue(const QHash<QString, QString>& Entry, const char* Key) {
    return Entry.value(QLatin1String(Key)).trimmed() == QLatin1String("true");
}

// Name[lang_COUNTRY], Name[lang], then Name.
QString localisedName(const QHash<QString, QString>& Entry) {
    const QString locale = QLocale::system().name(); // "de_DE"
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    // An empty translation is passed over like a missing one. If the plain Name is empty too, the
    // caller falls back to the program's file name.
    for (const QString& key : {QStringLiteral("Name[%1]").arg(locale),
                               QStringLiteral("Name[%1]").arg(language), QStringLiteral("Name")})
        if (const QString name = Entry.value(key); !name.isEmpty()) return name;
    return {};
}

// An empty result means that no such program can be run, and ReadDesktopApps then leaves the entry
// out. An absolute path must be an executable file; a bare name is searched for in PATH.
QString resolveProgram(const QString& Program) {
    if (Program.isEmpty()) return {};
    if (Program.startsWith(QLatin1Char('/'))) {
        const QFileInfo file(Program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    if (Program.contains(QLatin1Char('/'))) return {}; // relative paths name no program here
    return QStandardPaths::findExecutable(Program);
}

} // namespace

// Takes one word off the front per round until one is the program. For "env LANG=C /opt/app/run
// %F" the first round skips env, the second skips the assignment and the third returns
// /opt/app/run.
QString ExtractProgramPath(const QString& CommandLine) {
    QString text = CommandLine.trimmed();
    bool afterEnv = false;
    // Each round that goes on has used up a word; after 64 skipped words the answer is empty.
    for (int words = 0; words < 64; ++words) {
        QString word;
        QString rest;
        // The search starts at 1 to find the closing quote, not the opening one. Without a closing
        // quote the blank rule below applies, and its cut at the opening quote leaves an empty
        // word.
        const int close = text.indexOf(QLatin1Char('"'), 1);
        if (text.size() > 2 && text.startsWith(QLatin1Char('"')) && close > 0) {
            word = text.mid(1, close - 1);
            rest = text.mid(close + 1).trimmed();
        } else {
            const int blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
            word = blank < 0 ? text : text.left(blank);
            rest = blank < 0 ? QString() : text.mid(blank).trimmed();
            // Both cuts are applied, so the earlier of the two characters decides: viewer%U
            // becomes viewer.
            for (const QChar cut : {QLatin1Char('%'), QLatin1Char('"')})
                if (const int at = word.indexOf(cut); at >= 0) word.truncate(at);
        }
        word = word.trimmed();
        // Tested before the env rules, so a last word is returned even if it is "env" or an
        // assignment.
        if (rest.isEmpty()) return word;
        // "env VAR=value ... program": the program is the first word after the assignments.
        if (!afterEnv && (word == QLatin1String("env") || word == QLatin1String("/usr/bin/env"))) {
            afterEnv = true;
            text = rest;
            continue;
        }
        if (afterEnv &&
            QRegularExpression(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*=")).match(word).hasMatch()) {
            text = rest;
            continue;
        }
        return word;
    }
    return {};
}

// Just the first word counts as the program here. "env LANG=C viewer %U" is therefore not plain,
// although ExtractProgramPath finds viewer in it.
bool LaunchesPlainly(const QString& Exec) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Matches whole words: %f passes, while --file=%f counts as an argument.
    static const QRegularExpression fieldCode(QStringLiteral("^%[fFuUick]$"));
    // What follows the program, which may be quoted.
    QString rest = Exec.trimmed();
    const int close =
        rest.startsWith(QLatin1Char('"')) ? int(rest.indexOf(QLatin1Char('"'), 1)) : -1;
    if (close > 0) {
        rest = rest.mid(close + 1);
    } else {
        const qsizetype blank = rest.indexOf(blanks);
        // A command without a blank has nothing after its program and so is plain.
        rest = blank < 0 ? QString() : rest.mid(blank);
    }
    for (const QString& word : rest.split(blanks, Qt::SkipEmptyParts))
        if (!fieldCode.match(word).hasMatch()) return false;
    return true;
}

QStringList DesktopApplicationFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

// Goes through the folders in order of precedence. seenIds lets one file stand for each desktop
// file id, and byPath then lets one entry stand for each program, holding its index in apps so
// that a better entry can replace it in place.
std::vector<TDesktopApp> ReadDesktopApps(const QStringList& Folders) {
    std::vector<TDesktopApp> apps;
    QSet<QString> seenIds;
    QHash<QString, std::pair<size_t, bool>> byPath; // program -> (its entry, launched plainly)
    for (const QString& folder : Folders) {
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // The directory iterator promises no order; sorting makes it repeatable which of two
        // entries for one program comes first.
        files.sort();
        const QString prefix = QDir(folder).absolutePath() + QLatin1Char('/');
        for (const QString& file : files) {
            // The desktop file id: the path below the folder with '/' turned into '-'.
            QString id = QFileInfo(file).absoluteFilePath().mid(prefix.size());
            // For the folder /usr/share/applications, the file kde/viewer.desktop below it gets
            // the id kde-viewer.desktop.
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seenIds.contains(id)) continue; // an earlier folder's entry wins
            // Noted before the entry is read and judged, so a hidden or unusable entry in an
            // earlier folder also masks the entry with the same id in later folders.
            seenIds.insert(id);
            const QHash<QString, QString> entry = readEntry(file);
            // A program that needs a terminal cannot edit pictures from a window.
            if (entry.value(QStringLiteral("Type")) != QLatin1String("Application") ||
                isTrue(entry, "NoDisplay") || isTrue(entry, "Hidden") || isTrue(entry, "Terminal"))
                continue;
            const QString exec = entry.value(QStringLiteral("Exec"));
            const QString path = resolveProgram(ExtractProgramPath(exec));
            if (path.isEmpty()) continue;
            const QString name = localisedName(entry);
            const TDesktopApp app{name.isEmpty() ? QFileInfo(path).fileName() : name, path,
                                  entry.value(QStringLiteral("Icon"))};
            const bool plain = LaunchesPlainly(exec);
            const auto seen = byPath.constFind(path);
            if (seen == byPath.constEnd()) {
                // The index is taken before push_back, when apps.size() is still the position the
                // new entry will get.
                byPath.insert(path, {apps.size(), plain});
                apps.push_back(app);
            } else if (plain && !seen->second) {
                // The entry that starts the program itself names it, not one that starts it
                // for a side job ("mousepad --preferences" is "Text Editor Settings").
                apps[seen->first] = app;
                // From here on the program has its plain entry, and later ones for the same path
                // change nothing.
                byPath[path].second = true;
            }
        }
    }
    return apps;
}

} // namespace quillo
