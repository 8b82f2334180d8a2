// SPDX-License-Identifier: GPL-3.0-or-later
// What a script sees of quillo-cli and quillo-bench when a job cannot be done as asked: the exit
// status and the one line on standard error. Status 2: the command line itself is wrong, and
// nothing is touched; status 1: the job was not done in full (a damaged album, pictures that
// could not be read, output that could not be written).
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// For example, "usage: quillo-cli new TITLE*(missing TITLE)" asks for a line that starts with the
// usage and has the reason somewhere in it. Usage texts can grow in between without breaking the
// case.
struct Invocation {
    QString program; // in the build folder
    QStringList args;
    int code;
    QString line; // the start of the one line on standard error, then '*', then a part of it
};

// Only HOME is replaced and the rest of the environment is kept, so each test has albums of its
// own, under Documents/My Albums of that folder.
QProcessEnvironment homeAt(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    return env;
}

// Runs the invocation with the albums root under Home.
ProgramRun runIn(const QString& home, const Invocation& c) {
    // Only the program and its arguments are used here; the code and line are for expectOneLine,
    // so calls that just prepare something pass an empty line.
    return runBuiltProgram(c.program, c.args, homeAt(home));
}

// The same with standard output closed, or going to a full device.
enum class Output { Closed, Full };
ProgramRun runWithOutput(const QString& home, const QStringList& args, Output output) {
    QProcess process;
    process.setProcessEnvironment(homeAt(home));
    const QString cli = qEnvironmentVariable("QUILLO_BUILD_DIR") + QStringLiteral("/quillo-cli");
    if (output == Output::Full) {
        // Each write to /dev/full fails with "No space left on device", which gives a full disk
        // without filling one.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(cli, args);
    } else {
        // The shell closes descriptor 1 and then replaces itself through exec, so the exit status
        // and standard error are those of quillo-cli. The program's path arrives as $0 and its
        // arguments as $@, which keeps spaces in them intact.
        process.start(QStringLiteral("/bin/sh"),
                      QStringList{"-c", "exec \"$0\" \"$@\" >&-", cli} + args);
    }
    ProgramRun r;
    // If the program does not end within 60 seconds, the result is returned as it was constructed,
    // without a code or text from the run.
    if (!process.waitForFinished(60000)) return r;
    // A crash becomes -1, which cannot be mistaken for status 1 or 2.
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

QString picture(const QString& path) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // EXPECT and not ASSERT, since ASSERT can be used only in functions that return nothing.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

void expectOneLine(const Invocation& c, const ProgramRun& r) {
    SCOPED_TRACE((c.program + QLatin1Char(' ') + c.args.join(QLatin1Char(' '))).toStdString());
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    // One newline, and that one at the very end, means exactly one complete line.
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(QLatin1Char('\n')));
    // Split at the first '*'. Without one the whole text must be the start and the part is empty,
    // which any line contains; the same goes for a '*' at the end.
    const QString start = c.line.section(QLatin1Char('*'), 0, 0);
    const QString part = c.line.section(QLatin1Char('*'), 1);
    EXPECT_TRUE(r.err.startsWith(start)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(part)) << r.err.toStdString();
}

} // namespace

