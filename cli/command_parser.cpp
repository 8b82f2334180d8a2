// SPDX-License-Identifier: GPL-3.0-or-later
// The parser behind every command declaration: QCommandLineParser reads the options, the
// declaration's rules (argument counts, required and exclusive options, value checks) follow.
#include "base/exception.h"
#include "cli/command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace quillo::cli {

// Turns a command's declared options and argument synopsis into checked arguments, help text and
// an exit status. Declarations are built by chaining CliOption calls, each returning a changed
// copy. parseInto feeds them to QCommandLineParser, then checkedArguments applies the rules and
// throws CliUsageError at the first one broken. runCommand goes on to run the command and turns
// exceptions into a status, while parseArguments leaves them to its caller. Usage line and
// argument bounds come from the same synopsis, so editing that text also changes what is accepted.
CliOption CliOption::flag(QString name, QString help) {
    CliOption option;
    option.Name = std::move(name);
    option.Help = std::move(help);
    return option;
}

// A non-empty valueName is what makes the option take a value; with an empty one the result
// behaves as a flag.
CliOption CliOption::value(QString name, QString valueName, QString help) {
    CliOption option = flag(std::move(name), std::move(help));
    option.ValueName = std::move(valueName);
    return option;
}

CliOption CliOption::required() const {
    CliOption option = *this;
    option.Required = true;
    return option;
}

CliOption CliOption::alone() const {
    CliOption option = *this;
    option.Alone = true;
    return option;
}

CliOption CliOption::group(QString name) const {
    CliOption option = *this;
    option.Group = std::move(name);
    return option;
}

// Checks add up and run in the order they were chained. A check returns an empty string to accept
// the value, otherwise the words for what was expected.
CliOption CliOption::checkedBy(Check check) const {
    CliOption option = *this;
    option.Checks.push_back(std::move(check));
    return option;
}

CliOption CliOption::range(int low, int high) const {
    return checkedBy([low, high](const QString& value) {
        bool ok = false;
        // toInt clears ok for text that is no number and for a number too large for int, so both
        // are refused like one out of bounds. With range(1, 10), "10" passes while "11" and "ten"
        // give "a whole number from 1 to 10".
        const int number = value.toInt(&ok);
        return ok && number >= low && number <= high
                   ? QString()
                   : QStringLiteral("a whole number from %1 to %2").arg(low).arg(high);
    });
}

CliOption CliOption::oneOf(QStringList values) const {
    return checkedBy([values = std::move(values)](const QString& value) {
        return values.contains(value)
                   ? QString()
                   : QStringLiteral("one of ") + values.join(QLatin1String(", "));
    });
}

CliOption CliOption::matching(const QString& pattern, const QString& what) const {
    // Anchoring makes the pattern cover the whole value: with "[0-9]+", "12" passes but "12a" does
    // not, though a part of it matches.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return checkedBy([expression, what](const QString& value) {
        return expression.match(value).hasMatch() ? QString() : what;
    });
}

CliOption CliOption::existingFolder() const {
    return checkedBy([](const QString& value) {
        return QFileInfo(value).isDir() ? QString() : QStringLiteral("an existing folder");
    });
}

CliUsageError::CliUsageError(const QString& reason)
    : std::runtime_error(reason.toStdString()), Reason(reason) {}

// Keeps the address of the command, not a copy, so the declaration must outlive these arguments.
CliArguments::CliArguments(const CliCommand& command, QStringList positional,
                           std::vector<std::pair<QString, QString>> given)
    : FCommand(&command), FPositional(std::move(positional)), FGiven(std::move(given)) {}

bool CliArguments::isSet(const QString& name) const {
    return std::any_of(FGiven.begin(), FGiven.end(),
                       [&](const auto& given) { return given.first == name; });
}

// Of an option given several times the last value wins: "--size 1 --size 2" gives "2". A flag that
// was given yields an empty string, not nullopt.
std::optional<QString> CliArguments::value(const QString& name) const {
    const QStringList all = values(name);
    if (all.isEmpty()) return std::nullopt;
    return all.last();
}

