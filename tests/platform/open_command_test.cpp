// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/open_command.h"

#include "platform/run_tool.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quillo;
using quillo::test::makeTempDir;
using quillo::test::writeFile;

TEST(OpenCommand, ExpandDesktopExec) {
    const QString f = QStringLiteral("/home/me/My Pictures/a b.jpg");
    const struct {
        const char* exec;
        QStringList args;
    } cases[] = {
        {"viewer %f", {"viewer", f}},
        {"viewer %U", {"viewer", f}},
        {"viewer", {"viewer", f}}, // no field code: the file is appended
        {"viewer --new %i %c %k %F", {"viewer", "--new", f}},
        {"\"/opt/My Editor/bin/edit\" -x %u", {"/opt/My Editor/bin/edit", "-x", f}},
        {"sh -c \"echo \\\"$1\\\"\" %f", {"sh", "-c", "echo \"$1\"", f}},
        {"tool 100%% %f", {"tool", "100%", f}},
        {"tool \"%f\"", {"tool", "%f", f}}, // a code inside quotes stays text
        {"  tool   %f  ", {"tool", f}},
        {"tool %f %f", {"tool", f}}, // the file is passed once
        {"tool \"unterminated %f", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        QStringList expected;
        for (const QString& a : c.args)
            expected << a;
        EXPECT_EQ(ExpandDesktopExec(QString::fromUtf8(c.exec), f).join(QLatin1Char('|')),
                  expected.join(QLatin1Char('|')))
            << c.exec;
    }
}

// The desktop's default program for a type is started directly from its desktop entry, with
// the file as one argument.
TEST(OpenCommand, DefaultApplicationOfTheType) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        GTEST_SKIP() << "xdg-mime is not installed";
    const QString dir = makeTempDir(QStringLiteral("open"));
    // xdg-mime itself passes over entries whose program path holds a blank, and reads the first
    // Exec line of the file whatever its group.
    const QString script = writeFile(dir + QStringLiteral("/viewer.sh"), "#!/bin/sh\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
    const QString apps = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/");
    writeFile(apps + QStringLiteral("quillo-test-viewer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Test viewer\nExec=" + script.toUtf8() +
                  " --view %f\nMimeType=image/png;\nActions=Other;\n\n"
                  "[Desktop Action Other]\nExec=wrong %f\n");
    ASSERT_TRUE(RunTool(QStringLiteral("xdg-mime"),
                        {QStringLiteral("default"), QStringLiteral("quillo-test-viewer.desktop"),
                         QStringLiteral("image/png")}));
    const QString picture = dir + QStringLiteral("/a b.png");
    EXPECT_EQ(DefaultOpenCommand(picture).join(QLatin1Char('|')),
              QStringList({script, QStringLiteral("--view"), picture}).join(QLatin1Char('|')));
}
