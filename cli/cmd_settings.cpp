// SPDX-License-Identifier: GPL-3.0-or-later
// "settings": lists, prints or changes the stored settings, as the settings dialog does.
#include "base/exception.h"
#include "base/globals.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "cli/command.h"
#include "platform/password.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSet>
#include <QTextStream>
#include <cstdio>
#include <string_view>

namespace quillo::cli {

namespace {

// Works on the global Options between InitGlobals and DoneGlobals, and the number of arguments
// picks the action: none lists, one prints, two store. Output passes through shown(), which hides
// the password, and input through store(), which checks the text by the setting's kind before it
// changes the value in memory. SaveOption then writes that one setting, and the scope guard
// discards everything else on each way out, exceptions included.
int runSettings(const CliArguments& args);

// With positionalAfterFirst a VALUE such as "-1" or the password's "-" is taken as a value and not
// as an option.
const CliCommand Settings{
    .name = "settings",
    .arguments = "[KEY [VALUE]]",
    .summary = "list every setting, print one, or store VALUE under KEY (for SMTPPassword, VALUE - "
               "reads the password from standard input)",
    .run = runSettings,
    .order = 80,
    .positionalAfterFirst = true};
const CliRegistrar registrar(Settings);

const QString kPassword = OptionKey::SMTPPassword;

// Integer settings that hold Booleans; they read and print as true and false.
const QSet<QString> kBooleans = [] {
    // FirstLaunch is entered by hand; the other names come from the settings table below.
    QSet<QString> names{OptionKey::FirstLaunch};
#define QUILLO_BOOLEAN_KEY(Type, Name, Default)                                                    \
    if constexpr (std::string_view(#Type) == "Boolean") names.insert(OptionKey::Name);
    // Expands to one test per setting that compares the spelled type with "Boolean", so a Boolean
    // added to the table is picked up here without further work. The names must all exist in
    // OptionKey, since the branch is compiled even where the test is false.
    QUILLO_OPTIONS(QUILLO_BOOLEAN_KEY)
#undef QUILLO_BOOLEAN_KEY
    return names;
}();

// Both ends belong to the range.
struct Range {
    qint32 low;
    qint32 high;
};
// Integer settings whose values have a meaning only within a range.
const QHash<QString, Range> kRanges{
    {OptionKey::ThumbSize, {0, 2}},
    {OptionKey::SMTPPort, {1, 65535}},
    {OptionKey::MainWindowState, {0, 2}},
    {OptionKey::ImageViewerWindowState, {0, 2}},
};

// The order of the tests matters: the password comes first so that its stored text is never
// printed, and Booleans come before the plain integers because they would otherwise read as
// numbers.
QString shown(const TOption& option) {
    if (option.Name() == kPassword)
        return option.AsString().isEmpty() ? QStringLiteral("(empty)") : QStringLiteral("(set)");
    if (option.OptionType() == TOptionType::otString) return option.AsString();
    if (kBooleans.contains(option.Name()))
        return option.AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::number(option.AsInteger());
}

// The desktop program writes every setting when it ends, which would undo a change made now.
bool desktopProgramRuns() {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::DefaultName(MakerName + ProgramName));
    // No connection within one second counts as "not running".
    if (!socket.waitForConnected(1000)) return false;
    socket.disconnectFromServer(); // no request: the running program does nothing
    return true;
}

// Changes the value in memory alone; the caller saves it. Invalid text throws before the option is
// touched.
void store(TOption& option, const QString& value) {
    const QString name = option.Name();
    if (name == kPassword) {
        QString password = value;
        // A single line is read, without its line break, so the password need not appear on the
        // command line.
        if (value == QLatin1String("-")) {
            QTextStream in(stdin);
            password = in.readLine();
        }
        // What is stored is the result of ProtectPassword, not the text that was typed.
        option.SetAsString(ProtectPassword(password, SettingsFolder()));
        return;
    }
    if (option.OptionType() == TOptionType::otString) {
        // Strings are taken as given, surrounding blanks included, unlike the Booleans and numbers
        // below.
        option.SetAsString(value);
        return;
    }
    if (kBooleans.contains(name)) {
        // Blanks and case do not matter: " Yes " becomes "yes" and stores true.
        const QString v = value.trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes"))
            option.SetAsBoolean(true);
        else if (v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("no"))
            option.SetAsBoolean(false);
        else
            throw Exception(QCoreApplication::translate(
                                "Cli", "\"%1\" is not a valid value for %2: use true or false.")
                                .arg(value, name));
        return;
    }
    bool ok = false;
    // toInt() also refuses fractions and numbers beyond 32 bits, so "1.5" and "3000000000" both
    // end in the message below.
    const qint32 number = value.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QCoreApplication::translate(
                            "Cli", "\"%1\" is not a valid value for %2: a whole number is "
                                   "expected.")
                            .arg(value, name));
    // A setting without an entry in kRanges accepts any 32-bit number; for SMTPPort, 65535 passes
    // and 70000 is refused.
    if (const auto range = kRanges.constFind(name);
        range != kRanges.constEnd() && (number < range->low || number > range->high))
        throw Exception(
            QCoreApplication::translate("Cli", "\"%1\" is not a valid value for %2: use %3 to %4.")
                .arg(value, name)
                .arg(range->low)
                .arg(range->high));
    option.SetAsInteger(number);
}

int runSettings(const CliArguments& args) {
    InitGlobals();
    // Nothing but the one changed value reaches the settings file: in particular not the
    // first-launch mark, which belongs to the desktop program's first normal end.
    const auto done = qScopeGuard([] {
        Options->Discard();
        DoneGlobals();
    });
    if (args.count() == 0) {
        for (int i = 0; i < Options->Count(); ++i) {
            const TOption& option = Options->Item(i);
            out(QStringLiteral("%1=%2").arg(option.Name(), shown(option)));
        }
        return 0;
    }
    TOption& option = Options->Option(args.at(0)); // an unknown name throws its message
    if (args.count() == 1) {
        out(shown(option));
        return 0;
    }
    // Asked only on the way to a change, so listing and printing work while the desktop program is
    // open.
    if (desktopProgramRuns())
        throw Exception(QCoreApplication::translate(
                            "Cli", "%1 is running; it stores all settings when it ends and "
                                   "would undo this change. Change the setting in its "
                                   "Settings window, or close it first.")
                            .arg(ProgramName));
    // Store first, then save: when store() throws, SaveOption is not reached and the settings file
    // keeps its old value.
    store(option, args.at(1));
    Options->SaveOption(option.Name());
    // Echoes the value as it is now held, so "yes" is confirmed as "true" and a password just as
    // "(set)" or "(empty)".
    out(QStringLiteral("%1=%2").arg(option.Name(), shown(option)));
    return 0;
}

} // namespace

} // namespace quillo::cli
