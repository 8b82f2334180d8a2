// SPDX-License-Identifier: GPL-3.0-or-later
// Albums shared with other programs, and damaged album files. Two writers of one album never
// lose each other's changes (a change made elsewhere is read back before the next write, and
// the desktop's watcher shows it); an album file that cannot be read is never overwritten
// with what could be read of it, until the user repairs it.
#include "album/album.h"
#include "album/album_archive.h"
#include "album/album_image.h"
#include "album/album_lock.h"
#include "album/album_watcher.h"
#include "album/albums.h"
#include "base/exception.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

QString pictureFile(const QString& folder, const QString& name) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

QStringList listed(const TAlbum& album) {
    QStringList names;
    for (int i = 0; i < album.Images().Count(); ++i)
        names << album.Image(i)->GetImageFileName();
    names.sort();
    return names;
}

QStringList photoFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("photo*")}, QDir::Files, QDir::Name);
}

class SharedAlbum : public ::testing::Test {
protected:
    const QString root = makeTempDir(QStringLiteral("root")) + QLatin1Char('/');
    const QString pictures = makeTempDir(QStringLiteral("pictures"));
    void SetUp() override {
        TAlbum album(root);
        album.CreateNew(QStringLiteral("Trip"));
        album.AddImage(pictureFile(pictures, QStringLiteral("a.png")), QStringLiteral("a"));
    }
};

// The other program here is a second collection on the same root: each write of one is a write
// the other has not read.
TEST_F(SharedAlbum, AWriteBringsInWhatAnotherWriterDidFirst) {
    TAlbums mine(root);
    TAlbums theirs(root);
    TAlbum& ours = *mine.FindByTitle(QStringLiteral("Trip"));
    TAlbum& other = *theirs.FindByTitle(QStringLiteral("Trip"));
    other.AddImage(pictureFile(pictures, QStringLiteral("b.png")), QStringLiteral("b"));
    other.SetDescription(QStringLiteral("from them"));
    other.Image(0)->SetPlace(QStringLiteral("Porto"));
    ours.Image(0)->SetCaption(QStringLiteral("ours")); // written on top of theirs
    ours.SetKeywords(QStringLiteral("sea"));

    TAlbums fresh(root);
    const TAlbum& onDisk = *fresh.FindByTitle(QStringLiteral("Trip"));
    EXPECT_EQ(onDisk.Images().Count(), 2);
    EXPECT_EQ(onDisk.Description(), QStringLiteral("from them"));
    EXPECT_EQ(onDisk.Keywords(), QStringLiteral("sea"));
    EXPECT_EQ(onDisk.Image(0)->Place(), QStringLiteral("Porto"));
    EXPECT_EQ(onDisk.Image(0)->Caption(), QStringLiteral("ours"));
    EXPECT_EQ(listed(onDisk), listed(ours)); // what is shown is what is on disk
}

TEST_F(SharedAlbum, TheWatcherShowsAChangeFromOutside) {
    TAlbums shown(root);
    TAlbumWatcher watcher;
    watcher.Follow(&shown);
    TAlbum& album = *shown.FindByTitle(QStringLiteral("Trip"));
    int imagesChanged = 0;
    album.SetOnImagesChange([&](TAlbum*) { ++imagesChanged; });
    {
        TAlbums other(root);
        other.FindByTitle(QStringLiteral("Trip"))
            ->AddImage(pictureFile(pictures, QStringLiteral("c.png")), QStringLiteral("c"));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return album.Images().Count() == 2; }, 5000));
    EXPECT_GT(imagesChanged, 0);
    // Watched again after the file was replaced: a second change shows too.
    {
        TAlbums other(root);
        other.FindByTitle(QStringLiteral("Trip"))->SetDescription(QStringLiteral("later"));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return album.Description() == "later"; }, 5000));
}

// Real processes at once: every picture of both adds is listed, and a set or delete during an
// add takes effect or is refused, never undone. Whatever order the processes run in, these
// hold.
TEST_F(SharedAlbum, CommandLineWritersAtOnce) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = makeTempDir(QStringLiteral("home"));
    env.insert(QStringLiteral("HOME"), home);
    const QString albums = home + QStringLiteral("/Documents/My Albums/");
    QDir().mkpath(albums);
    ASSERT_TRUE(QDir().rename(root + QStringLiteral("Trip"), albums + QStringLiteral("Trip")));
    QStringList first{QStringLiteral("add"), QStringLiteral("Trip")};
    QStringList second = first;
    for (int i = 0; i < 15; ++i) {
        first << pictureFile(pictures, QStringLiteral("f%1.png").arg(i));
        second << pictureFile(pictures, QStringLiteral("s%1.png").arg(i));
    }
    const auto together = [&](const QList<QStringList>& commands) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (const QStringList& arguments : commands) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->setProcessEnvironment(env);
            running.back()->start(builtProgram(QStringLiteral("quillo-cli")), arguments);
        }
        QList<int> codes;
        for (auto& p : running) {
            EXPECT_TRUE(p->waitForFinished(60000));
            codes << (p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1);
        }
        return codes;
    };
    const auto show = [&] {
        return runBuiltProgram(QStringLiteral("quillo-cli"), {"show", "Trip"}, env).out;
    };

    EXPECT_EQ(together({first, second}), (QList<int>{0, 0}));
    EXPECT_TRUE(show().contains(QStringLiteral("Pictures: 31\n")));
    EXPECT_EQ(photoFiles(albums + QStringLiteral("Trip")).size(), 31);

    const QList<int> setDuringAdd =
        together({first,
                  {QStringLiteral("set"), QStringLiteral("Trip"), QStringLiteral("--description"),
                   QStringLiteral("kept")}});
    EXPECT_EQ(setDuringAdd[0], 0);
    const QString shown = show();
    EXPECT_TRUE(shown.contains(QStringLiteral("Pictures: 46\n")));
    EXPECT_EQ(shown.contains(QStringLiteral("Description: kept\n")), setDuringAdd[1] == 0);

    const QList<int> deleteDuringAdd =
        together({second, {QStringLiteral("delete"), QStringLiteral("Trip")}});
    const QString after = runBuiltProgram(QStringLiteral("quillo-cli"), {"albums"}, env).out;
    if (deleteDuringAdd[1] == 0) {
        EXPECT_EQ(after, QString()); // deleted, and nothing brought it back
        EXPECT_FALSE(QFileInfo::exists(albums + QStringLiteral("Trip")));
    } else {
        EXPECT_EQ(after, QStringLiteral("Trip\n"));
        EXPECT_EQ(deleteDuringAdd[0], 0);
    }
}

