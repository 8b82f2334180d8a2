// SPDX-License-Identifier: GPL-3.0-or-later
// Burning to libburn's stdio: pseudo-drive (an image file) and reading the image back with
// xorriso: every file with its bytes, the Joliet names, the label; an image file that held a
// longer image before; "Clear CD" on a medium that cannot be erased; failed burns that leave an
// existing image file as it was; the staging folder emptied between jobs.
#include "base/exception.h"
#include "sharing/cd_job.h"
#include "tests/sharing/sharing_test_files.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Merges error output into the result, since xorriso writes many of its messages there. A program
// that does not finish within a minute gives "<timeout>", which then shows up in the failed
// comparison.
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000)) return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAll());
}

// What one burn reported: the message of the exception, empty on success, the phases in order, and
// the last progress values. The -1 tells "no progress ever reported" from a real 0.
struct Burned {
    QString error;
    QList<TBurnPhase> phases;
    qint64 lastPosition = -1, lastMaximum = -1;
};

// Runs one burn to its end and turns an Exception into text, so a test can check success and
// failure in the same way. Progress seen before a failure is kept.
Burned burn(const TCdBurner::TRequest& request) {
    Burned result;
    try {
        BurnFolder(request, [&](TBurnPhase phase, qint64 position, qint64 maximum) {
            // Progress arrives many times within a phase, so a phase is noted just when it differs
            // from the one before.
            if (result.phases.isEmpty() || result.phases.last() != phase) result.phases << phase;
            result.lastPosition = position;
            result.lastMaximum = maximum;
            // False lets the burn carry on.
            return false;
        });
    } catch (const Exception& e) {
        result.error = e.message();
    }
    return result;
}

} // namespace

TEST(CdBurning, ImageHoldsTheTreeWithJolietNamesAndLabel) {
    const QString source = makeTempDir(QStringLiteral("album"));
    writeFile(source + QStringLiteral("/Index1.html"), "<html>index</html>");
    writeFile(source + QStringLiteral("/Photos/Sommerfest am See – Nachmittag mit allen.jpg"),
              QByteArray(300000, 'x'));
    writeFile(source + QStringLiteral("/ThumbNails/t1.jpg"), QByteArray(1000, 'y'));
    WriteAutorun(source);
    EXPECT_EQ(readFile(source + QStringLiteral("/autorun.inf")),
              QByteArray("[Autorun]\r\nOpen=Index1.html\r\n"));

    const QString work = makeTempDir(QStringLiteral("iso"));
    const QString image = work + QStringLiteral("/album.iso");
    // A longer file at the target: what is left of it must not trail the new image.
    writeFile(image, QByteArray(3 * 1024 * 1024, 'z'));
    // "Clear CD" on a medium that cannot be erased (an image file, like a CD-R) writes it.
    TCdBurner::TRequest request{QStringLiteral("stdio:") + image, source,
                                QStringLiteral("Summer Trip 2026"), true, false};
    const Burned burned = burn(request);
    ASSERT_EQ(burned.error, QString());
    EXPECT_TRUE(burned.phases.contains(TBurnPhase::Writing));
    EXPECT_EQ(burned.phases.last(), TBurnPhase::Done);
    EXPECT_GT(burned.lastMaximum, 300000);
    EXPECT_EQ(burned.lastPosition, burned.lastMaximum);
    EXPECT_LT(QFileInfo(image).size(), 3 * 1024 * 1024);

    EXPECT_TRUE(runTool(QStringLiteral("xorriso"), {"-indev", image, "-pvd_info"})
                    .contains(QLatin1String("Volume Id    : Summer Trip 2026")));
    const QString joliet =
        runTool(QStringLiteral("xorriso"), {"-rockridge", "off", "-indev", image, "-find", "/"});
    EXPECT_TRUE(
        joliet.contains(QStringLiteral("'/Photos/Sommerfest am See – Nachmittag mit allen.jpg'")))
        << joliet.toStdString();
    const QString extracted = work + QStringLiteral("/out");
    runTool(QStringLiteral("osirrox"), {"-indev", image, "-extract", "/", extracted});
    EXPECT_EQ(filesBelow(extracted), filesBelow(source));

    // A label longer than a volume id holds is cut, never refused.
    EXPECT_EQ(TCdBurner::VolumeId(QStringLiteral("A very long album name for a disc label")),
              QByteArray("A very long album name for a dis"));
}

