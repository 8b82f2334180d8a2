// SPDX-License-Identifier: GPL-3.0-or-later
// Publishing around the generator: output folder names, the refusal of template folders, the
// album's picture list, incremental re-publishing, and a web album replacing another's in one
// folder without leaving the other's files behind or touching anything the record does not name.
#include "base/exception.h"
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "webalbum/publish_folder.h"
#include "webalbum/publish_record.h"
#include "webalbum/web_album_generator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Publishes small albums into temporary folders and checks what is on disk afterwards. Most
// generator tests share one pattern: publish into a folder that already has a history, publish the
// same input into a fresh folder, and let expectSameOutput compare the two. What carries over
// between runs is the record kept in the output folder, so several tests read it, damage it or
// write one by hand before calling generate. The PublishFolder tests need no generator and check
// only how folders are named and refused.
QStringList filesBelow(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Cutting off the folder's length leaves a leading slash on each name if the folder was given
    // without a final one. Callers that join folder and name again rely on this.
    while (it.hasNext())
        files << it.next().mid(dir.size());
    files.sort();
    return files;
}

// The parameters are a copy, so a test can reuse its own set for several runs. Folder and Title
// are overwritten here; Album is kept if set, which is how a test publishes as a different album.
void generate(const QString& templateFile, const TImagesList& pictures, const QString& out,
              TSaveParameters parameters = {}) {
    parameters.Folder = out;
    if (parameters.Album.isEmpty()) parameters.Album = QStringLiteral("Trip");
    parameters.Title = QStringLiteral("Trip");
    GenerateWebAlbum(TTemplate(templateFile), pictures, parameters, {});
}

// Every file of the two folders, the record excepted, has the same bytes.
void expectSameOutput(const QString& a, const QString& b) {
    const QString record = QFileInfo(TPublishRecord::FileName(a)).fileName();
    QStringList filesA = filesBelow(a);
    QStringList filesB = filesBelow(b);
    // The record is listed with a leading slash if the folder came without a final one. Only the
    // first folder is handled both ways, so the second must be passed with its slash.
    filesA.removeAll(QLatin1Char('/') + record);
    filesA.removeAll(record);
    filesB.removeAll(record);
    // A failed ASSERT leaves only this function, not the calling test. It keeps the loop from
    // comparing files that one side does not have.
    ASSERT_EQ(filesA, filesB);
    for (const QString& file : filesA)
        EXPECT_EQ(readFile(a + file), readFile(b + file)) << file.toStdString();
}

// Milliseconds matter here: two runs can follow each other within a second, and equal times are
// read as "not written again".
qint64 modified(const QString& path) {
    return QFileInfo(path).lastModified().toMSecsSinceEpoch();
}

} // namespace

TEST(PublishFolder, TemplateNamesBecomeSafeFolderNames) {
    // Separators and control characters become "_", leading dots are dropped, and a name with
    // nothing left falls back to "Web Album". So "../../etc" turns into ".._.._etc" and then
    // "_.._etc". The line break ending "x\ty\n" becomes "_" rather than being trimmed, so
    // replacing comes before trimming.
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"Blue", "Blue"},         {" Blue ", "Blue"}, {"", "Web Album"}, {"   ", "Web Album"},
        {"..", "Web Album"},      {".", "Web Album"}, {"/", "_"},        {"../../etc", "_.._etc"},
        {".hidden", "hidden"},    {"../..", "_.."},   {"a\\b", "a_b"},   {"x\ty\n", "x_y_"},
        {"Été 2024", "Été 2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFolderName(QString::fromUtf8(c.name)), QString::fromUtf8(c.folder)) << c.name;
    // Long names are cut: 300 characters come back as 100.
    EXPECT_EQ(SafeFolderName(QString(300, QLatin1Char('x'))).size(), 100);
}

TEST(PublishFolder, ProposedAndBrowsedFolders) {
    EXPECT_EQ(ProposedWebAlbumFolder(QStringLiteral("/home/u/Docs"), QStringLiteral("Summer Trip")),
              QStringLiteral("/home/u/Docs/Web Albums/Summer Trip/"));
    // A folder the user picked gets the album's name directly below it, without the "Web Albums"
    // level, and a final slash on the input is not doubled.
    EXPECT_EQ(BrowsedWebAlbumFolder(QStringLiteral("/media/Web"), QStringLiteral("Summer Trip")),
              QStringLiteral("/media/Web/Summer Trip/"));
    EXPECT_EQ(BrowsedWebAlbumFolder(QStringLiteral("/media/Web/"), QStringLiteral("..")),
              QStringLiteral("/media/Web/Web Album/"));
}

