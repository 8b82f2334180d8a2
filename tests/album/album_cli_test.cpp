// SPDX-License-Identifier: GPL-3.0-or-later
// quillo-cli's album commands and the desktop program's silent start-up import, black box: the
// real binaries run in this test's sandbox (its HOME, hence its albums root) and are judged by
// their exit status, their output and the files they leave.
#include "tests/support/test_env.h"
#include "tests/support/write_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

using Result = ProgramRun;

// A command line and what it must give: its status and the whole of standard error, where a
// trailing '*' matches the start only.
struct Outcome {
    QStringList args;
    // Status 1 stands for a command that was understood but refused, such as an unknown album, and
    // 2 for a command line that could not be understood, as the tables below show.
    int code;
    // An entry without the star must include the closing line break, since the whole text is
    // compared. "usage: quillo-cli set *" accepts whatever follows "set ".
    QString err;
};

// Each test gets a home folder, hence an albums root, of its own.
class AlbumCommands : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so home has to stand before root,
    // which is built from it.
    const QString home = makeTempDir(QStringLiteral("home"));
    // Ends in a slash, so a title can be appended directly: root + "Summer/" is that album's
    // folder.
    const QString root = home + QStringLiteral("/Documents/My Albums/");

    // Called directly for the desktop program and through cli() for quillo-cli. Both get the same
    // home, so an album exported by one can be imported by the other.
    Result run(const QString& program, const QStringList& arguments) const;
    Result cli(const QStringList& arguments) const {
        return run(QStringLiteral("quillo-cli"), arguments);
    }
    // quillo-cli with every file it writes limited to Bytes.
    Result cliLimited(qint64 bytes, const QStringList& arguments) const;
    // N is deduced from the table, so a case can be added without keeping a count. The commands
    // run in table order against one home and the checks are not fatal: a case that wrongly
    // succeeds can therefore also upset the cases after it.
    template <size_t N> void expectOutcomes(const Outcome (&cases)[N]) const {
        for (const Outcome& c : cases) {
            SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
            const Result r = cli(c.args);
            EXPECT_EQ(r.code, c.code);
            // The star itself is cut off before the comparison; without that the expected start
            // would contain a character the program does not print.
            if (c.err.endsWith(QLatin1Char('*')))
                EXPECT_TRUE(r.err.startsWith(c.err.chopped(1))) << r.err.toStdString();
            else
                EXPECT_EQ(r.err, c.err);
        }
    }
};

// The changes go into a copy of the environment that is handed to the child, so the test process
// keeps its own HOME.
Result AlbumCommands::run(const QString& program, const QStringList& arguments) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // Lets the Qt program start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // MakeChangeExportDeleteAndImportSilently takes the absence of this file as its sign that no
    // message box came up.
    env.insert(QStringLiteral("QUILLO_MESSAGE_LOG"), home + QStringLiteral("/boxes.log"));
    return runBuiltProgram(program, arguments, env);
}

// The command goes through /bin/sh so that the size limit is set in the child and the test process
// can still write files of its own of any size. The environment is built here because run() starts
// the program by name, without a shell in between.
Result AlbumCommands::cliLimited(qint64 bytes, const QStringList& arguments) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    return runProgram(
        QStringLiteral("/bin/sh"),
        UnderFileSizeLimit(bytes, builtProgram(QStringLiteral("quillo-cli")), arguments), env);
}

// Saves a small one-coloured picture and returns its path. The name matters to the callers: its
// extension picks the file format, and the part before it becomes the caption when the picture is
// added. The check is EXPECT, not ASSERT, because ASSERT can only be used in a function that
// returns void.
QString picture(const QString& name, Qt::GlobalColor color) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(color);
    const QString path = makeTempDir(QStringLiteral("pictures")) + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