TEST(CliStatus, UsageErrorsSayWhyInOneLineAndTouchNothing) {
    const QString home = makeTempDir(QStringLiteral("home"));
    const QString dir = makeTempDir(QStringLiteral("files"));
    const QString photo = dir + QStringLiteral("/photo.png");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo));
    // Kept to show at the end that no refused command rewrote the picture, not even the rotate
    // cases that name it.
    const QByteArray photoBytes = readFile(photo);
    const QString missing = dir + QStringLiteral("/missing");
    const QString cli = QStringLiteral("quillo-cli");
    const QString bench = QStringLiteral("quillo-bench");
    // The album exists, so the cases that name it fail because of their options and not because
    // the album is not found.
    ASSERT_EQ(runIn(home, {cli, {"new", "Home"}, 0, {}}).code, 0);

    // Numbers are tried just outside their limits, such as 0 for a box from 1 to 4096 and 71 for a
    // resolution from 72 to 2400. Giving --half twice is refused like two different directions.
    // The last two cases give the same unknown command to both programs, and each must answer with
    // its own name.
    const Invocation cases[] = {
        {cli, {}, 2, "usage: quillo-cli COMMAND*--help"},
        {cli, {"frobnicate"}, 2, "quillo-cli: unknown command \"frobnicate\"*"},
        {cli, {"albums", "extra"}, 2, "usage: quillo-cli albums*(unexpected argument \"extra\")"},
        {cli, {"new"}, 2, "usage: quillo-cli new TITLE*(missing TITLE)"},
        {cli, {"convert", photo}, 2, "usage: quillo-cli convert IN OUT*(missing OUT)"},
        {cli,
         {"set", "Home", "--colour", "red"},
         2,
         "usage: quillo-cli set*unknown option \"--colour\""},
        {cli, {"set", "Home", "--title"}, 2, "usage: quillo-cli set*missing value after '--title'"},
        {cli,
         {"rotate", "--cw", "--ccw", photo},
         2,
         "usage: quillo-cli rotate*(--cw and --ccw exclude each other)"},
        {cli,
         {"rotate", "--half", "--half", photo},
         2,
         "usage: quillo-cli rotate*exclude each other"},
        {cli,
         {"rotate", photo},
         2,
         "usage: quillo-cli rotate*(one of --cw, --ccw, --half, --flip-h, --flip-v is needed)"},
        {cli,
         {"thumbs", missing},
         2,
         "usage: quillo-cli thumbs*\"" + missing + "\" does not exist"},
        {cli,
         {"thumbs", dir, "--box", "0"},
         2,
         "usage: quillo-cli thumbs*--box \"0\": a whole number from 1 to 4096"},
        {cli,
         {"print", "Home", "--pdf", dir + "/x.pdf", "--dpi", "71"},
         2,
         "usage: quillo-cli print*from 72 to 2400"},
        {cli,
         {"print", "Home", "--pdf", dir + "/x.pdf", "--layout", "9x13"},
         2,
         "usage: quillo-cli print*one of one, 3.5x5,"},
        {cli,
         {"print", "Home", "--pages", "1-2"},
         2,
         "usage: quillo-cli print*(missing --pdf FILE)"},
        {cli,
         {"publish", "Home", "--out", dir + "/o", "--resize", "0x10"},
         2,
         "usage: quillo-cli publish*--resize \"0x10\""},
        {cli,
         {"publish", "Home", "--out", dir + "/o", "--templates-root", missing},
         2,
         "usage: quillo-cli publish*an existing folder"},
        {cli, {"burn", "--list", "Home"}, 2, "usage: quillo-cli burn*(--list is given alone)"},
        {cli,
         {"scan", "Home", "--resolution", "many"},
         2,
         "usage: quillo-cli scan*--resolution \"many\""},
        {cli, {"mail", "Home", "--to", " "}, 2, "usage: quillo-cli mail*--to \" \""},
        {bench, {"op", "bogus", photo}, 2, "usage: quillo-bench op*unknown operation \"bogus\""},
        {bench, {"op", "jpeg", photo}, 2, "usage: quillo-bench op*jpeg writes OUT"},
        {bench, {"load-albums", missing}, 2, "usage: quillo-bench load-albums*does not exist"},
        {bench, {"bench-op", "none", photo}, 2, "quillo-bench: unknown command*"},
        {cli, {"bench-op", "none", photo}, 2, "quillo-cli: unknown command \"bench-op\"*"},
    };
    for (const Invocation& c : cases)
        expectOneLine(c, runIn(home, c));
    // The cases named files and folders such as x.pdf and o inside dir. That photo.png is
    // unchanged and still alone there shows that the arguments were checked before anything was
    // written.
    EXPECT_EQ(readFile(photo), photoBytes);
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("photo.png")});
    EXPECT_EQ(runIn(home, {cli, {"albums"}, 0, {}}).out, QStringLiteral("Home\n"));
}

