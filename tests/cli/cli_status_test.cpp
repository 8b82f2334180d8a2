// What a script sees of quillo-cli and quillo-bench when a job cannot be done as asked: the exit
// status and the one line on standard error. Status 2: the command line itself is wrong, and
// nothing is touched.
#include "tests/support/test_env.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

struct Invocation {
    QString program; // in the build folder
    QStringList args;
    int code;
    QString line; // the start of the one line on standard error, then '*', then a part of it
};

// Runs the invocation with the albums root under Home.
ProgramRun runIn(const QString& home, const Invocation& c) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    return runBuiltProgram(c.program, c.args, env);
}

void expectOneLine(const Invocation& c, const ProgramRun& r) {
    SCOPED_TRACE((c.program + QLatin1Char(' ') + c.args.join(QLatin1Char(' '))).toStdString());
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(QLatin1Char('\n')));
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
    const QByteArray photoBytes = readFile(photo);
    const QString missing = dir + QStringLiteral("/missing");
    const QString cli = QStringLiteral("quillo-cli");
    const QString bench = QStringLiteral("quillo-bench");
    ASSERT_EQ(runIn(home, {cli, {"new", "Home"}, 0, {}}).code, 0);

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
    EXPECT_EQ(readFile(photo), photoBytes);
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("photo.png")});
    EXPECT_EQ(runIn(home, {cli, {"albums"}, 0, {}}).out, QStringLiteral("Home\n"));
}

TEST(CliStatus, HelpOfACommandIsNeverTakenForAnArgument) {
    const QString home = makeTempDir(QStringLiteral("home"));
    for (const QStringList& args : {QStringList{"new", "--help"}, QStringList{"new", "Trip", "-h"},
                                    QStringList{"rotate", "--cw", "--help"}}) {
        const ProgramRun r = runIn(home, {QStringLiteral("quillo-cli"), args, 0, {}});
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: quillo-cli ") + args[0] + ' '))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("\n  --"))) << "the options are listed";
    }
    EXPECT_EQ(runIn(home, {QStringLiteral("quillo-cli"), {"albums"}, 0, {}}).out, QString());
}