// One album goes through its whole life, and each step needs the one before. The files noted
// before the export are the measure for the import at the end.
TEST_F(AlbumCommands, MakeChangeExportDeleteAndImportSilently) {
    ASSERT_EQ(cli({"new", "Trip", "--description", "Summer trip", "--keywords", "sea sun", "--type",
                   "atHoliday"})
                  .code,
              0);
    // The space in "beach day.jpg" also shows that the path arrives as one argument and that the
    // caption keeps it.
    const Result added =
        cli({"add", "Trip", picture("beach day.jpg", Qt::blue), picture("b.png", Qt::red)});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    // Changing the title renames the album, so from here on the commands must say "Summer". The
    // list on the next line has to hold that one name, which shows that "Trip" is gone.
    ASSERT_EQ(cli({"set", "Trip", "--title", "Summer", "--date", "2026-07-01T10:30:00"}).code, 0);
    EXPECT_EQ(cli({"albums"}).out, QStringLiteral("Summer\n"));

    const Result shown = cli({"show", "Summer"});
    ASSERT_EQ(shown.code, 0);
    // The lines are looked for one by one, so their order and further lines in the output do not
    // matter. The captions are the file names without their extensions.
    for (const char* line : {"Title: Summer\n", "Type: atHoliday\n", "Date: 2026-07-01T10:30:00\n",
                             "Description: Summer trip\n", "Keywords: sea sun\n", "Pictures: 2\n",
                             "[1] beach day\n", "[2] b\n"})
        EXPECT_TRUE(shown.out.contains(QLatin1String(line))) << line << shown.out.toStdString();

    const QString folder = root + QStringLiteral("Summer/");
    // Kept in memory because the folder is deleted below; the imported album file is compared with
    // these bytes.
    const QByteArray albumFile = readFile(folder + QStringLiteral("album.dat"));
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // The album file and one copy for each of the two pictures.
    ASSERT_EQ(files.size(), 3);
    // Given without an extension: the export adds ".alb" itself, as the check after it shows.
    const QString archive = makeTempDir(QStringLiteral("out")) + QStringLiteral("/summer");
    ASSERT_EQ(cli({"export", "Summer", archive}).code, 0);
    ASSERT_TRUE(QFileInfo::exists(archive + QStringLiteral(".alb")));
    // Needed before the import, which is refused while an album of that title exists. The last
    // command of this test shows that refusal.
    ASSERT_EQ(cli({"delete", "Summer"}).code, 0);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(cli({"albums"}).out, QString());

    // The desktop program's silent start-up import: no window, no box, status 0.
    const Result imported =
        run(QStringLiteral("quillo"), {"/S", "/I:" + archive + QStringLiteral(".alb")});
    EXPECT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/boxes.log")));
    // The import has to restore the album file byte for byte and the pictures under the same file
    // names, since the album file refers to them by name.
    EXPECT_EQ(readFile(folder + QStringLiteral("album.dat")), albumFile);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), files);

    // A second import of the same album is refused with the program's message.
    const Result again = cli({"import", archive + QStringLiteral(".alb")});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, QStringLiteral("Album \"Summer\" already exists. Cannot import. Try "
                                        "renaming the album and import again.\n"));
}

