// SPDX-License-Identifier: GPL-3.0-or-later
// "quillo-cli settings" as a user runs it, on a fresh account of the sandbox.
#include "base/globals.h"
#include "base/option_keys.h"
#include "platform/single_instance.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QLocalServer>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Runs the built quillo-cli as a child process and checks its exit code, its two output streams
// and the settings file it leaves behind. Each run goes through cli, which puts "settings" in
// front of the given arguments. The runs share one settings file in the sandbox, so rows of the
// first test build on each other: a value stored by one is read back by a later one. The second
// test takes the desktop program's local server name itself, so that the child process finds it in
// use.
ProgramRun cli(const QStringList& args) {
    return runBuiltProgram(QStringLiteral("quillo-cli"),
                           QStringList{QStringLiteral("settings")} + args);
}

} // namespace

TEST(SettingsCli, ListsPrintsAndStoresWithChecks) {
    // A fresh account: everything at its default, nothing written by listing.
    QFile::remove(SettingsFileName());
    ProgramRun run = cli({});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), OptionKey::Count + 1); // and FirstLaunch
    EXPECT_EQ(lines[0], QStringLiteral("FirstLaunch=true"));
    EXPECT_TRUE(lines.contains(QStringLiteral("ThumbSize=2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SMTPPassword=(empty)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ExternalEditor=")));
    EXPECT_FALSE(QFile::exists(SettingsFileName()));

    // A foreign key in the file survives a change.
    writeFile(SettingsFileName(),
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Other\\Program]\r\n\"Keep\"=\"me\"\r\n");
    // The rows run in this order against the same file. "ThumbSize 1" stores 1, the lower-case
    // "thumbsize" reads it back, and the later refused "7" must leave it alone, which the dword
    // check after the loop confirms.
    const struct {
        QStringList args;
        int code;
        QString out; // standard output, or the start of standard error when code != 0
    } cases[] = {
        {{"ThumbSize", "1"}, 0, "ThumbSize=1\n"},
        {{"thumbsize"}, 0, "1\n"},
        {{"BestFit", "false"}, 0, "BestFit=false\n"},
        {{"BestFit", "1"}, 0, "BestFit=true\n"},
        {{"SMTPServer", "smtp.example.org"}, 0, "SMTPServer=smtp.example.org\n"},
        {{"SMTPPassword", "hunter2"}, 0, "SMTPPassword=(set)\n"},
        {{"SMTPPassword"}, 0, "(set)\n"},
        {{"ThumbSize", "7"}, 1, "\"7\" is not a valid value for ThumbSize: use 0 to 2."},
        {{"SMTPPort", "abc"}, 1, "\"abc\" is not a valid value for SMTPPort"},
        {{"BestFit", "maybe"}, 1, "\"maybe\" is not a valid value for BestFit"},
        {{"Foo"}, 1, "Option \"Foo\" is not found."},
        {{"Foo", "1"}, 1, "Option \"Foo\" is not found."},
        {{"a", "b", "c"}, 2, "usage: quillo-cli settings"},
    };
    for (const auto& c : cases) {
        run = cli(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        // Successful output is compared whole, down to the newline, while an error need only begin
        // with the expected text, so more may follow it.
        if (c.code == 0)
            EXPECT_EQ(run.out, c.out);
        else
            EXPECT_TRUE(run.err.startsWith(c.out)) << run.err.toStdString();
    }
    const QByteArray file = readFile(SettingsFileName());
    EXPECT_TRUE(file.contains("\"Keep\"=\"me\""));
    EXPECT_TRUE(file.contains("\"ThumbSize\"=dword:00000001"));
    EXPECT_FALSE(file.contains("hunter2"));
    EXPECT_FALSE(file.contains("FirstLaunch")) << "the first-launch mark belongs to the program";
}

TEST(SettingsCli, RefusesToWriteWhileTheDesktopProgramRuns) {
    QLocalServer running;
    // Clears a socket file left by a crashed run, which would make listen() fail.
    QLocalServer::removeServer(SingleInstance::DefaultName(MakerName + ProgramName));
    ASSERT_TRUE(running.listen(SingleInstance::DefaultName(MakerName + ProgramName)));
    ProgramRun run = cli({"ThumbSize", "0"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Quillo is running"))) << run.err.toStdString();
    // A single newline means the refusal is one line, with no usage text after it.
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
    run = cli({"ThumbSize"}); // reading is fine
    EXPECT_EQ(run.code, 0);
}