TEST(PublishFolder, FoldersInsideTemplatesAreRefused) {
    const QString root = makeTempDir(QStringLiteral("templates"));
    const QString blue = root + QStringLiteral("/Blue/");
    QDir().mkpath(blue);
    const QString elsewhere = makeTempDir(QStringLiteral("web"));
    // The link leads into the template, but "Blue" below it does not exist. The check therefore
    // has to resolve the part of the path that exists and cannot depend on the whole folder being
    // there.
    QFile::link(blue, elsewhere + QStringLiteral("/link"));
    // Being inside is decided by whole path components: the root with "-web" added begins with the
    // same text but is a different folder.
    const struct {
        QString folder;
        bool refused;
    } cases[] = {
        {blue, true},
        {blue + QStringLiteral("Blue/"), true},
        {root + QStringLiteral("/Other/Out/"), true},
        {root + QStringLiteral("/"), true},
        {elsewhere + QStringLiteral("/link/Blue/"), true}, // through a symbolic link
        {elsewhere + QStringLiteral("/Blue/"), false},
        {root + QStringLiteral("-web/Blue/"), false}, // a sibling sharing the prefix
    };
    for (const auto& c : cases) {
        bool refused = false;
        try {
            CheckWebAlbumFolder(c.folder, root, blue);
        } catch (const Exception& e) {
            refused = true;
            // The message is checked as well, so an Exception thrown for some other reason does
            // not pass as a refusal.
            EXPECT_TRUE(e.message().contains(QStringLiteral("holds album templates")));
        }
        EXPECT_EQ(refused, c.refused) << c.folder.toStdString();
    }
}

TEST(IncrementalPublish, RepublishEqualsAFullRunAndKeepsUnchangedPictures) {
    const QString dir = makeTempDir(QStringLiteral("incr"));
    const QString tmpl = writeGridTemplate(dir + QStringLiteral("/tmpl"));
    TImagesList pictures = makePictures(dir + QStringLiteral("/src"), 5, QSize(300, 200));
    const QString out = dir + QStringLiteral("/out/");
    TSaveParameters resize;
    resize.ResizePhotos = true;
    resize.Width = 160;
    resize.Height = 120;
    resize.KeepProportions = true;
    generate(tmpl, pictures, out, resize);
    ASSERT_TRUE(QFile::exists(TPublishRecord::FileName(out)));
    const QString thumb0 = out + QStringLiteral("ThumbNails/thumb_p00.jpg");
    const QString thumb2 = out + QStringLiteral("ThumbNails/thumb_p02.jpg");
    const QString photo3 = out + QStringLiteral("Photos/photo_p03.jpg");
    // Three files are watched: picture 0 gets a new caption, picture 3 a new source, and picture 2
    // stays as it is to show that unchanged work is kept.
    const qint64 thumb0Time = modified(thumb0);
    const qint64 thumb2Time = modified(thumb2);
    const qint64 photo3Time = modified(photo3);
    QThread::msleep(20); // rewritten files get a later time

    // One caption changes, and the source of picture 3 is replaced by another picture.
    TImageTemplate first = *pictures.Get(0);
    first.Caption = QStringLiteral("A new caption");
    // The edited entry is a copy, so the list sees the new caption only once it is put back.
    pictures.Put(0, first);
    // The new picture is written to the same path, so the list entry does not change and only the
    // file itself can reveal the difference.
    makePicture(pictures.Get(3)->FileName, QSize(240, 200), 7);
    generate(tmpl, pictures, out, resize);

    EXPECT_EQ(modified(thumb2), thumb2Time) << "an unchanged picture was made again";
    // The files carry the caption: a new one makes them again.
    EXPECT_NE(modified(thumb0), thumb0Time) << "a new caption was not written";
    EXPECT_NE(modified(photo3), photo3Time) << "a changed source was not made again";
    EXPECT_TRUE(readFile(out + QStringLiteral("details-0.html")).contains("A new caption"));
    const QString full = dir + QStringLiteral("/full/");
    // Keeping files is only right if the result equals a run that had nothing to keep.
    generate(tmpl, pictures, full, resize);
    expectSameOutput(out, full);

    // Other parameters make every photo again; so does a removed or altered output file.
    QFile::remove(out + QStringLiteral("ThumbNails/thumb_p01.jpg"));
    writeFile(out + QStringLiteral("Photos/photo_p02.jpg"), "not a photo");
    resize.Width = 200;
    resize.Height = 150;
    // The new size alone forces every photo to be made again, so this run does not yet show that
    // damage to the output is noticed.
    generate(tmpl, pictures, out, resize);
    const QString full2 = dir + QStringLiteral("/full2/");
    generate(tmpl, pictures, full2, resize);
    expectSameOutput(out, full2);
    // Same damage, but now the parameters match the previous run. Only the missing and the altered
    // file themselves can cause new work, and full2 still serves as the reference.
    QFile::remove(out + QStringLiteral("ThumbNails/thumb_p01.jpg"));
    writeFile(out + QStringLiteral("Photos/photo_p02.jpg"), "not a photo");
    generate(tmpl, pictures, out, resize);
    expectSameOutput(out, full2);
}

