// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/datetime.h"
#include "base/helper.h"
#include "base/only_instance.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

using namespace quillo;

// Pins down the edge cases of small helpers for paths, names, folder deletion, file data, dates
// and single-instance tracking. The file tests build real trees in temporary folders and look at
// the disk afterwards, so they check the effect as well as the return value. The date tests use
// day numbers with the time of day as a fraction, and the last test follows the registered
// instance through overlapping lifetimes.
TEST(Helper, AddBackslash) {
    EXPECT_EQ(AddBackslash(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/a/")), QStringLiteral("/a/"));
    EXPECT_EQ(AddBackslash(QString()), QString());
}

TEST(Helper, HasInvalidChars) {
    // An empty name and a space at either end count as invalid, while spaces inside and accented
    // letters are fine. The text is decoded as UTF-8 so that the accents arrive as single letters.
    const struct {
        const char* text;
        bool invalid;
    } cases[] = {
        {"", true},    {" lead", true}, {"trail ", true},        {"a\tb", true},
        {"a/b", true}, {"a\\b", true},  {"My Trip 2005", false}, {"Été à Zürich", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasInvalidChars(QString::fromUtf8(c.text)), c.invalid) << c.text;
}

TEST(Helper, DeleteFolderTreeRemovesReadOnlyFilesAndSubfolders) {
    const QString root = test::makeTempDir(QStringLiteral("del"));
    test::writeFile(root + "/ro.txt", "x");
    QFile::setPermissions(root + "/ro.txt", QFileDevice::ReadOwner);
    test::writeFile(root + "/sub/deeper/f.bin", "yy");
    EXPECT_TRUE(DeleteFolderTree(root));
    EXPECT_FALSE(QFileInfo::exists(root));
    // A second call finds nothing to delete and reports false rather than success.
    EXPECT_FALSE(DeleteFolderTree(root)); // no longer a folder
}

TEST(Helper, DeleteFolderTreeRemovesHiddenFoldersAndFiles) {
    const QString root = test::makeTempDir(QStringLiteral("dot"));
    // Qt's folder listings leave out dot entries unless asked for them. One that was missed would
    // keep its folder from being empty, and removing the folder would then fail.
    test::writeFile(root + "/.thumbnails/inside.txt", "x");
    test::writeFile(root + "/.hidden", "x");
    test::writeFile(root + "/plain.txt", "x");
    EXPECT_TRUE(DeleteFolderTree(root));
    EXPECT_FALSE(QFileInfo::exists(root));
}

// Links are removed as links wherever they stand; what they point to stays whole.
TEST(Helper, DeleteFolderTreeNeverFollowsLinks) {
    const struct {
        const char* name;
        const char* link; // relative to the folder being deleted ("" = that folder itself)
        bool targetIsFolder;
    } cases[] = {
        {"folder itself is a link", "", true},
        {"link to a folder inside", "inner", true},
        {"link to a file inside", "inner.jpg", false},
        {"link inside a subfolder", "sub/inner", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = test::makeTempDir(QStringLiteral("link"));
        const QString target = c.targetIsFolder ? base + "/Real" : base + "/real.jpg";
        if (c.targetIsFolder)
            test::writeFile(target + "/photo1.jpg", "keep");
        else
            test::writeFile(target, "keep");
        QString victim = base + "/Album";
        // An empty link means that the folder to delete is itself the link, so no files of its own
        // are created in it.
        if (QByteArray(c.link).isEmpty()) {
            ASSERT_TRUE(QFile::link(target, victim));
        } else {
            test::writeFile(victim + "/own.jpg", "own");
            // Creates the folder that will hold the link: for "sub/inner" that is Album/sub, for
            // "inner" it is Album, which already exists.
            QDir().mkpath(QFileInfo(victim + "/" + c.link).absolutePath());
            ASSERT_TRUE(QFile::link(target, victim + "/" + c.link));
        }
        EXPECT_TRUE(DeleteFolderTree(victim));
        EXPECT_FALSE(QFileInfo::exists(victim));
        // exists() follows links and is also false for a dangling one, so a link left behind needs
        // this separate check.
        EXPECT_FALSE(QFileInfo(victim).isSymLink());
        EXPECT_EQ(test::readFile(c.targetIsFolder ? target + "/photo1.jpg" : target), "keep");
    }
}

TEST(Helper, FileSizeAndDateFallBack) {
    const QString dir = test::makeTempDir(QStringLiteral("size"));
    test::writeFile(dir + "/a.jpg", QByteArray(1234, 'z'));
    EXPECT_EQ(GetFileSize32(dir + "/a.jpg"), 1234);
    // A pattern is accepted as well and gives the size of the file it matches.
    EXPECT_EQ(GetFileSize32(dir + "/*.jpg"), 1234);
    EXPECT_EQ(GetFileSize32(dir + "/missing.jpg"), 0);
    const TDateTime now = Now();
    // Dates count in days, so 1.0 / 86400 is one second and the tolerance is five. A missing file
    // yields the current time; the existing one below is allowed 60 seconds.
    EXPECT_NEAR(GetFileDate(dir + "/missing.jpg"), now, 1.0 / 86400 * 5);
    EXPECT_NEAR(GetFileDate(dir + "/a.jpg"), now, 1.0 / 86400 * 60);
}

TEST(Helper, MakeTempFileName) {
    const QString name = MakeTempFileName();
    const QFileInfo info(name);
    // GetTempFolder() ends in a slash and absolutePath() does not, so the slash is added before
    // comparing.
    EXPECT_EQ(AddBackslash(info.absolutePath()), GetTempFolder());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("$$$")));
    EXPECT_FALSE(info.fileName().contains(QLatin1Char('.')));
    EXPECT_TRUE(QFileInfo::exists(name + ".tmp")); // the placeholder stays
    EXPECT_NE(MakeTempFileName(), name);
}

TEST(DateTime, RoundTripsAndKnownValues) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDate(2005, 7, 14), 38547.0);
    const QDateTime t(QDate(2005, 7, 14), QTime(18, 0));
    // 18:00 is 18/24 of a day, which adds 0.75 to day 38547.
    EXPECT_DOUBLE_EQ(DateTimeFromQt(t), 38547.75);
    EXPECT_EQ(DateTimeToQt(38547.75), t);
    // Below zero the whole part picks the day and the fraction still counts forward from midnight:
    // -1 is 29 December 1899 and .25 is 06:00.
    EXPECT_EQ(DateTimeToQt(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(DateTimeFromQt(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

namespace {
// Shaped like a window: the QObject base first, so the registered base sits at an offset.
class TOneWindow : public QObject, public TOnlyInstance<TOneWindow> {};
} // namespace

TEST(OnlyInstance, TheLatestIsTheInstanceAndOnlyItForgetsItself) {
    EXPECT_EQ(TOneWindow::Instance(), nullptr);
    auto first = std::make_unique<TOneWindow>();
    EXPECT_EQ(TOneWindow::Instance(), first.get());
    auto second = std::make_unique<TOneWindow>(); // replaced while the first still lives
    EXPECT_EQ(TOneWindow::Instance(), second.get());
    // The first object is no longer the registered one, so its destruction must leave the pointer
    // to the second alone.
    first.reset();
    EXPECT_EQ(TOneWindow::Instance(), second.get());
    second.reset();
    EXPECT_EQ(TOneWindow::Instance(), nullptr);
}
