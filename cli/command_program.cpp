// SPDX-License-Identifier: GPL-3.0-or-later
// The registry of commands, the program's own "--help" and "--version", and its output lines.
#include "cli/command.h"
#include "version.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quillo::cli {

namespace {

// Keeps the sorted list of commands, hands the first program argument to one of them, and writes
// the output lines. runProgram stores the program name before it prints or runs a command, so
// their messages agree on it. The first write error of standard output is remembered in a static;
// runProgram flushes at the end and turns such an error into a failing status. The function-local
// statics are created on first use, so commands can register from static initialisers in any file
// order.
QString& programNameSlot() {
    static QString name = QStringLiteral("quillo-cli");
    return name;
}

std::vector<const CliCommand*>& registry() {
    static std::vector<const CliCommand*> commands;
    return commands;
}

// The first failed write of standard output, as the system said it; empty while all went well.
QString& outputFailure() {
    static QString failure;
    return failure;
}

void noteOutputFailure(int error) {
    if (outputFailure().isEmpty()) outputFailure() = QString::fromLocal8Bit(std::strerror(error));
}

// help2man makes the manual page from this text: keep the usage line, the "Commands:" heading
// and each command as an indented usage line over its further indented summary.
void printHelp(const QString& program) {
    out(QStringLiteral("usage: %1 COMMAND [ARGUMENTS]\n").arg(program));
    out(QStringLiteral("Commands:"));
    for (const CliCommand* c : CliRegistry::all())
        out(QStringLiteral("  %1\n      %2").arg(c->usage(), c->summary));
    out(QStringLiteral("\n  --help       this text (COMMAND --help: the command's own)\n"
                       "  --version    the program's version"));
}

} // namespace

void guardStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Standard output is opened read-only, so writing to it fails and is reported as lost
        // output. Messages to standard error vanish quietly, and reading standard input gives end
        // of file.
        const int standIn = open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (standIn != -1 && standIn != fd) {
            dup2(standIn, fd);
            close(standIn);
        }
    }
}

void quietDebugLogging() {
    QLoggingCategory::setFilterRules(QStringLiteral("quillo.*.debug=false"));
}

const QString& programName() {
    return programNameSlot();
}

// Stores the address, so the command must live as long as the registry is used. Sorting at each
// registration makes the order independent of how commands arrive, except where order and name are
// both equal.
void CliRegistry::add(const CliCommand& command) {
    auto& commands = registry();
    commands.push_back(&command);
    std::stable_sort(
        commands.begin(), commands.end(), [](const CliCommand* a, const CliCommand* b) {
            return a->order != b->order ? a->order < b->order : qstrcmp(a->name, b->name) < 0;
        });
}

const std::vector<const CliCommand*>& CliRegistry::all() {
    return registry();
}

const CliCommand* CliRegistry::find(const QString& name) {
    for (const CliCommand* c : registry())
        if (name == QLatin1String(c->name)) return c;
    return nullptr;
}

void out(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    // A write error may show up here or, for text still in the buffer, at the flush in runProgram.
    if (std::fputs(bytes.constData(), stdout) < 0 || std::fputc('\n', stdout) == EOF)
        noteOutputFailure(errno);
}

void err(const QString& line) {
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void CliFailures::add(const QString& message) {
    if (FCount++ == 0) FFirst = message;
}

// Gives the command's exit status. With 2 failures out of 5 and done "read", the line is "2 of 5
// pictures could not be read: " and the first message.
int CliFailures::report(qsizetype total, const QString& done) const {
    if (FCount == 0) return 0;
    if (total <= 1)
        err(FFirst);
    else
        err(QStringLiteral("%1 of %2 pictures could not be %3: %4")
                .arg(FCount)
                .arg(total)
                .arg(done, FFirst));
    return 1;
}

QString oneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        // Doubling the backslash keeps the result unambiguous: a real line break becomes \n, a
        // typed backslash and n become \\n.
        if (c == QLatin1Char('\\'))
            line += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            line += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            line += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            line += QLatin1String("\\t");
        else if (c.unicode() < 0x100 && c.category() == QChar::Other_Control)
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (c.category() == QChar::Separator_Line ||
                 c.category() == QChar::Separator_Paragraph)
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

int runProgram(const QString& program, const QStringList& args) {
    programNameSlot() = program;
    int status = 0;
    if (args.isEmpty()) {
        err(QStringLiteral("usage: %1 COMMAND [ARGUMENTS] (see %1 --help)").arg(program));
        status = 2;
    } else if (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        printHelp(program);
    } else if (args.first() == QLatin1String("--version")) {
        out(QStringLiteral(QUILLO_VERSION));
    } else if (const CliCommand* command = CliRegistry::find(args.first())) {
        status = runCommand(*command, args.mid(1));
    } else {
        err(QCoreApplication::translate("Cli", "%1: unknown command \"%2\" (see --help)")
                .arg(program, args.first()));
        status = 2;
    }
    // Buffered text can fail as late as this, on a full disk for example; ferror also catches
    // writes that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) noteOutputFailure(errno);
    // A command that already failed keeps its own status.
    if (!outputFailure().isEmpty() && status == 0) {
        err(QCoreApplication::translate("Cli", "%1: the output could not be written: %2")
                .arg(program, outputFailure()));
        status = 1;
    }
    return status;
}

} // namespace quillo::cli
