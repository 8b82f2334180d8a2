// SPDX-License-Identifier: GPL-3.0-or-later
// Crafted pictures through quillo-cli, each in a process of its own so that its peak memory can
// be read: small files that claim huge chunks or pictures get a clear answer in bounded memory,
// and a FIFO named like a picture does not make a command wait.
#include "imaging/decode_budget.h"
#include "tests/imaging/fixtures.h"
#include "tests/support/sanitizer.h"
#include "tests/support/test_env.h"

#include <Magick++.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace quillo;
using test::kAddressSanitizer;

namespace {

struct Measured {
    int code = -1;
    qint64 peakMB = 0;
    QString err;
};

// Runs quillo-cli with Arguments (bytes, as a shell passes them) and reads its peak resident
// memory from wait4.
Measured runMeasured(const QList<QByteArray>& Arguments, const QString& ErrFile) {
    const QByteArray program =
        QFile::encodeName(qEnvironmentVariable("QUILLO_BUILD_DIR") + QStringLiteral("/quillo-cli"));
    QList<QByteArray> bytes{program};
    bytes += Arguments;
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, QFile::encodeName(ErrFile).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    Measured m;
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return m;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return m;
    m.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m.peakMB = usage.ru_maxrss / 1024;
    m.err = QString::fromUtf8(test::readFile(ErrFile));
    return m;
}

Measured runMeasured(const QStringList& Arguments, const QString& ErrFile) {
    QList<QByteArray> bytes;
    for (const QString& a : Arguments)
        bytes.append(QFile::encodeName(a));
    return runMeasured(bytes, ErrFile);
}

QByteArray pngSignatureAndHeader() {
    return test::zeroPng(1, 1).left(8 + 25); // signature and IHDR of a 1 x 1 picture
}

// A JPEG whose frame header claims Width x Height; the scan data is that of a 64 x 64 picture.
QByteArray claimingJpeg(int Width, int Height, bool Progressive) {
    const TRGBImage small = test::patternImage(64, 64);
    Magick::InitializeMagick(nullptr);
    Magick::Image m(64, 64, "RGB", Magick::CharPixel, small.Pixels());
    m.magick("JPEG");
    if (Progressive) m.interlaceType(Magick::PlaneInterlace);
    Magick::Blob blob;
    m.write(&blob);
    QByteArray d(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    for (qsizetype i = 2; i + 9 < d.size();) {
        const uchar marker = uchar(d[i + 1]);
        if (marker == 0xC0 || marker == 0xC2) {
            d[i + 5] = char(Height >> 8), d[i + 6] = char(Height);
            d[i + 7] = char(Width >> 8), d[i + 8] = char(Width);
            break;
        }
        i += 2 + ((uchar(d[i + 2]) << 8) | uchar(d[i + 3]));
    }
    return d;
}

} // namespace

TEST(HostileInput, CraftedPicturesGetAnAnswerInBoundedMemory) {
    const QString dir = test::makeTempDir(QStringLiteral("hostile"));
    const qint64 Gig = qint64(1) << 30;
    // The thumbnail decodes' shared budget and the program itself.
    const qint64 thumbsCeiling = (TDecodeBudget::Total >> 20) + 50;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* command; // convert: to a JPEG; thumbs: of a folder holding only this file
        int code;
        qint64 ceilingMB;
    } cases[] = {
        {"text_claim.png", pngSignatureAndHeader() + test::pngChunk("tEXt", "a\0b", Gig), "convert",
         1, 80},
        {"palette_claim.png", pngSignatureAndHeader() + test::pngChunk("PLTE", "abc", Gig),
         "thumbs", 1, 80},
        {"text_bomb.png",
         test::zeroPng(
             64, 64, 0,
             test::pngChunk("zTXt", QByteArray("Comment\0\0", 9) + test::zeros(qint64(256) << 20))),
         "convert", 0, 80},
        {"profile_bomb.png",
         test::zeroPng(
             64, 64, 2,
             test::pngChunk("iCCP", QByteArray("icc\0\0", 5) + test::zeros(qint64(256) << 20))),
         "thumbs", 0, 80},
        {"gray64mp.png", test::zeroPng(8000, 8000), "thumbs", 0, thumbsCeiling},
        {"gray64mp_whole.png", test::zeroPng(8000, 8000), "convert", 0, 64 * 3 + 300},
        {"rgb24mp.png", test::zeroPng(6000, 4000, 2), "thumbs", 0, thumbsCeiling},
        {"progressive24mp.jpg", claimingJpeg(6000, 4000, true), "thumbs", 0, thumbsCeiling},
        {"progressive400mp.jpg", claimingJpeg(20000, 20000, true), "convert", 1, 80},
        {"progressive400mp_thumb.jpg", claimingJpeg(20000, 20000, true), "thumbs", 1, 80},
        {"baseline4gp.jpg", claimingJpeg(65000, 65000, false), "thumbs", 1, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir + QLatin1Char('/') + QString::fromLatin1(c.name) + ".d";
        const QString file = test::writeFile(folder + QLatin1Char('/') + c.name, c.bytes);
        EXPECT_LT(c.bytes.size(), 2 << 20);
        const Measured m = qstrcmp(c.command, "convert") == 0
                               ? runMeasured({"convert", file, dir + "/out.jpg"}, dir + "/err.txt")
                               : runMeasured({"thumbs", folder, "--no-cache"}, dir + "/err.txt");
        EXPECT_EQ(m.code, c.code) << m.err.toStdString();
        // AddressSanitizer's shadow memory and quarantine count in the peak: the ceilings hold
        // for the program as shipped.
        if (!kAddressSanitizer) {
            EXPECT_LE(m.peakMB, c.ceilingMB);
        }
        // convert says why in one line; thumbs prints "NAME failed: why" among its results and
        // counts the failures in one line.
        if (c.code != 0) {
            EXPECT_EQ(m.err.count(QLatin1Char('\n')), 1) << m.err.toStdString();
        }
    }
}

// A FIFO named like a picture is not opened for reading (that would wait for a writer forever).
TEST(HostileInput, AFifoNamedLikeAPictureDoesNotWait) {
    const QString dir = test::makeTempDir(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir + "/still.jpg").constData(), 0600), 0);
    const test::ProgramRun thumbs =
        test::runBuiltProgram(QStringLiteral("quillo-cli"),
                              {QStringLiteral("thumbs"), dir, QStringLiteral("--no-cache")});
    EXPECT_EQ(thumbs.code, 0) << thumbs.err.toStdString(); // not a picture file: not listed
    const test::ProgramRun convert =
        test::runBuiltProgram(QStringLiteral("quillo-cli"),
                              {QStringLiteral("convert"), dir + "/still.jpg", dir + "/o.png"});
    EXPECT_EQ(convert.code, 1);
}