// Runs a table of commands that must fail, then checks that they left no trace in the list of
// albums, and ends with the help texts.
TEST_F(AlbumCommands, ErrorsUsageAndHelp) {
    // The cases that change or clash with "Home" need it to exist; without it they would fail with
    // "not found" and test nothing.
    ASSERT_EQ(cli({"new", "Home"}).code, 0);
    const QString notArchive = writeFile(makeTempDir() + QStringLiteral("/x.alb"), "not a zip");
    // The status tells the two kinds of failure apart. "--type atBusy" is a known option with a
    // bad value and gives 1; "--colour" is no option at all and gives 2 with the usage text.
    const Outcome cases[] = {
        {{"show", "Nope"}, 1, "Album \"Nope\" not found.\n"},
        {{"new", "Home"}, 1, "Cannot create directory *"},
        {{"new", "a/b"}, 1, "The name contains invalid characters.\n"},
        {{"new", "home"}, 1, "Cannot create directory *"}, // only the letter case differs
        {{"new", ".Home"}, 1, "The name contains invalid characters.\n"},
        {{"set", "Home", "--title", ".Home"}, 1, "The title contains invalid characters.\n"},
        {{"set", "Home", "--keywords", "a\tb"},
         1,
         "Invalid keywords. Keywords should not contain control characters or spaces.\n"},
        {{"set", "Home", "--type", "atBusy"}, 1, "Unknown album type \"atBusy\".\n"},
        {{"set", "Home", "--date", "yesterday"}, 1, "Invalid date \"yesterday\".\n"},
        {{"import", notArchive}, 1, "Unknow file format.\n"},
        {{"set", "Home", "--colour"}, 2, "usage: quillo-cli set *"},
        {{"new"}, 2, "usage: quillo-cli new *"},
        {{"frobnicate"}, 2, "quillo-cli: unknown command \"frobnicate\" (see --help)\n"},
    };
    expectOutcomes(cases);
    // Still the one album under its old title: no refused "new" left a folder that is listed, and
    // the refused "set --title" renamed nothing.
    EXPECT_EQ(cli({"albums"}).out, QStringLiteral("Home\n"));

    // "--help" after a command explains it and is never taken for a title.
    const Result help = cli({"new", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: quillo-cli new TITLE")));
    EXPECT_EQ(cli({"albums"}).out, QStringLiteral("Home\n"));
    const Result all = cli({"--help"});
    EXPECT_EQ(all.code, 0);
    // Two spaces are put before the command in the search, so a mention in running text after a
    // single space does not count as its entry in the list.
    for (const char* command : {"albums", "show TITLE", "new TITLE", "add TITLE FILE", "set TITLE",
                                "export TITLE", "import FILE", "delete TITLE"})
        EXPECT_TRUE(all.out.contains(QStringLiteral("  ") + QLatin1String(command))) << command;
}

// Deleting an album that is a link removes the link; the linked folder keeps every file.
TEST_F(AlbumCommands, DeletingALinkedAlbumKeepsTheLinkedFolder) {
    ASSERT_EQ(cli({"new", "Real"}).code, 0);
    ASSERT_EQ(cli({"add", "Real", picture("p.png", Qt::green)}).code, 0);
    // The album is created and filled the normal way, then moved out of the albums root and
    // replaced by a link under another title. The target folder must exist before the rename,
    // which does not create it.
    const QString real = home + QStringLiteral("/Pictures/Real");
    QDir().mkpath(home + QStringLiteral("/Pictures"));
    ASSERT_TRUE(QDir().rename(root + QStringLiteral("Real"), real));
    ASSERT_TRUE(QFile::link(real, root + QStringLiteral("Linked")));
    const QStringList before = QDir(real).entryList(QDir::Files);
    // The album file and the copy of the picture. Without this check two empty lists could agree
    // at the end.
    ASSERT_EQ(before.size(), 2);

    const Result deleted = cli({"delete", "Linked"});
    EXPECT_EQ(deleted.code, 0) << deleted.err.toStdString();
    // Asks about the link itself. QFileInfo::exists() follows links, so it would also be false for
    // a link left behind whose target had been deleted.
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("Linked")).isSymLink());
    EXPECT_EQ(QDir(real).entryList(QDir::Files), before);
    EXPECT_EQ(cli({"albums"}).out, QString());
}

// Adds a whole folder with one argument and reads the resulting order from the numbered lines of
// "show".
TEST_F(AlbumCommands, AddingAFolderTakesItsPicturesInCameraOrder) {
    const QString dir = makeTempDir(QStringLiteral("camera"));
    // Listed out of order on purpose of the check: sorted as plain text, IMG_10 would come before
    // IMG_2. "a.txt" is no picture and must not appear among the captions.
    for (const char* name : {"IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg", "later/IMG_3.jpg", "a.txt"}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QDir().mkpath(QFileInfo(dir + "/" + name).path());
        // writeFile returns the path it wrote, so a non-empty result counts as success for the
        // text file; the others report through QImage::save.
        ASSERT_TRUE(QString(name).endsWith(".txt") ? bool(writeFile(dir + "/" + name, "x").size())
                                                   : image.save(dir + "/" + name));
    }
    ASSERT_EQ(cli({"new", "Camera"}).code, 0);
    const Result added = cli({"add", "Camera", dir});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    const Result shown = cli({"show", "Camera"});
    QStringList captions;
    // Picture lines look like "[1] IMG_1". Everything after the first space is the caption, so
    // "[1] IMG_1" gives "IMG_1".
    for (const QString& line : shown.out.split('\n'))
        if (line.startsWith('[')) captions << line.section(' ', 1);
    // Numbers by value; the subfolder takes its place among the names ("later" after "IMG_").
    EXPECT_EQ(captions, (QStringList{"IMG_1", "IMG_2", "IMG_10", "IMG_3"}));
}