QString CliArguments::valueOr(const QString& name, const QString& fallback) const {
    return value(name).value_or(fallback);
}

// toInt gives 0 for text that is not a number, and the fallback covers just an absent option, so a
// declaration needs range() to have bad numbers refused beforehand.
int CliArguments::integer(const QString& name, int fallback) const {
    const std::optional<QString> text = value(name);
    return text ? text->toInt() : fallback;
}

QStringList CliArguments::values(const QString& name) const {
    QStringList all;
    for (const auto& [option, value] : FGiven)
        if (option == name) all << value;
    return all;
}

// Does not return; checkedArguments relies on the throw to stop at the first broken rule. A
// command may call it from run as well, since runCommand catches CliUsageError around both.
void CliArguments::usageError(const QString& reason) const {
    throw CliUsageError(reason);
}

namespace {

QString dashed(const QString& name) {
    return QStringLiteral("--") + name;
}

QString optionText(const CliOption& option) {
    return option.ValueName.isEmpty() ? dashed(option.Name)
                                      : dashed(option.Name) + QLatin1Char(' ') + option.ValueName;
}

// The words of the argument synopsis and how many of them must be given; max -1: no limit.
struct ArgumentBounds {
    QStringList words;
    int min = 0;
    int max = 0;
};

// Counts the words of a synopsis by bracket depth. For "FILE [DIR]", FILE stands at depth 0 and
// raises min and max to 1; DIR stands at depth 1 and raises max alone, to 2. "FILE [MORE...]"
// gives min 1 and max -1.
ArgumentBounds argumentBounds(const QString& synopsis) {
    ArgumentBounds bounds;
    int depth = 0;
    for (const QString& token : synopsis.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString word = token;
        while (word.startsWith(QLatin1Char('['))) {
            ++depth;
            word.remove(0, 1);
        }
        const qsizetype closing = word.count(QLatin1Char(']'));
        word.remove(QLatin1Char(']'));
        if (!word.isEmpty()) {
            bounds.words << word;
            if (depth == 0) ++bounds.min;
            if (bounds.max >= 0)
                bounds.max = word.endsWith(QLatin1String("...")) ? -1 : bounds.max + 1;
        }
        // Closing brackets count after the word they are attached to, otherwise "[DIR]" would be
        // back at depth 0 and become required.
        depth -= int(closing);
    }
    return bounds;
}

// The options of the command's main form as the usage shows them, a group as one choice.
QString optionsUsage(const CliCommand& command) {
    QStringList parts;
    QStringList shownGroups;
    for (const CliOption& option : command.options) {
        if (option.Alone) continue;
        if (option.Group.isEmpty()) {
            parts << (option.Required ? optionText(option)
                                      : QLatin1Char('[') + optionText(option) + QLatin1Char(']'));
            continue;
        }
        if (shownGroups.contains(option.Group)) continue;
        shownGroups << option.Group;
        QStringList choices;
        bool required = false;
        for (const CliOption& member : command.options)
            if (member.Group == option.Group) {
                choices << optionText(member);
                // One required member makes the whole group required, as checkedArguments treats
                // it: "(--a | --b)" rather than "[--a | --b]".
                required = required || member.Required;
            }
        const QString joined = choices.join(QLatin1String(" | "));
        parts << (required ? QLatin1Char('(') + joined + QLatin1Char(')')
                           : QLatin1Char('[') + joined + QLatin1Char(']'));
    }
    return parts.join(QLatin1Char(' '));
}

// Checks the parsed command line against the declaration; throws CliUsageError.
CliArguments checkedArguments(const CliCommand& command, const QCommandLineParser& parser) {
    std::vector<std::pair<QString, QString>> given;
    QHash<QString, int> nextValue; // option name -> index of its next value in values()
    // optionNames() repeats a name for each time it was given, in command-line order, while
    // values() lists the values of one option. The running index pairs them: for "--tag a --all
    // --tag b" the second "tag" takes the value at index 1, "b".
    for (const QString& name : parser.optionNames()) {
        const auto option = std::find_if(command.options.begin(), command.options.end(),
                                         [&](const CliOption& o) { return o.Name == name; });
        QString value;
        if (option != command.options.end() && !option->ValueName.isEmpty())
            value = parser.values(name).value(nextValue[name]++);
        given.emplace_back(name, value);
    }
    const CliArguments arguments(command, parser.positionalArguments(), given);

    const auto alone =
        std::find_if(command.options.begin(), command.options.end(),
                     [&](const CliOption& o) { return o.Alone && arguments.isSet(o.Name); });
    if (alone != command.options.end()) {
        if (given.size() > 1 || arguments.count() > 0)
            arguments.usageError(dashed(alone->Name) + QStringLiteral(" is given alone"));
        // Returning here skips the argument bounds and required options, which belong to the
        // command's main form.
        return arguments;
    }

    const ArgumentBounds bounds = argumentBounds(command.arguments);
    // The count of arguments given is also the index of the first missing word: with "FILE DIR"
    // and one argument, index 1 names DIR.
    if (arguments.count() < bounds.min)
        arguments.usageError(QStringLiteral("missing ") +
                             bounds.words.value(int(arguments.count())));
    if (bounds.max >= 0 && arguments.count() > bounds.max)
        arguments.usageError(QCoreApplication::translate("Cli", "unexpected argument \"%1\"")
                                 .arg(arguments.at(bounds.max)));

    QHash<QString, QStringList> groups; // group -> the options of it given
    for (const CliOption& option : command.options) {
        if (option.Alone) continue;
        const bool set = arguments.isSet(option.Name);
        if (!option.Group.isEmpty()) {
            // Adds the name once per occurrence, so the size of the list counts uses of the group,
            // and a repeated option also exceeds one.
            for (int i = 0; i < int(std::count_if(
                                    given.begin(), given.end(),
                                    [&](const auto& g) { return g.first == option.Name; }));
                 ++i)
                groups[option.Group] << dashed(option.Name);
            continue;
        }
        if (option.Required && !set)
            arguments.usageError(QStringLiteral("missing ") + optionText(option));
    }
    for (const CliOption& option : command.options) {
        if (option.Group.isEmpty() || option.Alone) continue;
        const QStringList chosen = groups.value(option.Group);
        if (chosen.size() > 1)
            arguments.usageError(chosen.join(QLatin1String(" and ")) +
                                 QStringLiteral(" exclude each other"));
        if (chosen.isEmpty() && option.Required) {
            QStringList choices;
            for (const CliOption& member : command.options)
                if (member.Group == option.Group) choices << dashed(member.Name);
            arguments.usageError(QStringLiteral("one of ") + choices.join(QLatin1String(", ")) +
                                 QStringLiteral(" is needed"));
        }
    }
    for (const CliOption& option : command.options)
        for (const QString& value : arguments.values(option.Name))
            for (const CliOption::Check& check : option.Checks)
                if (const QString expected = check(value); !expected.isEmpty())
                    arguments.usageError(QStringLiteral("%1 \"%2\": %3 is expected")
                                             .arg(dashed(option.Name), value, expected));
    return arguments;
}

QString commandHelp(const QString& program, const CliCommand& command) {
    QStringList lines{QStringLiteral("usage: %1 %2").arg(program, command.usage()),
                      command.summary};
    // Options in a column as wide as the widest, within a limit; a longer one has its help on
    // the next line.
    constexpr qsizetype kWidest = 24;
    // Texts over the limit do not widen the column: with 9, 14 and 30 characters, width is 14 and
    // the last option gets a line of its own.
    qsizetype width = 0;
    for (const CliOption& option : command.options)
        if (const qsizetype size = optionText(option).size(); size <= kWidest)
            width = std::max(width, size);
    if (!command.options.empty()) lines << QString();
    for (const CliOption& option : command.options) {
        const QString text = optionText(option);
        if (text.size() <= kWidest) {
            lines << QStringLiteral("  %1  %2").arg(text, -int(width)).arg(option.Help);
            continue;
        }
        lines << QStringLiteral("  ") + text;
        // The 4 is the indent of two spaces plus the gap of two, so this help starts under the
        // others.
        lines << QString(width + 4, QLatin1Char(' ')) + option.Help;
    }
    return lines.join(QLatin1Char('\n'));
}

// Passing the three texts to one arg() call keeps a "%1" typed by the user from being replaced in
// turn. Status 2 marks wrong usage, against 1 for a command that failed.
int printUsageError(const CliCommand& command, const QString& reason) {
    err(QStringLiteral("usage: %1 %2 (%3)").arg(programName(), command.usage(), reason));
    return 2;
}

} // namespace