TEST(CliStatus, HelpOfACommandIsNeverTakenForAnArgument) {
    const QString home = makeTempDir(QStringLiteral("home"));
    // Help has to win over the other arguments wherever it stands: "new --help" must not make an
    // album of that name, "new Trip -h" must not make Trip, and "rotate --cw --help" must not
    // complain about the file that is not given.
    for (const QStringList& args : {QStringList{"new", "--help"}, QStringList{"new", "Trip", "-h"},
                                    QStringList{"rotate", "--cw", "--help"}}) {
        const ProgramRun r = runIn(home, {QStringLiteral("quillo-cli"), args, 0, {}});
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: quillo-cli ") + args[0] + ' '))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("\n  --"))) << "the options are listed";
    }
    // With no album at all the list is empty, so neither new command created one.
    EXPECT_EQ(runIn(home, {QStringLiteral("quillo-cli"), {"albums"}, 0, {}}).out, QString());
}

// One album holds a picture no library reads; another album's file is damaged.
class UnfinishedJobs : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(dir + "/pictures");
        picture(dir + "/pictures/a.png");
        // The name says JPEG but the content is text. Adding it succeeds, as the ASSERT below
        // requires, and only the jobs that read the picture find out.
        writeFile(dir + "/pictures/broken.jpg", "not a picture");
        // A line break in a file name is allowed here and would split any message or listing that
        // printed it as it is.
        picture(dir + "/pictures/two\nlines.png");
        ASSERT_EQ(cli({"new", "Good"}).code, 0);
        ASSERT_EQ(cli({"add", "Good", dir + "/pictures"}).code, 0);
        ASSERT_EQ(cli({"new", "Damaged"}).code, 0);
        // Written last, over the album file that "new" has just made, so the album is still found
        // by its title but cannot be read.
        writeFile(damagedFile, "garbage");
    }
    ProgramRun cli(const QStringList& args) const {
        return runIn(home, {QStringLiteral("quillo-cli"), args, 0, {}});
    }

    const QString home = makeTempDir(QStringLiteral("home"));
    const QString dir = makeTempDir(QStringLiteral("files"));
    // Built from home, so it must be declared after it: members are initialised in the order of
    // their declaration.
    const QString damagedFile = home + "/Documents/My Albums/Damaged/album.dat";
};

TEST_F(UnfinishedJobs, SayWhatWasNotDoneInOneLineWithStatus1) {
    const QString cli = QStringLiteral("quillo-cli");
    // The same start for each command that meets the damaged album, whether it reads or changes
    // it; what follows it is left open.
    const QString damaged = "The album \"Damaged\" could not be read: *";
    QDir().mkpath(dir + "/more");
    picture(dir + "/more/c.png");
    // The link points to a file that was never made. The folder lists it as a picture but copying
    // it fails, while c.png beside it is added: 1 of 2.
    ASSERT_TRUE(QFile::link(dir + "/gone.jpg", dir + "/more/dangling.jpg"));
    // The cases run in this order on the same two albums. Good holds three pictures, of which only
    // broken.jpg cannot be read, so each job on it does the rest and still ends with status 1.
    const Invocation cases[] = {
        {cli, {"albums"}, 1, damaged},
        {cli, {"show", "Damaged"}, 1, damaged},
        {cli, {"set", "Damaged", "--description", "new"}, 1, damaged},
        {cli, {"add", "Damaged", dir + "/pictures/a.png"}, 1, damaged},
        {cli,
         {"print", "Good", "--pdf", dir + "/good.pdf"},
         1,
         "1 picture(s) could not be read and are not printed; the first: *.jpg"},
        {cli,
         {"publish", "Good", "--out", dir + "/small", "--resize", "16x16"},
         1,
         "1 picture(s) could not be read, so they are not resized (their photos are the original "
         "files); the first: \"*.jpg\""},
        {cli,
         {"publish", "Good", "--out", dir + "/web"},
         1,
         "1 picture(s) could not be read (their thumbnails show the failure mark)*"},
        {cli,
         {"burn", "Good", "--device", "stdio:" + dir + "/good.iso"},
         1,
         "1 picture(s) could not be read (their thumbnails show the failure mark)*"},
        {cli,
         {"add", "Good", dir + "/more"},
         1,
         "1 of 2 pictures could not be added: Cannot copy \"" + dir +
             "/more/dangling.jpg\" into the album. No such file or directory\n*"},
        {cli,
         {"thumbs", dir + "/pictures"},
         1,
         "1 of 3 picture(s) could not be read; they have no thumbnails.*"},
    };
    // Taken before the cases run, because "set" and "add" among them would normally write the
    // album's file.
    const QByteArray damagedBytes = readFile(damagedFile);
    for (const Invocation& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ProgramRun r = runIn(home, c);
        expectOneLine(c, r);
        // A job done in part must not claim success on standard output while standard error says
        // otherwise.
        EXPECT_FALSE(r.out.contains(QLatin1String("success"))) << r.out.toStdString();
    }
    EXPECT_EQ(readFile(damagedFile), damagedBytes) << "a damaged album is never written";
    EXPECT_TRUE(QFile::exists(dir + "/good.pdf")) << "what could be printed is there";
    EXPECT_TRUE(QFile::exists(dir + "/good.iso")) << "the disc is written all the same";

    // Jobs that do not touch the damaged album are done, and it can still be deleted.
    EXPECT_EQ(this->cli({"show", "Good"}).code, 0);
    EXPECT_EQ(this->cli({"delete", "Damaged"}).code, 0);
    EXPECT_EQ(this->cli({"albums"}).out, QStringLiteral("Good\n"));
}