// A command whose file cannot be written in full says why on one line, ends with status 1 and
// leaves the old file as it was.
TEST_F(AlbumCommands, AWriteThatFailsIsReportedAndKeepsTheOldFile) {
    ASSERT_EQ(cli({"new", "Trip"}).code, 0);
    // Creates the settings file, so that the failing "settings" command below has an old file to
    // keep.
    ASSERT_EQ(cli({"settings", "SMTPServer", "mail"}).code, 0);
    const QString settings = home + QStringLiteral("/.config/Tansywheel/Quillo/user.reg");
    // A BMP file is not compressed: at three bytes a pixel, 300 x 300 pixels make 270000 bytes,
    // far above the 16384 allowed below.
    QImage big(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    const QString bigPicture = makeTempDir(QStringLiteral("pictures")) + QStringLiteral("/big.bmp");
    ASSERT_TRUE(big.save(bigPicture));
    // 20000 letters, also more than the limit, so a file holding this text cannot be written in
    // full.
    const QString long_(20000, QLatin1Char('x'));
    const struct {
        QStringList Arguments;
        // The file the command would rewrite; it must exist before the command runs.
        QString File;
    } cases[] = {
        {{"set", "Trip", "--description", long_}, root + QStringLiteral("Trip/album.dat")},
        {{"settings", "SMTPServer", long_}, settings},
        {{"add", "Trip", picture("small.png", Qt::red), bigPicture},
         root + QStringLiteral("Trip/album.dat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.first().toStdString());
        const QByteArray before = readFile(c.File);
        // The names around the file are noted as well, so a half-written temporary file left
        // beside it would show up.
        const QStringList around = QDir(QFileInfo(c.File).path()).entryList(QDir::Files);
        const Result r = cliLimited(16 * 1024, c.Arguments);
        EXPECT_EQ(r.code, 1);
        // The system's own text for a write beyond the size limit, so the message has to pass on
        // the real reason.
        EXPECT_TRUE(r.err.contains(QStringLiteral("File too large"))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        // "add" is left out because it does change the album: the small picture fits under the
        // limit and is recorded before the big one fails.
        if (c.Arguments.first() != QLatin1String("add")) {
            EXPECT_EQ(readFile(c.File), before);
            EXPECT_EQ(QDir(QFileInfo(c.File).path()).entryList(QDir::Files), around);
        }
    }
    // The add kept the small picture it copied before the big one, and nothing else.
    const Result shown = cli({"show", "Trip"});
    EXPECT_TRUE(shown.out.contains(QStringLiteral("Pictures: 1\n"))) << shown.out.toStdString();
    // The part of the big picture that was copied must be gone, so a single file with a generated
    // name remains.
    EXPECT_EQ(QDir(root + QStringLiteral("Trip")).entryList({"photo*"}, QDir::Files).size(), 1);
}

// A damaged album: show ends with status 1, a change is refused and the file stays; repair
// keeps it aside and lists the pictures again.
TEST_F(AlbumCommands, ADamagedAlbumIsRefusedUntilRepaired) {
    ASSERT_EQ(cli({"new", "Trip"}).code, 0);
    ASSERT_EQ(cli({"add", "Trip", picture("a.png", Qt::red), picture("b.png", Qt::blue)}).code, 0);
    const QString file = root + QStringLiteral("Trip/album.dat");
    // Dropping the last 20 bytes leaves a file that starts correctly and ends too early, so the
    // reader fails part-way and not at the header.
    const QByteArray cut = readFile(file).chopped(20);
    writeFile(file, cut);
    const Result shown = cli({"show", "Trip"});
    EXPECT_EQ(shown.code, 1);
    EXPECT_TRUE(shown.err.contains(QStringLiteral("Stream read error"))) << shown.err.toStdString();
    const Result added = cli({"add", "Trip", picture("c.png", Qt::green)});
    EXPECT_EQ(added.code, 1);
    EXPECT_TRUE(added.err.contains(QStringLiteral("could not be read"))) << added.err.toStdString();
    // A change rewrites the whole album file. Had "add" gone on with what could be read, the rest
    // of the old contents would have been lost here.
    EXPECT_EQ(readFile(file), cut);
    const Result repaired = cli({"repair", "Trip"});
    EXPECT_EQ(repaired.code, 0) << repaired.err.toStdString();
    EXPECT_TRUE(repaired.out.contains(QStringLiteral("Pictures: 2"))) << repaired.out.toStdString();
    // The damaged file is moved to a name with a varying end, hence the pattern; one match means
    // it was kept once.
    EXPECT_EQ(QDir(root + QStringLiteral("Trip")).entryList({"album.dat.damaged-*"}).size(), 1);
    EXPECT_EQ(cli({"show", "Trip"}).code, 0);
    EXPECT_EQ(cli({"repair", "Trip"}).code, 1); // nothing to repair
}

// "picture" prints a picture's fields and sets them, as the picture's properties dialog does;
// a refused value changes nothing.
TEST_F(AlbumCommands, PictureFieldsPrintedAndSet) {
    ASSERT_EQ(cli({"new", "Trip"}).code, 0);
    ASSERT_EQ(
        cli({"add", "Trip", picture("beach day.jpg", Qt::blue), picture("b.png", Qt::red)}).code,
        0);
    // Pictures are numbered from 1, as in the output of "show", so 2 is "b.png".
    const Result before = cli({"picture", "Trip", "2"});
    ASSERT_EQ(before.code, 0) << before.err.toStdString();
    EXPECT_TRUE(before.out.startsWith(QStringLiteral("Caption: b\nFile: photo")))
        << before.out.toStdString();

    // Sets all fields in one command. The letters outside ASCII check that arguments, album file
    // and output agree on the encoding.
    const Result set = cli({"picture", "Trip", "2", "--caption", "Rød båt", "--description",
                            "At the pier", "--keywords", "boats, harbour", "--place",
                            "Old Port, Marseille", "--date", "2019-06-01T12:30:45"});
    ASSERT_EQ(set.code, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, QString());
    // Read after the successful change, so that the comparison at the end covers the refused
    // commands alone.
    const QByteArray albumFile = readFile(root + QStringLiteral("Trip/album.dat"));
    const Result after = cli({"picture", "Trip", "2"});
    ASSERT_EQ(after.code, 0);
    // fromUtf8 is needed here: read as Latin-1, the two bytes of "ø" would become two characters
    // and the line would not be found.
    for (const char* line :
         {"Caption: Rød båt\n", "Date: 2019-06-01T12:30:45\n", "Place: Old Port, Marseille\n",
          "Keywords: boats, harbour\n", "Description: At the pier\n"})
        EXPECT_TRUE(after.out.contains(QString::fromUtf8(line))) << line << after.out.toStdString();
    EXPECT_TRUE(cli({"show", "Trip"}).out.contains(QStringLiteral("[2] Rød båt\n")));
    EXPECT_TRUE(
        cli({"picture", "Trip", "1"}).out.startsWith(QStringLiteral("Caption: beach day\n")));

    // In the third case the caption is valid and the date is not; the caption must not be stored
    // either. A number out of range, 0 or 3, gives status 1, while "two" is no number and gives
    // the usage text.
    const Outcome cases[] = {
        {{"picture", "Trip", "3"}, 1, "Album \"Trip\" has no picture 3 (it has 2).\n"},
        {{"picture", "Trip", "0", "--place", "x"},
         1,
         "Album \"Trip\" has no picture 0 (it has 2).\n"},
        {{"picture", "Trip", "2", "--caption", "x", "--date", "soon"},
         1,
         "Invalid date \"soon\".\n"},
        {{"picture", "Nope", "1"}, 1, "Album \"Nope\" not found.\n"},
        {{"picture", "Trip", "two"}, 2, "usage: quillo-cli picture *"},
        {{"picture", "Trip"}, 2, "usage: quillo-cli picture *"},
    };
    expectOutcomes(cases);
    EXPECT_EQ(readFile(root + QStringLiteral("Trip/album.dat")), albumFile);
}
