// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/program_files.h"
#include "platform/file_type.h"
#include "tests/support/test_env.h"
#include "version.h"

#include <QDir>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace quillo;

namespace {
// ASSERT_TRUE can only leave the function it stands in, so a folder that cannot be made marks the
// test as failed but does not stop the caller.
void makeDir(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}
} // namespace

// Each layout is made in a fresh folder; "bin" is where the executable is.
TEST(ProgramFiles, FoundBesideTheProgramOrUnderItsInstallPrefix) {
    // The macro is joined to "usr/bin/" by the compiler, so it has to be a string literal. Any
    // ".." in it is folded away by cleanPath in the "installed" row below.
    const QString installed = QStringLiteral("usr/bin/" QUILLO_DATA_FROM_BIN);
    const struct {
        const char* name;
        QStringList folders; // made below the layout's root
        const char* bin;
        QString expected; // relative to the root; the program's files
        bool isInstalled;
    } cases[] = {
        {"build folder", {"build/Templates", "build/help"}, "build", "build/", false},
        {"build folder with the manual only", {"build/help"}, "build", "build/", false},
        {"installed",
         {"usr/bin", "usr/share/quillo/Templates", "usr/share/quillo/help"},
         "usr/bin",
         QDir::cleanPath(installed) + "/",
         true},
        {"own files win over an installed copy",
         {"usr/bin/Templates", "usr/share/quillo/Templates"},
         "usr/bin",
         "usr/bin/",
         false},
        {"no files anywhere", {"opt/bin"}, "opt/bin", "opt/bin/", false},
        {"path not clean", {"a/build/Templates"}, "a/build/../build/", "a/build/", false},
    };
    for (const auto& c : cases) {
        const QString root = test::makeTempDir(QStringLiteral("layout")) + QLatin1Char('/');
        for (const QString& folder : c.folders)
            makeDir(root + folder);
        const QString bin = root + QLatin1String(c.bin);
        // The expected folder ends in a slash although the folder passed in mostly has none. In
        // the last case "a/build/../build/" has to come back as "a/build/", with the detour
        // removed and a single slash.
        EXPECT_EQ(ProgramFilesFolder(bin), root + c.expected) << c.name;
        EXPECT_EQ(IsInstalledProgram(bin), c.isInstalled) << c.name;
    }
}

TEST(ProgramFiles, UserRegistrationOnlyFromABuildFolderWithoutAnInstalledEntry) {
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    // The environment belongs to the whole process, so the old value is put back on every way out
    // of the test.
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_DIRS", savedDirs); });
    const QString root = test::makeTempDir(QStringLiteral("registration")) + QLatin1Char('/');
    makeDir(root + QStringLiteral("build/Templates"));
    makeDir(root + QStringLiteral("usr/bin"));
    makeDir(root + QStringLiteral("usr/share/quillo/Templates"));
    const QString system = root + QStringLiteral("system");
    const QString entry = system + QStringLiteral("/applications/") + ApplicationId + ".desktop";

    // Neither folder in this colon-separated list holds an entry yet. The build folder may
    // therefore register, while usr/bin is refused because its files lie under the install prefix.
    qputenv("XDG_DATA_DIRS", (root + QStringLiteral("empty:") + system).toUtf8());
    EXPECT_TRUE(RegistersForUser(root + QStringLiteral("build")));
    EXPECT_FALSE(RegistersForUser(root + QStringLiteral("usr/bin")));

    // The entry goes into the second folder of the list, so the lookup has to go on past "empty".
    // The same build folder that was accepted above is now refused.
    test::writeFile(entry, "[Desktop Entry]\n");
    EXPECT_TRUE(InstalledDesktopEntryExists(ApplicationId + ".desktop"));
    EXPECT_FALSE(RegistersForUser(root + QStringLiteral("build")));

    // The user's own data folder does not count as an installation; relative entries are ignored.
    qputenv("XDG_DATA_DIRS", QByteArray("relative/share"));
    EXPECT_FALSE(InstalledDesktopEntryExists(ApplicationId + ".desktop"));
    // XDG_DATA_HOME must already be set by the test environment, as the entry is written below it.
    test::writeFile(qEnvironmentVariable("XDG_DATA_HOME") + "/applications/" + ApplicationId +
                        ".desktop",
                    "[Desktop Entry]\n");
    EXPECT_TRUE(RegistersForUser(root + QStringLiteral("build")));
}