// An album exported while another writer held it brings that writer's lock file along; the
// imported album is still writable.
TEST_F(SharedAlbum, AnAlbumExportedWhileLockedImportsWritable) {
    const QString archive = makeTempDir(QStringLiteral("archive")) + QStringLiteral("/Trip.alb");
    {
        TAlbums albums(root);
        TAlbum& album = *albums.FindByTitle(QStringLiteral("Trip"));
        QLockFile held(album.AlbumPath() + QLatin1String(TAlbumLock::LockFileName));
        ASSERT_TRUE(held.tryLock(0));
        ExportAlbum(album, archive);
    }
    TAlbums elsewhere(makeTempDir(QStringLiteral("elsewhere")));
    TAlbum* imported = ImportAlbum(elsewhere, archive, true);
    ASSERT_NE(imported, nullptr);
    EXPECT_FALSE(
        QFileInfo::exists(imported->AlbumPath() + QLatin1String(TAlbumLock::LockFileName)));
    EXPECT_NO_THROW(imported->SetDescription(QStringLiteral("writable")));
}

// A real album file cut short anywhere: the album opens with what could be read, refuses every
// change and leaves the file alone; Repair keeps the file aside and lists every picture.
TEST_F(SharedAlbum, ADamagedAlbumIsKeptUntilRepaired) {
    {
        TAlbums albums(root);
        TAlbum& album = *albums.FindByTitle(QStringLiteral("Trip"));
        album.SetDescription(QStringLiteral("Summer by the sea"));
        for (const char* name : {"b.png", "c.png"})
            album.AddImage(pictureFile(pictures, QLatin1String(name)), QLatin1String(name))
                ->SetDescription(QStringLiteral("a picture"));
    }
    const QString folder = root + QStringLiteral("Trip/");
    const QByteArray whole = readFile(folder + QStringLiteral("album.dat"));
    const QStringList files = photoFiles(folder);
    ASSERT_EQ(files.size(), 3);
    for (const double cut : {0.0, 0.02, 0.1, 0.3, 0.5, 0.6, 0.8, 0.95, 0.999}) {
        const qsizetype size = qsizetype(double(whole.size()) * cut);
        SCOPED_TRACE(size);
        for (const QString& name : QDir(folder).entryList({"album.dat*"}, QDir::Files))
            QFile::remove(folder + name);
        writeFile(folder + QStringLiteral("album.dat"), whole.left(size));
        MessageCollector boxes;
        TAlbums albums(root);
        TAlbum& album = *albums.FindByTitle(QStringLiteral("Trip"));
        ASSERT_TRUE(album.Damaged());
        EXPECT_EQ(boxes.texts(), QStringList{album.DamageText()});
        const int read = album.Images().Count();
        for (const auto& change : std::initializer_list<std::function<void()>>{
                 [&] { album.SetDescription(QStringLiteral("x")); },
                 [&] { album.AddImage(pictureFile(pictures, QStringLiteral("d.png")), "d"); },
                 [&] { album.SetTitle(QStringLiteral("Other")); }, [&] { album.BeginUpdate(); }})
            EXPECT_THROW(change(), Exception);
        if (read > 0) {
            EXPECT_THROW(album.Image(0)->SetPlace(QStringLiteral("refused")), Exception);
        }
        EXPECT_EQ(readFile(folder + QStringLiteral("album.dat")), whole.left(size));
        EXPECT_EQ(photoFiles(folder), files);

        const QString aside = album.Repair();
        EXPECT_TRUE(aside.startsWith(folder + QStringLiteral("album.dat.damaged-")));
        EXPECT_EQ(readFile(aside), whole.left(size));
        EXPECT_FALSE(album.Damaged());
        EXPECT_EQ(listed(album), files);
        TAlbums fresh(root);
        EXPECT_EQ(listed(*fresh.FindByTitle(QStringLiteral("Trip"))), files);
    }
}

} // namespace
