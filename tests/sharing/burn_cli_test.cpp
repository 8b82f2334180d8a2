// SPDX-License-Identifier: GPL-3.0-or-later
// "quillo-cli burn", black box: the web album of an album goes onto an image file through
// libburn's stdio: drive, with the auto-run file and the label; a second album's disc carries
// nothing of the first, and neither carries the generator's record of the folder.
#include "tests/sharing/sharing_test_files.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace quillo::test;

namespace {

ProgramRun cli(const QStringList& args) {
    return runBuiltProgram(QStringLiteral("quillo-cli"), args);
}

// The files of a folder; a web album's record of what made it is not part of a disc.
QStringList names(const QString& folder) {
    QStringList files = filesBelow(folder).keys();
    files.removeAll(QStringLiteral(".web-album-record.json"));
    return files;
}

// Unpacks the image into a folder "x" below a fresh temporary one. Under the name osirrox, xorriso
// is allowed to copy files from an image to the disk, which it refuses by default.
QString extract(const QString& image) {
    const QString dir = makeTempDir(QStringLiteral("extracted")) + QStringLiteral("/x");
    QProcess p;
    p.start(QStringLiteral("osirrox"), {"-indev", image, "-extract", "/", dir});
    p.waitForFinished(60000);
    return dir;
}

} // namespace

TEST(BurnCommand, BurnsTheWebAlbumWithAutorunAndLabel) {
    ASSERT_EQ(cli({"new", "First"}).code, 0);
    ASSERT_EQ(
        cli({"add", "First", makePicture("a.png", Qt::red), makePicture("b.png", Qt::green)}).code,
        0);
    ASSERT_EQ(cli({"new", "Second"}).code, 0);
    ASSERT_EQ(cli({"add", "Second", makePicture("c.png", Qt::blue)}).code, 0);

    const QString work = makeTempDir(QStringLiteral("iso"));
    const ProgramRun first = cli(
        {"burn", "First", "--device", "stdio:" + work + "/first.iso", "--label", "Summer 2026"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QLatin1String("The Album CD is successfully created.")));
    const QString reference = makeTempDir(QStringLiteral("ref"));
    ASSERT_EQ(
        cli({"publish", "First", "--out", reference, "--title", "", "--description", ""}).code, 0);

    const QString disc = extract(work + "/first.iso");
    EXPECT_FALSE(QFile::exists(disc + QStringLiteral("/.web-album-record.json")));
    QStringList expected = names(reference);
    expected << QStringLiteral("autorun.inf");
    expected.sort();
    EXPECT_EQ(names(disc), expected);
    EXPECT_EQ(readFile(disc + QStringLiteral("/autorun.inf")),
              QByteArray("[Autorun]\r\nOpen=Index1.html\r\n"));
    QProcess info;
    info.start(QStringLiteral("xorriso"), {"-indev", work + "/first.iso", "-pvd_info"});
    info.waitForFinished(60000);
    EXPECT_TRUE(info.readAll().contains("Volume Id    : Summer 2026"));

    // The second album's disc, labelled with its name by default, holds only its own pages.
    const ProgramRun second =
        cli({"burn", "Second", "--device", "stdio:" + work + "/second.iso", "--no-autorun"});
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    const QString reference2 = makeTempDir(QStringLiteral("ref"));
    ASSERT_EQ(
        cli({"publish", "Second", "--out", reference2, "--title", "", "--description", ""}).code,
        0);
    EXPECT_EQ(names(extract(work + "/second.iso")), names(reference2));

    EXPECT_EQ(cli({"burn", "--list"}).code, 0);
    EXPECT_EQ(cli({"burn", "First"}).code, 2);
    const ProgramRun missing = cli({"burn", "Nope", "--device", "stdio:" + work + "/n.iso"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err.trimmed(), QStringLiteral("Album \"Nope\" not found."));
}
