// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a command of quillo-cli (or of the benchmark program) is declared: one CliCommand holds
// its name, its positional arguments as they read in the usage ("TITLE FILE|DIR...": words in
// [] are optional, a word ending in "..." repeats), its summary and its options, each made by
// CliOption::flag(name, help) or CliOption::value(name, VALUE, help) with .required(),
// .range(low, high), .oneOf({...}), .matching(regex), .existingFolder(), .group(name) (options
// of one group exclude each other) or .alone() (the command's other form: "burn --list").
// Register it with a static CliRegistrar; the parser gives "COMMAND --help", the usage line and
// every usage error (one line, status 2) from this one declaration; run() sees checked values.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quillo::cli {

class CliArguments;

class CliOption {
public:
    // A check of one value: empty when the value is fine, else why it is not ("not within 1-9").
    using Check = std::function<QString(const QString& value)>;

    static CliOption flag(QString name, QString help);
    static CliOption value(QString name, QString valueName, QString help);

    CliOption required() const;
    CliOption alone() const;
    CliOption group(QString name) const;
    CliOption range(int low, int high) const;
    CliOption oneOf(QStringList values) const;
    // Pattern: the whole value must match; what: how the value should read ("WxH").
    CliOption matching(const QString& pattern, const QString& what) const;
    CliOption existingFolder() const;
    CliOption checkedBy(Check check) const;

    QString Name;      // "box" for --box
    QString ValueName; // "N"; empty for a flag
    QString Help;
    QString Group; // options of one non-empty group exclude each other
    bool Required = false;
    bool Alone = false;
    std::vector<Check> Checks;
};

struct CliCommand {
    const char* name = "";
    QString arguments = {}; // the positional arguments as the usage shows them
    QString summary = {};   // the paragraph of --help
    std::vector<CliOption> options = {};
    int (*run)(const CliArguments& args) = nullptr;
    int order = 100;           // position in --help; lower first, then by name
    bool optionsFirst = false; // the usage shows the options before the arguments
    // Everything after the first positional argument is positional too ("settings KEY -1").
    bool positionalAfterFirst = false;

    QString usage() const; // "thumbs DIR [--box N] ..." without the program's name
};

// A usage error found by a command itself (a missing input folder): the dispatcher prints the
// command's usage line with Reason and exits with status 2.
class CliUsageError : public std::runtime_error {
public:
    explicit CliUsageError(const QString& reason);
    QString Reason;
};

// What the parser found, every value already checked against its option's declaration.
class CliArguments {
public:
    CliArguments(const CliCommand& command, QStringList positional,
                 std::vector<std::pair<QString, QString>> given);

    const CliCommand& command() const { return *FCommand; }
    const QStringList& positional() const { return FPositional; }
    QString at(int index) const { return FPositional.value(index); }
    qsizetype count() const { return FPositional.size(); }
    bool isSet(const QString& name) const;
    // The last value given for a value option, or nothing.
    std::optional<QString> value(const QString& name) const;
    QString valueOr(const QString& name, const QString& fallback) const;
    int integer(const QString& name, int fallback) const;
    // Every value given for the option, in command line order.
    QStringList values(const QString& name) const;
    // Throws CliUsageError.
    [[noreturn]] void usageError(const QString& reason) const;

private:
    const CliCommand* FCommand;
    QStringList FPositional;
    std::vector<std::pair<QString, QString>> FGiven; // (option name, value or empty) in order
};

class CliRegistry {
public:
    static void add(const CliCommand& command);
    static const std::vector<const CliCommand*>& all(); // sorted by order, then name
    static const CliCommand* find(const QString& name);
};

struct CliRegistrar {
    explicit CliRegistrar(const CliCommand& command) { CliRegistry::add(command); }
};

// Args (everything after the command's name) checked against the command's declaration, for a
// command that runs another one as a step of its own; throws CliUsageError.
CliArguments parseArguments(const CliCommand& command, const QStringList& args);

// Parses Args (everything after the command's name) against the command's declaration and runs
// it: the status of run(), 2 with one line on a usage error, 1 with one line when an exception
// escapes, 0 after "--help".
int runCommand(const CliCommand& command, const QStringList& args);

// Call first in main(): a standard stream the caller closed ("quillo-cli albums >&-") gets a
// stand-in, so no file the program opens later takes its number and receives its output; the
// stand-in of standard output refuses writes, so the lost output still makes the status 1.
void guardStandardStreams();
// Call after the application object: the core's debug lines stay off unless QT_LOGGING_RULES
// asks for them, so a script sees the program's own lines only.
void quietDebugLogging();

// The program's name as the usage lines show it ("quillo-cli"); runProgram sets it.
const QString& programName();

// The whole program: "--help", "--version", or a registered command. Program is the name the
// usage lines show.
int runProgram(const QString& program, const QStringList& args);

// Lines on standard output / standard error (UTF-8). A failed write of standard output is kept
// and makes runProgram's status 1.
void out(const QString& line);
void err(const QString& line);
// The files of a job that were not done, for the job's one line on standard error: how many
// and the first one's message.
class CliFailures {
public:
    void add(const QString& message);
    int count() const { return FCount; }
    // Nothing when every file was done (status 0); else the one line "N of TOTAL pictures could
    // not be DONE: FIRST" (FIRST alone when the job had one file) and status 1.
    int report(qsizetype total, const QString& done) const;

private:
    int FCount = 0;
    QString FFirst;
};

// Text as one line: a backslash, line breaks, tabs and other control characters become escapes
// ("\\", "\n", "\r", "\t", "\x1b", "\u2028"), so one value never spans lines.
QString oneLine(const QString& text);

} // namespace quillo::cli