TEST(CdBurning, FailuresAreReportedNotSuccess) {
    const QString source = makeTempDir(QStringLiteral("album"));
    writeFile(source + QStringLiteral("/Index1.html"), "x");
    const QString work = makeTempDir(QStringLiteral("iso"));
    // An image file from an earlier burn: no failed burn may touch it.
    const QString image = work + QStringLiteral("/keep.iso");
    const QByteArray kept(1024 * 1024 + 7, 'k');
    writeFile(image, kept);
    struct Case {
        const char* name;
        TCdBurner::TRequest request;
        const char* reason;
    };
    const Case cases[] = {
        {"no recorder", {QString(), source, "L", false, false}, "no recorder"},
        {"missing folder",
         {"stdio:" + image, source + "/gone", "L", false, false},
         "does not exist"},
        {"unusable recorder", {"/nonexistent/drive", source, "L", false, false}, ""},
        {"image in a missing folder",
         {"stdio:" + work + "/gone/a.iso", source, "L", false, false},
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        const Burned burned = burn(c.request);
        EXPECT_TRUE(burned.error.startsWith(QLatin1String("The Album CD could not be written: ")))
            << c.name << ": " << burned.error.toStdString();
        EXPECT_TRUE(burned.error.contains(QLatin1String(c.reason))) << c.name;
        EXPECT_EQ(readFile(image), kept) << c.name;
        EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("keep.iso")})
            << c.name;
    }
    // A burn that succeeds replaces the image, keeping its permissions, and leaves nothing else.
    QFile::setPermissions(image, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFileInfo(image).permissions();
    ASSERT_EQ(burn({"stdio:" + image, source, "L", false, false}).error, QString());
    EXPECT_NE(readFile(image), kept);
    EXPECT_TRUE(runTool(QStringLiteral("xorriso"), {"-indev", image, "-pvd_info"})
                    .contains(QLatin1String("Volume Id    : L")));
    EXPECT_EQ(QFileInfo(image).permissions(), permissions);
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("keep.iso")});
}

TEST(CdBurning, StagingFolderIsEmptiedBeforeEachJobWithoutFollowingLinks) {
    const QString outside = makeTempDir(QStringLiteral("outside"));
    writeFile(outside + QStringLiteral("/keep.txt"), "mine");
    const QString staging = PrepareStagingFolder();
    EXPECT_EQ(staging, CdStagingFolder());
    EXPECT_TRUE(staging.endsWith(QLatin1String("/Quillo/cd/")));
    writeFile(staging + QStringLiteral("Index1.html"), "first album");
    writeFile(staging + QStringLiteral("Photos/.hidden/p.jpg"), "p");
    ASSERT_TRUE(QFile::link(outside, staging + QStringLiteral("link")));

    EXPECT_EQ(PrepareStagingFolder(), staging);
    EXPECT_TRUE(
        QDir(staging)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .isEmpty());
    EXPECT_EQ(readFile(outside + QStringLiteral("/keep.txt")), QByteArray("mine"));
}

TEST(CdBurning, RecorderListingWorksWithoutRecorders) {
    QList<TRecorder> recorders;
    // An empty list is a valid answer on a machine without a recorder; the loop then has nothing
    // to check, and the test comes down to the listing not throwing.
    EXPECT_NO_THROW(recorders = TCdBurner::Recorders());
    for (const TRecorder& r : recorders)
        EXPECT_FALSE(r.Address.isEmpty());
}