TEST(IncrementalPublish, ADamagedOrForeignRecordMeansAFullRun) {
    const QString dir = makeTempDir(QStringLiteral("record"));
    const QString tmpl = writeGridTemplate(dir + QStringLiteral("/tmpl"));
    const TImagesList pictures = makePictures(dir + QStringLiteral("/src"), 3);
    const QString full = dir + QStringLiteral("/full/");
    generate(tmpl, pictures, full);
    // Three ways for a record to be unusable: it is not JSON, it has an unknown version number, or
    // it has a known one with fields of the wrong type. None of them may stop the run or change
    // its output.
    for (const QByteArray& record :
         {QByteArray("{not json"), QByteArray("{\"quillo-web-album-record\": 99}"),
          QByteArray("{\"quillo-web-album-record\": 1, \"pictures\": {\"photo_p00.jpg\": "
                     "{\"source\": 5, \"photoSize\": \"x\"}}}")}) {
        const QString out = makeTempDir(QStringLiteral("o")) + QLatin1Char('/');
        // The record is planted before the run, so the generator meets it as if an earlier run had
        // left it.
        writeFile(TPublishRecord::FileName(out), record);
        generate(tmpl, pictures, out);
        expectSameOutput(out, full);
        TPublishRecord loaded;
        loaded.Load(out);
        // The run also replaces the bad record with a usable one that holds all three pictures.
        EXPECT_EQ(loaded.Count(), 3);
    }
}

TEST(IncrementalPublish, SharedFileNamesAreAlwaysMadeAgain) {
    const QString dir = makeTempDir(QStringLiteral("shared"));
    const QString tmpl = writeGridTemplate(dir + QStringLiteral("/tmpl"));
    TImagesList pictures;
    // Two different sources share one file name, and their sizes, 40x30 and 30x40, make a mix-up
    // visible in the output.
    const QString a = makePicture(dir + QStringLiteral("/a/same.png"), QSize(40, 30), 1);
    const QString b = makePicture(dir + QStringLiteral("/b/same.png"), QSize(30, 40), 2);
    pictures.Add({a, {}, a, {}, {}, {}});
    pictures.Add({b, {}, b, {}, {}, {}});
    const QString out = dir + QStringLiteral("/out/");
    generate(tmpl, pictures, out);
    // The second run is the one that could wrongly keep files, since the first leaves a record
    // behind.
    generate(tmpl, pictures, out);
    const QString full = dir + QStringLiteral("/full/");
    generate(tmpl, pictures, full);
    expectSameOutput(out, full);
    TPublishRecord record;
    record.Load(out);
    // Neither picture is recorded, although two were published. With nothing to compare against,
    // the next run has to make both again.
    EXPECT_EQ(record.Count(), 0);
}

