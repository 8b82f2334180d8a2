// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance rule inside one process: only the lock holder listens, and a start that
// lost the race never touches the holder's socket.
#include "platform/single_instance.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <gtest/gtest.h>
#include <optional>

using namespace quillo;

TEST(SingleInstance, OnlyTheLockHolderListens) {
    const QString name = test::makeTempDir(QStringLiteral("inst")) + QStringLiteral("/Quillo-0");
    std::optional<SingleInstance> first(std::in_place, name);
    ASSERT_TRUE(first->Listen());

    SingleInstance second(name);
    int handOvers = 0;
    EXPECT_EQ(second.ClaimOrHandOver([&] { return ++handOvers == 2; }, 5000),
              SingleInstance::Claim::HandedOver);
    EXPECT_EQ(handOvers, 2) << "tried again while the holder did not take it";
    EXPECT_FALSE(second.Listen());
    EXPECT_FALSE(second.IsListening());
    EXPECT_FALSE(second.IsAlone());
    // The holder's socket is still the one answering.
    EXPECT_TRUE(first->IsListening());
    QLocalSocket socket;
    socket.connectToServer(name);
    EXPECT_TRUE(socket.waitForConnected(1000));
    socket.abort();

    // Once the holder has ended, the next start takes over, also over a socket file left
    // behind.
    first.reset();
    EXPECT_EQ(second.ClaimOrHandOver([] { return false; }, 5000), SingleInstance::Claim::Running);
    EXPECT_TRUE(second.IsListening());
}

// Several pictures travel in one view request, in order, names with blanks and non-ASCII
// letters intact; a name that cannot travel stops the request.
TEST(SingleInstance, ViewRequestCarriesEveryPicture) {
    const QString name = test::makeTempDir(QStringLiteral("view")) + QStringLiteral("/Quillo-0");
    SingleInstance running(name);
    ASSERT_TRUE(running.Listen());
    QStringList received;
    running.OnView = [&](const QStringList& files) { received = files; };

    const QStringList files = {QStringLiteral("/pics/a b.jpg"), QStringLiteral("/pics/été.png"),
                               QStringLiteral("/other/c.tif")};
    SingleInstance starting(name);
    // The answer comes from this thread's event loop, after the short wait for it.
    EXPECT_TRUE(starting.TellRunningView(files, 100));
    const QDeadlineTimer deadline(5000);
    while (received.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(received, files);

    EXPECT_FALSE(starting.TellRunningView({QStringLiteral("/a\nb.jpg")}, 100));
    EXPECT_FALSE(starting.TellRunningView({}, 100));
}

// An import request carries one archive to the running instance's import, not to its viewer.
TEST(SingleInstance, ImportRequestCarriesTheArchive) {
    const QString name = test::makeTempDir(QStringLiteral("import")) + QStringLiteral("/Quillo-0");
    SingleInstance running(name);
    ASSERT_TRUE(running.Listen());
    QString imported;
    bool viewed = false;
    running.OnImport = [&](const QString& file) { imported = file; };
    running.OnView = [&](const QStringList&) { viewed = true; };

    SingleInstance starting(name);
    const QString archive = QStringLiteral("/home/u/Trip été.alb");
    EXPECT_TRUE(starting.TellRunningImport(archive, 100));
    const QDeadlineTimer deadline(5000);
    while (imported.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(imported, archive);
    EXPECT_FALSE(viewed);
    EXPECT_FALSE(starting.TellRunningImport(QStringLiteral("/a\nb.alb"), 100));
}
