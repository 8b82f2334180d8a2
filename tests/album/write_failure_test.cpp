// SPDX-License-Identifier: GPL-3.0-or-later
// What a write that fails half-way leaves: every file the program rewrites (album file,
// settings, a picture written back, a shared-cache thumbnail) keeps its old bytes, no temporary
// file stays beside it, and the failure carries the system's reason. Failures come from a file
// size limit (always) and from a full tmpfs (when the test may mount one).
#include "album/album.h"
#include "album/album_archive.h"
#include "album/album_creation.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/options.h"
#include "base/whole_file_writer.h"
#include "imaging/edit_trail.h"
#include "imaging/image_codecs.h"
#include "imaging/picture_save.h"
#include "imaging/rgb_image.h"
#include "imaging/thumbnail_cache.h"
#include "platform/password.h"
#include "sharing/cd_job.h"
#include "tests/support/test_env.h"
#include "tests/support/write_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Bigger than the size limit below once compressed: noise does not shrink.
QImage noise(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate());
    return image;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

constexpr qint64 kLimit = 16 * 1024;
const QString kBig(40000, QLatin1Char('d'));     // a text that makes any of these files too big
const QString kSmall = QStringLiteral("Winter"); // a few bytes: all of them fit a write buffer

// One rewrite: Prepare makes the old file (small) in Folder and returns its path; Rewrite then
// tries new content holding Text and returns the error's message (empty when it succeeded).
struct Rewrite {
    const char* Name;
    std::function<QString(const QString& Folder)> Prepare;
    std::function<QString(const QString& Folder, const QString& Text)> Rewrite;
};

void PrintTo(const Rewrite& R, std::ostream* Out) {
    *Out << R.Name;
}

QString caught(const std::function<void()>& Write) {
    try {
        Write();
        return {};
    } catch (const Exception& e) {
        return e.message();
    }
}

std::unique_ptr<TAlbums> g_albums;
std::unique_ptr<TOptions> g_options;
std::optional<ThumbnailSource> g_source;

const Rewrite kRewrites[] = {
    {"album file",
     [](const QString& folder) {
         g_albums = std::make_unique<TAlbums>(folder);
         auto* album = new TAlbum(g_albums->RootPath());
         g_albums->Add(album);
         album->CreateNew(QStringLiteral("Trip"));
         album->SetDescription(QStringLiteral("Summer"));
         return folder + QStringLiteral("/Trip/album.dat");
     },
     [](const QString&, const QString& text) {
         return caught([&] { g_albums->Items(0)->SetDescription(text); });
     }},
    {"settings",
     [](const QString& folder) {
         g_options = std::make_unique<TOptions>(QStringLiteral("HKEY_CURRENT_USER"),
                                                QStringLiteral("\\Software\\T\\Settings"),
                                                folder + QStringLiteral("/user.reg"));
         g_options->AddString(QStringLiteral("Server"), QString());
         g_options->Option(QStringLiteral("Server")).SetAsString(QStringLiteral("mail"));
         g_options->Save();
         return folder + QStringLiteral("/user.reg");
     },
     [](const QString&, const QString& text) {
         return caught([&] {
             g_options->Option(QStringLiteral("Server")).SetAsString(text);
             g_options->SaveOption(QStringLiteral("Server"));
         });
     }},
    {"picture written back",
     [](const QString& folder) {
         QImage small(16, 16, QImage::Format_RGB32);
         small.fill(Qt::blue);
         small.save(folder + QStringLiteral("/p.jpg"));
         return folder + QStringLiteral("/p.jpg");
     },
     [](const QString& folder, const QString&) {
         TRGBImage image;
         image.AssignBitmap(noise(200));
         // Pictures say false and leave the reason for the caller to show.
         return image.SaveAsJPG(folder + QStringLiteral("/p.jpg")) ? QString()
                                                                   : codecs::lastWriteError();
     }},
    {"shared thumbnail",
     [](const QString& folder) {
         const QString picture = writeFile(folder + QStringLiteral("/src/a.jpg"), "x");
         QFile(picture).setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                    QFileDevice::FileModificationTime);
         const TThumbnailCache cache(folder + QStringLiteral("/cache"));
         g_source = cache.Describe(picture);
         QImage small(16, 16, QImage::Format_RGB32);
         small.fill(Qt::red);
         cache.Store(*g_source, ThumbnailFlavor::Normal, small, QSize(16, 16));
         return cache.EntryPath(ThumbnailFlavor::Normal, *g_source);
     },
     [](const QString& folder, const QString&) {
         const TThumbnailCache cache(folder + QStringLiteral("/cache"));
         // The cache reports nothing to the user; a failed store is logged and says false.
         return cache.Store(*g_source, ThumbnailFlavor::Normal, noise(128), QSize(128, 128))
                    ? QString()
                    : QStringLiteral("not stored");
     }},
    {"file written as a device",
     [](const QString& folder) { return writeFile(folder + QStringLiteral("/doc.pdf"), "old"); },
     [](const QString& folder, const QString& text) {
         return caught([&] {
             WholeFileWriter writer(folder + QStringLiteral("/doc.pdf"));
             const QByteArray bytes = text.toUtf8();
             // As a writer that ignores what write() says (QPdfWriter): the commit knows.
             for (qsizetype at = 0; at < bytes.size(); at += 100)
                 writer.Device().write(bytes.mid(at, 100));
             writer.Commit();
         });
     }},
};

