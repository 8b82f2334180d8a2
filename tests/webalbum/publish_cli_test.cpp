// SPDX-License-Identifier: GPL-3.0-or-later
// quillo-cli publish, black box: an album made with the album commands in the sandbox's albums
// root becomes a web album with the picture texts "Create as Web Page..." hands over.
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <gtest/gtest.h>

using namespace quillo::test;

namespace {

using Result = ProgramRun;

// Runs the built quillo-cli as a separate program and judges it by exit code, printed text and the
// files it leaves. Albums are first made with "new" and filled with "add", because "publish" takes
// an album by name. Code 2 stands for arguments that cannot be used and code 1 for a request that
// is well formed but cannot be carried out. The last test compares file listings to show that a
// refusal changes nothing and that a replacement leaves no strays.
Result cli(const QStringList& arguments) {
    return runBuiltProgram(QStringLiteral("quillo-cli"), arguments);
}

// Every file below a folder, hidden ones too, relative to it.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the lists must be sorted before two folders can be
    // compared.
    files.sort();
    return files;
}

} // namespace

TEST(PublishCommand, PublishesAnAlbumOfTheAlbumsRoot) {
    const QString dir = makeTempDir(QStringLiteral("cli"));
    const QString templates = dir + "/templates";
    writeGridTemplate(templates + "/Grid");
    const QString picture = makePicture(dir + "/src/Beach day.jpg", QSize(300, 200));
    ASSERT_EQ(cli({"new", "Trip", "--description", "Sea and sand"}).code, 0);
    // The same file is given twice but counts once: the progress lines below run to 1, not 2.
    ASSERT_EQ(cli({"add", "Trip", picture, picture}).code, 0);

    const QString out = dir + "/web";
    // No template is named, so the only one below the templates root, Grid, is used; no title is
    // given either.
    const Result r = cli({"publish", "Trip", "--out", out, "--templates-root", templates,
                          "--resize", "150x150", "--keep-proportions", "--footer", "By me"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Skipping empty parts drops the piece after the final line break, so the size below counts
    // real lines.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // Two picture lines, one index page line, one graphics line and a closing line, which is
    // counted but not compared.
    ASSERT_EQ(lines.size(), 2 + 1 + 1 + 1);
    EXPECT_TRUE(lines[0].startsWith("Creating the album... 0/1 "));
    EXPECT_TRUE(lines[1].startsWith("Creating the album... 1/1 "));
    EXPECT_EQ(lines[2], "Creating the album index pages... 1/1 " + out + "/Index1.html");
    EXPECT_EQ(lines[3], "Copying album graphics... 0/0");

    const QByteArray page = readFile(out + "/details-0.html");
    EXPECT_TRUE(page.contains("<h1>Trip</h1>")) << "the album's name is the default title";
    EXPECT_TRUE(page.contains("caption=Beach day ")) << page.constData();
    // 300x200 has to fit into 150x150 with its proportions kept, so both sides are halved to
    // 150x100.
    EXPECT_TRUE(page.contains("size=150x100 "));
    EXPECT_TRUE(page.contains("<p>By me</p>"));
    // If the folder holds no file, value(0) gives an empty name instead of reading past the end,
    // and the size check then fails.
    const QString photo = QDir(out + "/Photos").entryList(QDir::Files).value(0);
    EXPECT_EQ(QImageReader(out + "/Photos/" + photo).size(), QSize(150, 100));
}

TEST(PublishCommand, Errors) {
    const QString dir = makeTempDir(QStringLiteral("cli-errors"));
    writeGridTemplate(dir + "/templates/Grid");
    ASSERT_TRUE(QDir().mkpath(dir + "/no-templates"));
    // The album must exist, or the template cases would stop at the album lookup and report that
    // instead.
    ASSERT_EQ(cli({"new", "Empty"}).code, 0);
    // The two folder cases differ on purpose: "no-templates" exists but is empty, which is code 1,
    // while "none" does not exist, which makes the argument itself invalid and gives code 2.
    // Messages are matched as parts of the error text, since the temporary path in front of them
    // varies.
    const struct {
        QStringList arguments;
        int code;
        const char* message;
    } cases[] = {
        {{"publish", "Empty"}, 2, "usage:"},
        {{"publish", "Empty", "--out", dir + "/o", "--resize", "0x10"}, 2, "usage:"},
        {{"publish", "Missing", "--out", dir + "/o"}, 1, "Album \"Missing\" not found."},
        {{"publish", "Empty", "--out", dir + "/o", "--templates-root", dir + "/templates",
          "--template", "Nope"},
         1,
         "Template \"Nope\" not found."},
        {{"publish", "Empty", "--out", dir + "/o", "--templates-root", dir + "/no-templates"},
         1,
         "No templates found"},
        {{"publish", "Empty", "--out", dir + "/o", "--templates-root", dir + "/none"},
         2,
         "/none\": an existing folder is expected"},
    };
    for (const auto& c : cases) {
        const Result r = cli(c.arguments);
        EXPECT_EQ(r.code, c.code) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // An empty album still gets its index page.
    const Result r =
        cli({"publish", "Empty", "--out", dir + "/empty", "--templates-root", dir + "/templates"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir + "/empty/Index1.html"));
}

TEST(PublishCommand, AnotherAlbumsWebAlbumIsReplacedOnlyWhenAsked) {
    const QString dir = makeTempDir(QStringLiteral("cli-replace"));
    const QString templates = dir + "/templates";
    writeGridTemplate(templates + "/Grid");
    ASSERT_EQ(cli({"new", "Summer Trip"}).code, 0);
    // Three pictures here against one in the other album: if the larger album's files were not
    // cleared, they would show in the final listing.
    ASSERT_EQ(cli({"add", "Summer Trip", makePicture(dir + "/s/a.png", QSize(40, 30)),
                   makePicture(dir + "/s/b.png", QSize(40, 30)),
                   makePicture(dir + "/s/c.png", QSize(40, 30))})
                  .code,
              0);
    ASSERT_EQ(cli({"new", "Big"}).code, 0);
    ASSERT_EQ(cli({"add", "Big", makePicture(dir + "/b/d.png", QSize(30, 40))}).code, 0);
    const QString out = dir + "/web";
    const auto publish = [&](const QString& album, const QString& folder, bool replace) {
        QStringList arguments{"publish", album, "--out", folder, "--templates-root", templates};
        if (replace) arguments << "--replace";
        return cli(arguments);
    };
    ASSERT_EQ(publish("Summer Trip", out, false).code, 0);
    // This listing serves as the reference for the refused run below. It holds names only, so it
    // would not notice changed contents.
    const QStringList summer = filesBelow(out);
    ASSERT_EQ(summer.filter("Photos/photo_").size(), 3);
    EXPECT_EQ(publish("Summer Trip", out, false).code, 0) << "its own web album is made again";

    // The refusal has to come before anything is written or removed, which the listing after it
    // confirms.
    const Result refused = publish("Big", out, false);
    EXPECT_EQ(refused.code, 1);
    // The folder was passed without a final slash, but the message shows it with one.
    EXPECT_EQ(refused.err.trimmed(), "The folder \"" + out +
                                         "/\" holds the web album of \"Summer Trip\". Add "
                                         "--replace to replace it.");
    EXPECT_EQ(filesBelow(out), summer);

    ASSERT_EQ(publish("Big", out, true).code, 0);
    ASSERT_EQ(publish("Big", dir + "/fresh", false).code, 0);
    // A folder that never held another album is the measure for the replaced one: the same names,
    // none missing and none left over.
    EXPECT_EQ(filesBelow(out), filesBelow(dir + "/fresh"));
}
