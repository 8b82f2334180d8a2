// quillo-cli's picture commands as a script sees them: output lines, messages, exit status.
#include "imaging/rgb_image.h"
#include "tests/imaging/fixtures.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quillo;

namespace {
using CliRun = test::ProgramRun;

CliRun cli(const QStringList& args) {
    return test::runBuiltProgram(QStringLiteral("quillo-cli"), args);
}
} // namespace

TEST(CliImaging, ConvertFilterAndThumbs) {
    const QString dir = test::makeTempDir(QStringLiteral("cli"));
    ASSERT_TRUE(test::patternImage(400, 300).SaveToFile(dir + "/b.png"));
    ASSERT_TRUE(test::patternImage(300, 400).SaveToFile(dir + "/A.jpg"));
    test::writeFile(dir + "/c.emf", "not readable");
    test::writeFile(dir + "/notes.txt", "not a picture name");

    CliRun r = cli({"convert", dir + "/b.png", dir + "/b.tga"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    TRGBImage back;
    EXPECT_TRUE(back.LoadFromFile(dir + "/b.tga"));
    r = cli({"convert", dir + "/b.png", dir + "/b.jpeg"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Cannot save a file. Unsupported file extension."));
    EXPECT_EQ(cli({"convert", dir + "/none.png", dir + "/x.png"}).code, 1);

    QFile::copy(dir + "/A.jpg", dir + "/d.jpeg");
    const QByteArray jpeg = test::readFile(dir + "/d.jpeg");
    r = cli({"filter", "grayscale", dir + "/b.png", dir + "/d.jpeg"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Cannot save a file. Unsupported file extension."));
    EXPECT_EQ(test::readFile(dir + "/d.jpeg"), jpeg);
    ASSERT_TRUE(back.LoadFromFile(dir + "/b.png"));
    EXPECT_EQ(back.Pixels()[0], back.Pixels()[1]);                 // gray now
    EXPECT_EQ(cli({"filter", "Lighten", dir + "/b.png"}).code, 2); // keys are case-sensitive

    r = cli({"thumbs", dir, "--box", "64", "--out", dir + "/th"});
    EXPECT_EQ(r.code, 1); // the EMF file fails
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{"A.jpg 300x400 -> 48x64", "b.png 400x300 -> 64x48",
                           "b.tga 400x300 -> 64x48", "c.emf failed", "d.jpeg 300x400 -> 48x64"}));
    ASSERT_TRUE(back.LoadFromFile(dir + "/th/A.jpg.png"));
    EXPECT_EQ(QSize(back.Width(), back.Height()), QSize(48, 64));
}
