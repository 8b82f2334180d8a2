// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/command_line.h"
#include "base/globals.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quillo;

// Checks how start arguments become a TCommandLine, how a version turns into a settings key, and
// which paths InitPaths() sets up. The parser is fed plain lists and its result compared field by
// field, while the picture test needs real files because names that do not exist are dropped. Two
// tests touch state of the whole process: one changes the current folder, the other expects
// globals that InitPaths() has not yet filled, so nothing may call it earlier in the same run.
TEST(Startup, ParseArguments) {
    const struct {
        QStringList args;
        bool close;
        bool silent;
        const char* import;
    } cases[] = {
        {{}, false, false, ""},
        {{"/S"}, false, true, ""},
        {{"/s", "/u"}, false, false, ""}, // both compared with case
        {{"/I:C:\\a.alb"}, false, false, "C:\\a.alb"},
        {{"/i:/home/me/My Album.alb"}, false, false, "/home/me/My Album.alb"},
        {{"/S", "/I:/a.alb"}, false, true, "/a.alb"},
        {{"/I:/a.alb", "other", "/I:/b.alb"}, false, false, "/b.alb"},
        {{"/I:"}, false, false, ""},
        {{"/S", "/U", "/I:/a.alb"}, true, true, ""}, // nothing after /U is read
        {{"/SU", "-S", "/Ix"}, false, false, ""},
    };
    for (const auto& c : cases) {
        const TCommandLine line = ParseArguments(c.args);
        const QString label = c.args.join(QLatin1Char(' '));
        EXPECT_EQ(line.CloseRunning, c.close) << label.toStdString();
        EXPECT_EQ(line.Silent, c.silent) << label.toStdString();
        EXPECT_EQ(line.ImportFileName, QString::fromUtf8(c.import)) << label.toStdString();
    }
}

TEST(Startup, PicturesNamedOnTheCommandLine) {
    const QString dir = quillo::test::makeTempDir();
    const QString a = quillo::test::writeFile(dir + "/a b.jpg", "x");
    const QString b = quillo::test::writeFile(dir + "/c.png", "x");
    // "c.png" and "Trip.ALB" are passed without a folder and are resolved against this one.
    QDir::setCurrent(dir);
    // Of the plain arguments, the missing file and the folder are dropped, which leaves a and
    // c.png. The file after /I: goes to ImportFileName and adds no second entry to Pictures.
    const TCommandLine line = ParseArguments({"/S", a, "missing.jpg", "c.png", dir, "/I:" + b});
    EXPECT_EQ(line.Pictures, (QStringList{a, b})); // existing files only, made absolute
    EXPECT_TRUE(line.Silent);
    EXPECT_EQ(line.ImportFileName, b);

    // An archive opened from the file manager comes as a plain file argument: it is imported.
    const QString archive = quillo::test::writeFile(dir + "/Trip.ALB", "x");
    const TCommandLine opened = ParseArguments({a, "Trip.ALB"});
    EXPECT_EQ(opened.ImportFileName, archive);
    EXPECT_EQ(opened.Pictures, QStringList{a});
}

TEST(Startup, VersionKeyAndPaths) {
    EXPECT_EQ(VersionKeyOf(QStringLiteral("2.3.0.1")), QStringLiteral("2.3"));
    EXPECT_EQ(VersionKeyOf(QStringLiteral("1.1.3.93")), QStringLiteral("1.1"));
    // The key is the first two parts of a longer version; a bare "1.1" is too short and gives an
    // empty string.
    EXPECT_EQ(VersionKeyOf(QStringLiteral("1.1")), QString());
    EXPECT_EQ(VersionKeyOf(QString()), QString());

    // The value before InitPaths(); the next check shows that the call replaces it.
    EXPECT_EQ(ProgramVersion, QStringLiteral("1.0"));
    InitPaths();
    EXPECT_EQ(ProgramVersion, QStringLiteral("1.1.3.93"));
    EXPECT_EQ(RegistryBase, QStringLiteral("\\Software\\Tansywheel\\Quillo\\1.1"));
    EXPECT_TRUE(AppFolder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(SettingsFileName(), qEnvironmentVariable("XDG_CONFIG_HOME") +
                                      QStringLiteral("/Tansywheel/Quillo/user.reg"));
}