// Files of a few bytes, written whole in one buffer: only a full disk makes them fail.
const Rewrite kSmallRewrites[] = {
    {"password key",
     [](const QString& folder) {
         return writeFile(folder + QStringLiteral("/password.key"), "not a key");
     },
     [](const QString& folder, const QString&) {
         return ProtectPasswordLocally(QStringLiteral("pw"), folder + QLatin1Char('/')).isEmpty()
                    ? QStringLiteral("not stored")
                    : QString();
     }},
    {"autorun file",
     [](const QString& folder) {
         return writeFile(folder + QStringLiteral("/autorun.inf"), "[Autorun]");
     },
     [](const QString& folder, const QString&) { return caught([&] { WriteAutorun(folder); }); }},
    {"unedited copy",
     [](const QString& folder) {
         QImage small(16, 16, QImage::Format_RGB32);
         small.fill(Qt::green);
         small.save(folder + QStringLiteral("/copy.jpg"));
         return folder + QStringLiteral("/copy.jpg");
     },
     [](const QString& folder, const QString&) {
         // A JPEG copied as it is (the same bytes), from outside the full disk.
         const QString source = makeTempDir(QStringLiteral("source")) + QStringLiteral("/s.jpg");
         QImage other(8, 8, QImage::Format_RGB32);
         other.fill(Qt::red);
         other.save(source);
         TRGBImage image;
         if (!image.LoadFromFile(source)) return QStringLiteral("no source");
         return SaveEditedPicture(image, folder + QStringLiteral("/copy.jpg"),
                                  TEditTrail::Start(source))
                    ? QString()
                    : QStringLiteral("not stored");
     }},
};

class RewriteFails : public ::testing::TestWithParam<Rewrite> {
protected:
    void TearDown() override {
        g_albums.reset();
        g_options.reset();
    }
    // Prepares in Folder, runs the rewrite inside Fail, and checks what is left.
    void check(const QString& folder, const std::function<void(const std::function<void()>&)>& fail,
               const QString& text, const QString& reason) {
        const Rewrite& rewrite = GetParam();
        const QString file = rewrite.Prepare(folder);
        const QByteArray before = readFile(file);
        ASSERT_FALSE(before.isEmpty()) << file.toStdString();
        const QStringList around = entries(QFileInfo(file).path());
        QString message;
        fail([&] { message = rewrite.Rewrite(folder, text); });
        EXPECT_FALSE(message.isEmpty()) << "the rewrite was taken as done";
        if (message != QLatin1String("not stored")) {
            EXPECT_TRUE(message.contains(reason)) << message.toStdString();
        }
        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(entries(QFileInfo(file).path()), around) << "a temporary file was left";
    }
    void checkOnAFullDisk() {
        const SmallFileSystem disk(1 << 20);
        if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot().toStdString();
        check(
            disk.Path(),
            [&](const std::function<void()>& write) {
                disk.Fill();
                write();
                disk.Unfill();
            },
            kSmall, QStringLiteral("No space left on device"));
    }
};

TEST_P(RewriteFails, PastAFileSizeLimit) {
    check(
        makeTempDir(QStringLiteral("limit")),
        [](const std::function<void()>& write) {
            FileSizeLimit limit(kLimit);
            write();
        },
        kBig, QStringLiteral("File too large"));
}

TEST_P(RewriteFails, OnAFullDisk) {
    checkOnAFullDisk();
}

class SmallRewriteFails : public RewriteFails {};

TEST_P(SmallRewriteFails, OnAFullDisk) {
    checkOnAFullDisk();
}

std::string rewriteName(const ::testing::TestParamInfo<Rewrite>& Param) {
    QString name = QString::fromLatin1(Param.param.Name);
    name.replace(QLatin1Char(' '), QString());
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, RewriteFails, ::testing::ValuesIn(kRewrites), rewriteName);
INSTANTIATE_TEST_SUITE_P(Files, SmallRewriteFails, ::testing::ValuesIn(kSmallRewrites),
                         rewriteName);

