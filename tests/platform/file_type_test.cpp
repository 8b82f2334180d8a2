// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_type.h"
#include "platform/run_tool.h"
#include "tests/support/test_env.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace quillo;

TEST(FileType, ExecArgumentsAreQuotedWhenTheyNeedIt) {
    // A plain path passes unchanged, while a blank, a semicolon or an empty string brings double
    // quotes. Inside them each quote, dollar sign, backtick and backslash gains a backslash, so
    // $HOME becomes \$HOME.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/usr/bin/quillo", "/usr/bin/quillo"},
        {"/opt/My Apps/quillo", "\"/opt/My Apps/quillo\""},
        {"/a\"b/$HOME/`x`\\y", "\"/a\\\"b/\\$HOME/\\`x\\`\\\\y\""},
        {"/a;b", "\"/a;b\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecArgument(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // The type name drops the dot of the extension and lower-cases the program name.
    EXPECT_EQ(FileTypeMimeName(QStringLiteral(".alb"), QStringLiteral("Quillo")),
              QStringLiteral("application/x-quillo-alb"));
}

// Registers three times: the first call writes both files, the same call again must touch neither,
// and a changed command must rewrite the desktop entry alone.
TEST(FileType, RegistersOnceAndRewritesOnlyOnChange) {
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString desktop = data + QStringLiteral("/applications/quillo.desktop");
    const QString package = data + QStringLiteral("/mime/packages/quillo-alb.xml");
    const QString program =
        test::makeTempDir(QStringLiteral("my apps")) + QStringLiteral("/quillo");
    // The %f stays outside the quoted program path, since a field code inside quotes is plain
    // text.
    const QString command = DesktopExecArgument(program) + QStringLiteral(" /I:%f");

    ASSERT_TRUE(
        RegisterFileType(QStringLiteral(".alb"), QStringLiteral("Quillo"), command, 0, program));
    const QByteArray entry = test::readFile(desktop);
    EXPECT_TRUE(entry.contains("\nExec=\"" + program.toUtf8() + "\" /I:%f\n")) << entry.constData();
    // The validator is optional and prints nothing for a good entry, so its output is compared and
    // its exit status ignored.
    if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
        QByteArray complaints;
        RunTool(QStringLiteral("desktop-file-validate"), {desktop}, &complaints);
        EXPECT_EQ(complaints, QByteArray());
    }
    // globs2 is generated by update-mime-database, so it is checked only where that tool exists.
    // Its lines read weight:type:pattern, and matching from the first colon accepts whatever
    // weight was written.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        EXPECT_TRUE(test::readFile(data + QStringLiteral("/mime/globs2"))
                        .contains(":application/x-quillo-alb:*.alb"));
    }

    const QDateTime desktopTime = QFileInfo(desktop).lastModified();
    const QDateTime packageTime = QFileInfo(package).lastModified();
    // Without this pause a needless rewrite could land on the same timestamp and go unnoticed.
    QThread::msleep(20);
    ASSERT_TRUE(
        RegisterFileType(QStringLiteral(".alb"), QStringLiteral("Quillo"), command, 0, program));
    EXPECT_EQ(QFileInfo(desktop).lastModified(), desktopTime);
    EXPECT_EQ(QFileInfo(package).lastModified(), packageTime);

    // The program moved: the entry follows it.
    ASSERT_TRUE(RegisterFileType(QStringLiteral(".alb"), QStringLiteral("Quillo"),
                                 QStringLiteral("/elsewhere/quillo /I:%f"), 0, program));
    EXPECT_TRUE(test::readFile(desktop).contains("\nExec=/elsewhere/quillo /I:%f\n"));
    // The package keeps its time because the type and its pattern did not change, only the
    // command.
    EXPECT_EQ(QFileInfo(package).lastModified(), packageTime);
}