// A picture the user merely cannot read gets no failure entry in the shared thumbnail cache
// (such an entry would outlive a chmod, which leaves the file's time as it was): once readable
// it gets its thumbnail. As root the command runs as nobody, for whom permissions hold.
TEST(HostileInput, AnUnreadablePictureIsTriedAgainOnceReadable) {
    const QString dir = test::makeTempDir(QStringLiteral("unreadable"));
    const QString cacheHome = test::makeTempDir(QStringLiteral("unreadable-cache"));
    QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    QFile::setPermissions(cacheHome, QFileDevice::Permissions(0x7777));
    // The other user may pass through the sandbox's folders (mkdtemp makes them 0700).
    for (QString up = QFileInfo(dir).absolutePath(); up.size() > 1;
         up = QFileInfo(up).absolutePath()) {
        const QFileDevice::Permissions now = QFileInfo(up).permissions();
        if (!(now & QFileDevice::ExeOther)) QFile::setPermissions(up, now | QFileDevice::ExeOther);
    }
    const QString photo = dir + "/photo.jpg";
    ASSERT_TRUE(test::patternImage(400, 300).SaveToFile(photo));
    {
        QFile f(photo); // an hour old: files changed just now are not cached
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
    }
    const auto thumbs = [&] {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), cacheHome + "/config");
        process.setProcessEnvironment(env);
        const QString cli = qEnvironmentVariable("QUILLO_BUILD_DIR") + "/quillo-cli";
        const QStringList args{"thumbs", dir};
        if (geteuid() == 0)
            process.start(
                "setpriv",
                QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", cli} + args);
        else
            process.start(cli, args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    QFile::setPermissions(photo, QFileDevice::Permissions());
    EXPECT_EQ(thumbs(), "photo.jpg failed: Permission denied");
    EXPECT_TRUE(QDir(cacheHome + "/thumbnails/fail").entryList(QDir::Files).isEmpty());
    for (const QFileInfo& folder :
         QDir(cacheHome + "/thumbnails/fail").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(QDir(folder.filePath()).isEmpty()) << folder.filePath().toStdString();
    QFile::setPermissions(photo, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadOther | QFileDevice::ReadGroup);
    EXPECT_EQ(thumbs(), "photo.jpg 400x300 -> 128x96");
}

// A file name that is not UTF-8, as a shell or a folder gives it: the picture can be converted,
// listed and added; an album title with such bytes is refused by the title check instead of
// being changed into other text.
TEST(HostileInput, NamesThatAreNotUtf8) {
    const QString dir = test::makeTempDir(QStringLiteral("names"));
    const QByteArray raw = QFile::encodeName(dir) + "/bad\xff\xfename.jpg";
    {
        const TRGBImage picture = test::patternImage(400, 300);
        ASSERT_TRUE(picture.SaveToFile(dir + "/good.jpg"));
        ASSERT_EQ(::rename(QFile::encodeName(dir + "/good.jpg").constData(), raw.constData()), 0);
    }
    const QString err = dir + "/err.txt";
    Measured m =
        runMeasured(QList<QByteArray>{"convert", raw, QFile::encodeName(dir) + "/o.png"}, err);
    EXPECT_EQ(m.code, 0) << m.err.toStdString();
    TRGBImage back;
    EXPECT_TRUE(back.LoadFromFile(dir + "/o.png"));
    EXPECT_EQ(back.Width(), 400);

    const test::ProgramRun thumbs =
        test::runBuiltProgram(QStringLiteral("quillo-cli"),
                              {QStringLiteral("thumbs"), dir, QStringLiteral("--no-cache")});
    EXPECT_TRUE(thumbs.out.contains(QString::fromUtf8("bad\uFFFD\uFFFDname.jpg 400x300 -> 128x96")))
        << thumbs.out.toStdString() << thumbs.err.toStdString();

    ASSERT_EQ(runMeasured(QList<QByteArray>{"new", "Names"}, err).code, 0);
    m = runMeasured(QList<QByteArray>{"add", "Names", raw}, err);
    EXPECT_EQ(m.code, 0) << m.err.toStdString();
    m = runMeasured(QList<QByteArray>{"add", "Names", QFile::encodeName(dir)}, err);
    EXPECT_EQ(m.code, 0) << m.err.toStdString();
    const test::ProgramRun show = test::runBuiltProgram(
        QStringLiteral("quillo-cli"), {QStringLiteral("show"), QStringLiteral("Names")});
    EXPECT_EQ(show.out.count(QStringLiteral("name")), 2) << show.out.toStdString();

    m = runMeasured(QList<QByteArray>{"new", "caf\xe9"}, err);
    EXPECT_EQ(m.code, 1);
    EXPECT_TRUE(m.err.contains("invalid characters")) << m.err.toStdString();
}

// A failed save or read says why, in the system's words, in one line.
TEST(HostileInput, FailuresSayWhy) {
    const QString dir = test::makeTempDir(QStringLiteral("why"));
    ASSERT_TRUE(test::patternImage(40, 30).SaveToFile(dir + "/p.png"));
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"convert", dir + "/p.png", dir + "/missing/x.png"}, "No such file or directory"},
        {{"convert", dir + "/p.png", dir + "/" + QString(300, QLatin1Char('a')) + ".png"},
         "File name too long"},
        {{"convert", dir + "/none.png", dir + "/x.png"}, "(No such file or directory)"},
    };
    for (const auto& c : cases) {
        const test::ProgramRun r = test::runBuiltProgram(QStringLiteral("quillo-cli"), c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message))) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count(QLatin1Char('\n')), 0) << r.err.toStdString();
    }
}