// The pictures' files of the album folder and the names its file lists, read afresh.
struct OnDisk {
    QStringList Listed;
    QStringList Files;
};

OnDisk onDisk(const QString& root, const QString& title) {
    TAlbums albums(root);
    OnDisk result;
    const TAlbum* album = albums.FindByTitle(title);
    if (!album) return result;
    for (int i = 0; i < album->Images().Count(); ++i)
        result.Listed << album->Image(i)->GetImageFileName();
    for (const QString& name : entries(album->AlbumPath()))
        if (name.startsWith(QLatin1String("photo"))) result.Files << name;
    result.Listed.sort();
    return result;
}

// A bulk add that runs out of room stops with the reason; what was copied is listed, and no
// copy stays that the album file does not list. The inode-bound case runs out where the album
// file itself cannot be written any more, so copies must be given up for it.
TEST(BulkAddFails, StopsAndKeepsTheAlbumConsistent) {
    const QString pictures = makeTempDir(QStringLiteral("pictures"));
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(
            noise(90).save(pictures + QStringLiteral("/p%1.png").arg(i, 2, 10, QChar('0'))));
    const struct {
        const char* Name;
        qint64 Bytes;
        qint64 Files;
    } disks[] = {{"little room", 400 * 1024, 0}, {"few files", 8 << 20, 14}};
    for (const auto& d : disks) {
        SCOPED_TRACE(d.Name);
        const SmallFileSystem disk(d.Bytes, d.Files);
        if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot().toStdString();
        {
            TAlbums albums(disk.Path());
            auto* album = new TAlbum(albums.RootPath());
            albums.Add(album);
            album->CreateNew(QStringLiteral("Trip"));
            const QString error = caught([&] { AddPicturesFromFolder(*album, pictures); });
            EXPECT_TRUE(error.contains(QStringLiteral("No space left on device")))
                << error.toStdString();
        }
        const OnDisk left = onDisk(disk.Path(), QStringLiteral("Trip"));
        EXPECT_GT(left.Listed.size(), 0);
        EXPECT_LT(left.Listed.size(), 30);
        EXPECT_EQ(left.Listed, left.Files);
    }
}

// The same through the size limit, which always runs: the one picture too big stops the add,
// those before it stay listed, those after it are not copied.
TEST(BulkAddFails, StopsAtTheFirstPictureThatCannotBeWritten) {
    const QString pictures = makeTempDir(QStringLiteral("pictures"));
    for (int i = 0; i < 6; ++i) {
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::green);
        ASSERT_TRUE(
            (i == 3 ? noise(120) : small).save(pictures + QStringLiteral("/p%1.png").arg(i)));
    }
    const QString root = makeTempDir(QStringLiteral("root"));
    QString error;
    {
        TAlbums albums(root);
        auto* album = new TAlbum(albums.RootPath());
        albums.Add(album);
        album->CreateNew(QStringLiteral("Trip"));
        FileSizeLimit limit(kLimit);
        error = caught([&] { AddPicturesFromFolder(*album, pictures); });
    }
    EXPECT_TRUE(error.contains(QStringLiteral("p3.png")) &&
                error.contains(QStringLiteral("File too large")))
        << error.toStdString();
    const OnDisk left = onDisk(root, QStringLiteral("Trip"));
    EXPECT_EQ(left.Listed.size(), 3);
    EXPECT_EQ(left.Listed, left.Files);
}

// An import that runs out of room says why and leaves no album behind, neither listed nor as a
// folder.
TEST(ImportFails, SaysWhyAndLeavesNoAlbum) {
    const QString archive = makeTempDir(QStringLiteral("archive")) + QStringLiteral("/Trip.alb");
    {
        TAlbums albums(makeTempDir(QStringLiteral("from")));
        auto* album = new TAlbum(albums.RootPath());
        albums.Add(album);
        album->CreateNew(QStringLiteral("Trip"));
        const QString pictures = makeTempDir(QStringLiteral("pictures"));
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(noise(90).save(pictures + QStringLiteral("/p%1.png").arg(i)));
        AddPicturesFromFolder(*album, pictures);
        ExportAlbum(*album, archive);
    }
    const auto importInto = [&](const QString& root) {
        const QString error = caught([&] {
            TAlbums albums(root);
            ImportAlbum(albums, archive, true);
        });
        EXPECT_EQ(TAlbums(root).Count(), 0);
        EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        return error;
    };
    {
        const QString root = makeTempDir(QStringLiteral("limited"));
        FileSizeLimit limit(kLimit);
        const QString error = importInto(root);
        EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
    }
    const SmallFileSystem disk(64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot().toStdString();
    const QString error = importInto(disk.Path());
    EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
}

} // namespace