QString CliCommand::usage() const {
    QStringList parts{QLatin1String(name)};
    const QString shown = optionsUsage(*this);
    for (const QString& part :
         optionsFirst ? QStringList{shown, arguments} : QStringList{arguments, shown})
        if (!part.isEmpty()) parts << part;
    QString text = parts.join(QLatin1Char(' '));
    for (const CliOption& option : options)
        if (option.Alone)
            text += QStringLiteral(" | %1 %2").arg(QLatin1String(name), optionText(option));
    return text;
}

namespace {

// Reads Args into Parser as Command declares them; false when they could not be read (Error
// says why) or help was asked (Help).
bool parseInto(QCommandLineParser& parser, const CliCommand& command, const QStringList& args,
               bool& help, QString& error) {
    // After the first positional argument, words that begin with a dash are then positional too,
    // instead of being read as this command's options.
    if (command.positionalAfterFirst)
        parser.setOptionsAfterPositionalArgumentsMode(
            QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(helpOption);
    for (const CliOption& option : command.options)
        parser.addOption(QCommandLineOption(option.Name, option.Help, option.ValueName));
    // parse() skips the first entry as the program's name, which args does not hold; without it
    // the first real argument would be lost. Unlike process(), it reports errors by its result and
    // does not exit.
    const bool parsed = parser.parse(QStringList{programName()} + args);
    // Asked even when parsing failed, so "--help" beside an unknown option still shows the help.
    help = parser.isSet(helpOption);
    if (parsed || help) return parsed && !help;
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        error = QCoreApplication::translate("Cli", "unknown option \"%1%2\"")
                    .arg(unknown.first().size() > 1 ? QStringLiteral("--") : QStringLiteral("-"),
                         unknown.first());
        return false;
    }
    error = parser.errorText();
    if (error.endsWith(QLatin1Char('.'))) error.chop(1);
    if (!error.isEmpty()) error[0] = error[0].toLower();
    return false;
}

} // namespace

CliArguments parseArguments(const CliCommand& command, const QStringList& args) {
    QCommandLineParser parser;
    bool help = false;
    QString error;
    // This path prints no help, so a help request becomes a usage error; parseInto leaves error
    // empty in that case.
    if (!parseInto(parser, command, args, help, error))
        throw CliUsageError(help ? QStringLiteral("--help is not a value here") : error);
    return checkedArguments(command, parser);
}

int runCommand(const CliCommand& command, const QStringList& args) {
    QCommandLineParser parser;
    bool help = false;
    QString error;
    const bool parsed = parseInto(parser, command, args, help, error);
    // Help comes before checkedArguments, so it works without the required arguments.
    if (help) {
        out(commandHelp(programName(), command));
        return 0;
    }
    // CliUsageError is a std::runtime_error, so its handler has to come before the one for
    // std::exception, or wrong usage would end with status 1.
    try {
        if (!parsed) throw CliUsageError(error);
        return command.run(checkedArguments(command, parser));
    } catch (const CliUsageError& e) {
        return printUsageError(command, e.Reason);
    } catch (const Exception& e) {
        if (!e.isSilent()) err(e.message());
        return 1;
    } catch (const std::exception& e) {
        err(QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace quillo::cli