TEST(ReplacedWebAlbum, TwoAlbumsInOneFolderLeaveWhatAFreshRunWrites) {
    const QString dir = makeTempDir(QStringLiteral("two"));
    const QString tmpl = writeGridTemplate(dir + QStringLiteral("/tmpl"));
    const QString out = dir + QStringLiteral("/out/");
    TSaveParameters summer;
    summer.Album = QStringLiteral("Summer Trip");
    // Twelve pictures now and two later, so most of the first album's files have no successor that
    // would overwrite them.
    generate(tmpl, makePictures(dir + QStringLiteral("/summer"), 12), out, summer);
    // An empty result means there is no other album in the way: the folder holds this same album,
    // compared without regard to case, or holds no web album at all.
    EXPECT_EQ(OtherAlbumInFolder(out, QStringLiteral("Summer Trip")), QString());
    EXPECT_EQ(OtherAlbumInFolder(out, QStringLiteral("summer trip")), QString());
    EXPECT_EQ(OtherAlbumInFolder(out, QStringLiteral("Big")), QStringLiteral("Summer Trip"));
    EXPECT_EQ(OtherAlbumInFolder(dir + QStringLiteral("/none/"), QStringLiteral("Big")), QString());
    // The record names its files relative to the folder: no path of the user's.
    const QByteArray record = readFile(TPublishRecord::FileName(out));
    EXPECT_FALSE(record.contains(dir.toUtf8())) << record.constData();
    // Numbering starts at zero, so p11 is the last of the twelve pictures.
    EXPECT_TRUE(record.contains("\"Photos/photo_p11.jpg\""));

    TSaveParameters big;
    big.Album = QStringLiteral("Big");
    const TImagesList bigPictures = makePictures(dir + QStringLiteral("/big"), 2, QSize(90, 60));
    // The generator replaces the other album without asking. Callers that want to refuse have to
    // call OtherAlbumInFolder first.
    generate(tmpl, bigPictures, out, big);
    const QString fresh = dir + QStringLiteral("/fresh/");
    generate(tmpl, bigPictures, fresh, big);
    expectSameOutput(out, fresh);
    // The record now names the new owner, so the roles are swapped and the first album is the
    // foreign one.
    EXPECT_EQ(OtherAlbumInFolder(out, QStringLiteral("Summer Trip")), QStringLiteral("Big"));
}

TEST(ReplacedWebAlbum, OnlyFilesTheRecordNamesInsideTheFolderAreRemoved) {
    const QString dir = makeTempDir(QStringLiteral("names"));
    const QString tmpl = writeGridTemplate(dir + QStringLiteral("/tmpl"));
    const QString out = dir + QStringLiteral("/out/");
    const QString outside = makeTempDir(QStringLiteral("outside"));
    // Files that must survive: one outside the folder, two in places where the generator writes,
    // and one inside a folder that the record lists as if it were a file.
    const QStringList keep{
        outside + QStringLiteral("/victim.txt"), out + QStringLiteral("mine.txt"),
        out + QStringLiteral("Photos/mine.jpg"), out + QStringLiteral("sub/deep.txt")};
    for (const QString& file : keep)
        writeFile(file, "keep");
    writeFile(out + QStringLiteral("stale.html"), "an earlier run's");
    ASSERT_TRUE(QFile::link(outside, out + QStringLiteral("link")));
    // These go into JSON as they are, so the four backslashes in the source are two in the record
    // and one once parsed. Apart from "stale.html", each entry tries to reach something that no
    // earlier run wrote.
    const char* names[] = {"../outside/victim.txt",
                           "../../outside/victim.txt",
                           "link/victim.txt",
                           "sub",
                           "./mine.txt",
                           "Photos//mine.jpg",
                           "Photos\\\\mine.jpg",
                           "",
                           "stale.html"};
    QByteArray files;
    for (const char* name : names)
        files += QByteArray(files.isEmpty() ? "" : ",") + "\"" + name + "\"";
    // The tenth name is an absolute path, added separately because the temporary folder is known
    // only at run time.
    files += ",\"" + outside.toUtf8() + "/victim.txt\"";
    // The record belongs to "Old" while generate publishes as "Trip", so the run replaces another
    // album and clears the files listed here.
    writeFile(TPublishRecord::FileName(out),
              "{\"quillo-web-album-record\": 2, \"album\": \"Old\", \"files\": [" + files + "]}");
    TPublishRecord record;
    record.Load(out);
    // Loading is the first barrier: of ten names only the plain relative ones remain, in sorted
    // order. "sub" and "link/victim.txt" look harmless as text, so they get through and must be
    // stopped when files are removed.
    EXPECT_EQ(record.Files(), (QStringList{QStringLiteral("link/victim.txt"),
                                           QStringLiteral("stale.html"), QStringLiteral("sub")}));

    generate(tmpl, makePictures(dir + QStringLiteral("/src"), 1), out);
    // This is the second barrier: removal must not follow the link out of the folder, nor delete
    // the folder "sub" with the file inside it.
    for (const QString& file : keep)
        EXPECT_EQ(readFile(file), QByteArray("keep")) << file.toStdString();
    // The link itself must stay as well, since the record names only a path through it.
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("link")).isSymLink());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("stale.html")));
}
