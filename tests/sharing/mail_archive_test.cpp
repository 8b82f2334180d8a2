// SPDX-License-Identifier: GPL-3.0-or-later
// What the start of the program removes of the archives earlier runs handed to a mail program:
// folders of processes that have ended, never those of a running process, never a link.
#include "sharing/mail_archive.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quillo;
using namespace quillo::test;

TEST(MailArchive, LeftoversOfEndedProcessesOnlyAreRemoved) {
    QProcess ended;
    ended.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    const QDir temp(QDir::tempPath());
    const QString dead = temp.filePath(QStringLiteral("quillo-mail-%1-abcdef").arg(deadPid));
    const QString live = temp.filePath(QStringLiteral("quillo-mail-%1-abcdef").arg(::getppid()));
    const QString elsewhere = makeTempDir(QStringLiteral("elsewhere"));
    const QString link = temp.filePath(QStringLiteral("quillo-mail-%1-linked").arg(deadPid));
    for (const QString& folder : {dead, live})
        writeFile(folder + QStringLiteral("/Trip.alb"), "QALB");
    writeFile(elsewhere + QStringLiteral("/keep.alb"), "QALB");
    ASSERT_TRUE(QFile::link(elsewhere, link));

    RemoveLeftoverMailArchives();
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(live + QStringLiteral("/Trip.alb"))) << "its process runs";
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/keep.alb")));
    QDir(live).removeRecursively();
    QFile::remove(link);
}