TEST_F(UnfinishedJobs, OutputThatCannotBeWrittenIsAFailure) {
    // The reasons are the system's own texts for writing to a closed descriptor and to a full
    // device.
    for (const auto& [output, reason] : {std::pair{Output::Closed, "Bad file descriptor"},
                                         std::pair{Output::Full, "No space left on device"}}) {
        const ProgramRun r = runWithOutput(home, {"show", "Good"}, output);
        EXPECT_EQ(r.code, 1) << reason;
        // The whole text is compared, so the failure is reported once and nothing else is printed
        // with it.
        EXPECT_EQ(r.err.toStdString(),
                  std::string("quillo-cli: the output could not be written: ") + reason + "\n");
    }
    // The lines meant for the closed output go nowhere, never into a file the job writes.
    QDir().mkpath(dir + "/fine");
    picture(dir + "/fine/b.png");
    // A separate album with one readable picture: broken.jpg in Good would give status 1 by itself
    // and hide whether the output was the cause.
    ASSERT_EQ(cli({"new", "Fine"}).code, 0);
    ASSERT_EQ(cli({"add", "Fine", dir + "/fine/b.png"}).code, 0);
    // A newly opened file gets the lowest free descriptor. With 1 closed, that could be a page
    // being written, and the progress lines meant for standard output would then end up inside it.
    const ProgramRun r =
        runWithOutput(home, {"publish", "Fine", "--out", dir + "/site"}, Output::Closed);
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    for (const QString& page : QDir(dir + "/site").entryList({"*.html"}, QDir::Files))
        EXPECT_FALSE(readFile(dir + "/site/" + page).contains("Creating the album"))
            << page.toStdString();
}

TEST_F(UnfinishedJobs, ShowKeepsEachValueOnItsLine) {
    // The description has a line break, the start of a terminal colour code and a backslash, each
    // of which could spoil a listing in its own way.
    ASSERT_EQ(cli({"set", "Good", "--description", "two\nlines\x1b[31m\\"}).code, 0);
    const ProgramRun r = cli({"show", "Good"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Seven lines for the album and seven for each of its three pictures, 28 in all. A line break
    // printed as it is would make it more.
    EXPECT_EQ(lines.size(), 7 + 3 * 7) << r.out.toStdString();
    // The break is shown as \n and the escape character as \x1b. The backslash is doubled, so a
    // real backslash followed by an n can be told from a line break.
    EXPECT_TRUE(lines.contains(QStringLiteral("Description: two\\nlines\\x1b[31m\\\\")))
        << r.out.toStdString();
    // The third picture's title comes from its file name without the extension, and its line break
    // is shown in the same way.
    EXPECT_TRUE(lines.contains(QStringLiteral("[3] two\\nlines"))) << r.out.toStdString();
}
