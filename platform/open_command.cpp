// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/open_command.h"

#include "platform/run_tool.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace quillo {

namespace {

// The Exec value of a desktop entry file, with the desktop string escapes (\s \n \t \r \\)
// resolved; empty when the file has none in its [Desktop Entry] group.
QString desktopExec(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups, such as "[Desktop Action ...]", may have Exec lines of their own; the
            // flag keeps those from being taken for the main one.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec"))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The prefix test above also lets through longer keys, so the key is compared whole here.
        // Blanks around the equals sign are accepted: "Exec = prog" gives "prog".
        if (eq < 0 || line.left(eq).trimmed() != QLatin1String("Exec")) continue;
        const QString raw = line.mid(eq + 1).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // A backslash at the very end has nothing to escape and is kept as it is.
            if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            // An unknown escape keeps its backslash, because the Exec quoting is a second layer
            // that ExpandDesktopExec resolves later: \\$ in the file becomes \$ here and $ there.
            const QChar c = raw[++i];
            if (c == QLatin1Char('s'))
                value += QLatin1Char(' ');
            else if (c == QLatin1Char('n'))
                value += QLatin1Char('\n');
            else if (c == QLatin1Char('t'))
                value += QLatin1Char('\t');
            else if (c == QLatin1Char('r'))
                value += QLatin1Char('\r');
            else if (c == QLatin1Char('\\'))
                value += QLatin1Char('\\');
            else
                value += QLatin1Char('\\') + QString(c);
        }
        // The first Exec line of the group wins.
        return value;
    }
    return {};
}

} // namespace

// Goes through the text once, collecting an argument in current and storing it at each unquoted
// blank. For the file /tmp/a b.png, the value prog -x %f gives three arguments: prog, -x and
// /tmp/a b.png. The name is put in after splitting, so its blanks and quotes are never parsed.
QStringList ExpandDesktopExec(const QString& Exec, const QString& FileName) {
    QStringList args;
    bool fileGiven = false;
    QString current;
    // Tells an empty argument from no argument: "" sets it and yields an empty string, while a run
    // of blanks yields nothing.
    bool inArg = false;
    bool quoted = false;
    // Field codes inside a quoted argument are not expanded, by the desktop entry rules.
    bool standaloneCode = false;
    // Closes the current argument. The text alone can't show a field code, since %%f also leaves
    // "%f" in current; only standaloneCode marks one to be replaced by the file name.
    auto finish = [&] {
        if (!inArg) return;
        if (standaloneCode) {
            if (current == QLatin1String("%f") || current == QLatin1String("%F") ||
                current == QLatin1String("%u") || current == QLatin1String("%U")) {
                // A second file code adds nothing, so prog %f %u gets the name once.
                if (!fileGiven) args << FileName;
                fileGiven = true;
            }
        } else {
            args << current;
        }
        current.clear();
        inArg = false;
        standaloneCode = false;
    };
    for (qsizetype i = 0; i < Exec.size(); ++i) {
        const QChar c = Exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // The closing quote doesn't end the argument; text that follows directly is joined
                // on, so a"b c"d is the single argument ab cd.
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < Exec.size()) {
                current += Exec[++i];
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            finish();
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            inArg = true;
            continue;
        }
        // A lone percent sign at the end of the value has no code after it and is kept as text.
        if (c == QLatin1Char('%') && i + 1 < Exec.size()) {
            const QChar code = Exec[++i];
            if (code == QLatin1Char('%')) {
                current += code;
                inArg = true;
            } else if (QStringLiteral("fFuU").contains(code) && !inArg &&
                       (i + 1 == Exec.size() || Exec[i + 1] == QLatin1Char(' ') ||
                        Exec[i + 1] == QLatin1Char('\t'))) {
                current = QLatin1Char('%') + QString(code);
                inArg = true;
                standaloneCode = true;
            }
            // Any other code (%i %c %k and the deprecated ones) is dropped.
            continue;
        }
        current += c;
        inArg = true;
    }
    // A quote that is never closed makes the whole value malformed.
    if (quoted) return {};
    // The last argument has no blank after it to close it.
    finish();
    if (args.isEmpty()) return {};
    if (!fileGiven) args << FileName;
    return args;
}

QStringList DefaultOpenCommand(const QString& FileName) {
    const QString mime = QMimeDatabase().mimeTypeForFile(FileName).name();
    QByteArray out;
    if (RunTool(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mime}, &out)) {
        // Only the first line is used as the desktop file's name. The output may be empty when no
        // default is set, and then the search is skipped.
        const QString id = QString::fromUtf8(out).trimmed().section(QLatin1Char('\n'), 0, 0);
        const QString path = id.isEmpty()
                                 ? QString()
                                 : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
        if (!path.isEmpty()) {
            // An entry without an Exec line gives an empty string, which expands to an empty list
            // and leads on to xdg-open.
            QStringList command = ExpandDesktopExec(desktopExec(path), FileName);
            if (!command.isEmpty()) {
                // The entry may name a program that is no longer there. Checking here lets
                // xdg-open take over instead of returning a command that can't start.
                const QString program = QStandardPaths::findExecutable(command.first());
                if (!program.isEmpty()) {
                    command.first() = program;
                    return command;
                }
            }
        }
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return {};
    return {opener, FileName};
}

} // namespace quillo
