// SPDX-License-Identifier: GPL-3.0-or-later
// The album model: folder binding, setters and their checks, renames, adding pictures and the
// album file being rewritten safely.
#include "album/album.h"
#include "album/album_image.h"
#include "album/album_writer.h"
#include "base/exception.h"
#include "imaging/thumbnail_cache.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Runs the action and returns the message of its exception. An empty result means that nothing was
// thrown, so comparing with a message also checks that the action failed. Exceptions of other
// types pass through and fail the test.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

struct AlbumFixture : ::testing::Test {
    // Ends in a slash, because the tests and the expected messages append titles to it directly.
    // Source pictures go to "../src", outside the root, so they are not taken for albums.
    QString root = makeTempDir(QStringLiteral("albums")) + QLatin1Char('/');
    QString datFile(const QString& title) { return root + title + QStringLiteral("/album.dat"); }
};

} // namespace

// An album that has been given no folder counts as modified but has nowhere to be written. Saving
// it must do nothing, and the root has to stay empty.
TEST_F(AlbumFixture, NewAlbumDefaultsAndDetachedSave) {
    TAlbum album(root);
    EXPECT_EQ(album.AlbumType(), atFamily);
    EXPECT_EQ(album.Date(), 0.0);
    EXPECT_TRUE(album.Modified());
    EXPECT_FALSE(album.Active());
    EXPECT_TRUE(album.AlbumPath().isEmpty());
    album.Save();
    EXPECT_TRUE(QDir(root).isEmpty());
    EXPECT_EQ(TAlbum(QString()).RootPath(), QString());
}

// Follows the change events and the file together: setters write at once, and a second album
// opened from the disk has to see the same values.
TEST_F(AlbumFixture, CreateNewWritesFileAndOpenReadsItBack) {
    TAlbum album(root);
    int changes = 0;
    album.SetOnChange([&](TAlbum*) { ++changes; });
    album.CreateNew(QStringLiteral("Trip"));
    // Creating the album writes its file and reports a single change.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(album.Active());
    EXPECT_FALSE(album.Modified());
    // Day 40000 lies in 2009, so this tells a date taken at creation from the default of 0.
    EXPECT_GT(album.Date(), 40000.0);
    EXPECT_EQ(album.AlbumPath(), root + QStringLiteral("Trip/"));
    album.SetDescription(QStringLiteral("Sea"));
    album.SetKeywords(QStringLiteral("  beach sand \t"));
    // Spaces and tabs are removed at both ends; the space between the words stays.
    EXPECT_EQ(album.Keywords(), QStringLiteral("beach sand"));
    album.SetAlbumType(atHoliday);
    album.SetAlbumType(atHoliday); // equal value: no change
    // One change each for the creation, the description, the keywords and the first setting of the
    // type.
    EXPECT_EQ(changes, 4);

    TAlbum back(root);
    int backChanges = 0;
    back.SetOnChange([&](TAlbum*) { ++backChanges; });
    back.Open(QStringLiteral("Trip"));
    // Opening is not an edit, so a listener that reacts to changes is not called for it.
    EXPECT_EQ(backChanges, 0);
    EXPECT_EQ(back.Description(), QStringLiteral("Sea"));
    EXPECT_EQ(back.Keywords(), QStringLiteral("beach sand"));
    EXPECT_EQ(back.AlbumType(), atHoliday);
    EXPECT_EQ(back.Date(), album.Date());
    // Writing the opened album again gives the bytes of the file, so nothing was lost or added by
    // the reading.
    EXPECT_EQ(WriteAlbumStream(back), readFile(datFile(QStringLiteral("Trip"))));
}

// Separates failures that leave the album without a folder from the one that does not: a folder
// whose album file is missing.
TEST_F(AlbumFixture, NameChecksAndOpenFailures) {
    TAlbum album(root);
    // The same names are refused for creating and for opening. The empty name and the leading
    // space are refused too, while SetTitle trims the spaces around a title.
    for (const QString& bad : {QString(), QStringLiteral(" a"), QStringLiteral("a/b"),
                               QStringLiteral("a\\b"), QStringLiteral("a\nb")}) {
        EXPECT_EQ(errorOf([&] { album.CreateNew(bad); }),
                  QStringLiteral("The name contains invalid characters."));
        EXPECT_EQ(errorOf([&] { album.Open(bad); }),
                  QStringLiteral("The name contains invalid characters."));
    }
    // An existing folder is enough for a refusal, even one without an album file, so a new album
    // does not take over files that are already there.
    QDir().mkdir(root + QStringLiteral("Old"));
    EXPECT_EQ(errorOf([&] { album.CreateNew(QStringLiteral("Old")); }),
              QStringLiteral("Cannot create directory \"%1Old/\"").arg(root));
    EXPECT_FALSE(album.Active());
    EXPECT_EQ(errorOf([&] { album.Open(QStringLiteral("None")); }),
              QStringLiteral("Directory \"%1None/\" doesn't exist").arg(root));
    EXPECT_FALSE(album.Active());

    // A folder without an album file: the album stays bound to it, and the next change
    // writes the file.
    const QString missing = errorOf([&] { album.Open(QStringLiteral("Old")); });
    // The reason given by the system follows this text, so only the start is compared.
    EXPECT_TRUE(
        missing.startsWith(QStringLiteral("Cannot open file \"%1Old/album.dat\". ").arg(root)))
        << missing.toStdString();
    EXPECT_TRUE(album.Active());
    EXPECT_EQ(album.Title(), QStringLiteral("Old"));
    album.SetDescription(QStringLiteral("now saved"));
    // The file appears without a call to Save(): a change to a bound album is written at once.
    EXPECT_TRUE(QFileInfo::exists(datFile(QStringLiteral("Old"))));
}

TEST_F(AlbumFixture, KeywordsCheck) {
    TAlbum album(root);
    // A space between words is accepted; control characters and both kinds of slash are not.
    album.SetKeywords(QStringLiteral("two words"));
    EXPECT_EQ(album.Keywords(), QStringLiteral("two words"));
    for (const QString& bad :
         {QStringLiteral("a\nb"), QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
        EXPECT_EQ(errorOf([&] { album.SetKeywords(bad); }),
                  QStringLiteral("Invalid keywords. Keywords should not contain control characters "
                                 "or spaces."));
        // A refused value must leave the old one in place, so the check comes before anything is
        // stored.
        EXPECT_EQ(album.Keywords(), QStringLiteral("two words"));
    }
    // Trimming leaves nothing of this text, and an empty result is a valid value that clears the
    // keywords.
    album.SetKeywords(QStringLiteral("   "));
    EXPECT_TRUE(album.Keywords().isEmpty());
}

// A title is also the name of a folder, so a change of title has to move the files, the paths of
// the pictures and their thumbnails together. The refused titles come first, and the album must be
// as before after them.
TEST_F(AlbumFixture, SetTitleRenamesFolderAndPicturePaths) {
    const QString source = writeFile(root + QStringLiteral("../src/pic.jpg"), "jpeg bytes");
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Trip"));
    TAlbumImage* image = album.AddImage(source, QStringLiteral("pic"));
    ASSERT_NE(image, nullptr);

    const QString titleError = QStringLiteral("The title contains invalid characters.");
    EXPECT_EQ(errorOf([&] { album.SetTitle(QString()); }), titleError);
    EXPECT_EQ(errorOf([&] { album.SetTitle(QStringLiteral("a/b")); }), titleError);
    QDir().mkdir(root + QStringLiteral("Taken"));
    EXPECT_EQ(errorOf([&] { album.SetTitle(QStringLiteral("Taken")); }),
              QStringLiteral("Cannot change the title of album \"Trip\" to \"Taken\". Probably "
                             "album with this name already exists."));
    // The folder on the disk and the title in memory must still agree after the failed rename.
    EXPECT_EQ(album.Title(), QStringLiteral("Trip"));
    EXPECT_TRUE(QFileInfo::exists(datFile(QStringLiteral("Trip"))));

    // The desktop's thumbnail of the picture follows it into the renamed folder.
    const TThumbnailCache cache;
    // Describes a file as it is at the time of the call. It has to be called again after the
    // rename, because the path and the URI made from it are different then.
    const auto cached = [](const QString& file) {
        ThumbnailSource s;
        s.FileName = file;
        s.Uri = TThumbnailCache::FileUri(file);
        s.MTime = QFileInfo(file).lastModified().toSecsSinceEpoch();
        s.Size = QFileInfo(file).size();
        return s;
    };
    // Taken while the picture still has its old path; after the rename this is the one way left to
    // ask for the old entry.
    const ThumbnailSource before = cached(image->FileName());
    QImage thumb(4, 3, QImage::Format_RGB32);
    thumb.fill(Qt::red);
    ASSERT_TRUE(cache.Store(before, ThumbnailFlavor::Normal, thumb, thumb.size()));

    album.SetTitle(QStringLiteral("  Holiday\t "));
    // The old entry must be gone as well as the new one present, or thumbnails of files that no
    // longer exist would pile up.
    EXPECT_FALSE(QFileInfo::exists(cache.EntryPath(ThumbnailFlavor::Normal, before)));
    EXPECT_TRUE(cache.Find(cached(image->FileName()), 1).has_value());
    EXPECT_EQ(album.Title(), QStringLiteral("Holiday"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Trip")));
    EXPECT_TRUE(QFileInfo::exists(datFile(QStringLiteral("Holiday"))));
    // The file name inside the folder is unchanged; the folder part of the path alone follows the
    // new title.
    EXPECT_EQ(image->FileName(), root + QStringLiteral("Holiday/") + image->GetImageFileName());
    EXPECT_TRUE(QFileInfo::exists(image->FileName()));
    album.SetTitle(QStringLiteral("holiday")); // letter case only: still a rename
    EXPECT_TRUE(QFileInfo::exists(datFile(QStringLiteral("holiday"))));

    // Detached: only the check for an existing folder.
    TAlbum detached(root);
    // An album without a folder has nothing to rename, yet it may not take the title of an
    // existing folder.
    EXPECT_FALSE(errorOf([&] { detached.SetTitle(QStringLiteral("Taken")); }).isEmpty());
    detached.SetTitle(QStringLiteral("Free"));
    EXPECT_EQ(detached.Title(), QStringLiteral("Free"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Free")));
}

// The album works on copies of its own. The source keeps its contents, and the copy can be written
// even when the source cannot.
TEST_F(AlbumFixture, AddImageMakesWritableCopyUnderNewName) {
    const QString source = writeFile(root + QStringLiteral("../src/Read Only.JPG"), "pixels");
    // Copying a file normally copies its permissions too, so without further work the picture in
    // the album would be read-only.
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Trip"));
    int changes = 0, imageChanges = 0;
    // Set after CreateNew(), so its change is not part of the counts below.
    album.SetOnChange([&](TAlbum*) { ++changes; });
    album.SetOnImagesChange([&](TAlbum*) { ++imageChanges; });

    TAlbumImage* image = album.AddImage(source, QStringLiteral("Read Only"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(changes, 2);
    // The pictures' own event comes once for one added picture, although the general change event
    // comes twice.
    EXPECT_EQ(imageChanges, 1);
    // The generated name is "photo" with 8 to 10 digits. The extension is taken over from the
    // source in its own letter case, so ".JPG" stays in capitals.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^photo\\d{8,10}\\.JPG$"))
                    .match(image->GetImageFileName())
                    .hasMatch())
        << image->GetImageFileName().toStdString();
    EXPECT_EQ(readFile(image->FileName()), QByteArray("pixels"));
    EXPECT_TRUE(QFileInfo(image->FileName()).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(image->Caption(), QStringLiteral("Read Only"));
    EXPECT_EQ(readFile(source), QByteArray("pixels"));

    // A picture's change reaches the album file.
    image->SetPlace(QStringLiteral("Coast"));
    // A second album reads the file from the disk, which shows that the place was written and not
    // just kept in memory.
    TAlbum back(root);
    back.Open(QStringLiteral("Trip"));
    ASSERT_EQ(back.Images().Count(), 1);
    EXPECT_EQ(back.Image(0)->Place(), QStringLiteral("Coast"));
    EXPECT_EQ(back.Image(0)->FileName(), image->FileName());

    // A source that does not exist gives a null pointer and no exception, so callers have to check
    // the result.
    EXPECT_EQ(album.AddImage(root + QStringLiteral("nothing.jpg"), QString()), nullptr);
    const QString noExt = writeFile(root + QStringLiteral("../src.d/README"), "x");
    TAlbumImage* plain = album.AddImage(noExt, QStringLiteral("README"));
    ASSERT_NE(plain, nullptr);
    // Without an extension in the source, no dot may be left at the end of the new name.
    EXPECT_FALSE(plain->GetImageFileName().contains(QLatin1Char('.')));
    // The picture that was not found left no entry behind.
    EXPECT_EQ(album.Images().Count(), 2);

    TAlbum detached(root);
    // With no folder to copy into, the result is null here too.
    EXPECT_EQ(detached.AddImage(source, QString()), nullptr);
}

// GenerateFileName() gets the extension to look for existing files but returns the name without
// it.
TEST_F(AlbumFixture, GeneratedNamesAvoidExistingFiles) {
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Trip"));
    for (int i = 0; i < 200; ++i) {
        const QString name = album.GenerateFileName(QStringLiteral(".jpg"));
        ASSERT_FALSE(QFileInfo::exists(album.AlbumPath() + name + QStringLiteral(".jpg")));
        // "photo" has 5 letters and at least 8 digits follow, hence 13.
        ASSERT_TRUE(name.startsWith(QStringLiteral("photo")) && name.size() >= 13);
        // Each name is used up at once, so the next call has one more existing file to avoid.
        writeFile(album.AlbumPath() + name + QStringLiteral(".jpg"), "");
    }
}

// Between BeginUpdate() and EndUpdate() changes are collected. The file is written, and the change
// reported, at the end.
TEST_F(AlbumFixture, UpdateBracketWritesOnce) {
    TAlbum album(root);
    album.BeginUpdate();
    album.CreateNew(QStringLiteral("Trip"));
    album.SetDescription(QStringLiteral("d"));
    // The creation and the description are both still pending, so there is no album file yet and
    // Modified() stays true.
    EXPECT_FALSE(QFileInfo::exists(datFile(QStringLiteral("Trip"))));
    EXPECT_TRUE(album.Modified());
    int changes = 0;
    album.SetOnChange([&](TAlbum*) { ++changes; });
    album.EndUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(QFileInfo::exists(datFile(QStringLiteral("Trip"))));
    album.EndUpdate(); // not updating: nothing
    EXPECT_EQ(changes, 1);
}

TEST_F(AlbumFixture, FailedSaveKeepsThePreviousFile) {
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Trip"));
    album.SetDescription(QStringLiteral("short"));
    const QByteArray before = readFile(datFile(QStringLiteral("Trip")));

    // The file size limit makes the write fail part-way through the new file.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write returns an error that the album can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Just the soft limit is lowered. A process without special rights cannot raise its hard limit
    // again, so lowering that one would make the restoring below fail.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    // 100000 letters against a limit of 4096 bytes, so the write must fail.
    const QString error = errorOf([&] { album.SetDescription(QString(100000, QLatin1Char('x'))); });
    // Restored before any check runs: the limit holds for the whole process, and a long test log
    // written to a file would be hit by it as well.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot create file \"%1\"").arg(datFile(QStringLiteral("Trip")))))
        << error.toStdString();
    // The new text stays in memory and still counts as unsaved, so nothing the user typed is lost
    // and Save() can try again.
    EXPECT_TRUE(album.Modified());
    EXPECT_EQ(album.Description().size(), 100000);
    EXPECT_EQ(readFile(datFile(QStringLiteral("Trip"))), before);
    // Hidden files are listed too, so a partly written new file left beside the old one would be
    // noticed.
    EXPECT_EQ(QDir(album.AlbumPath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("album.dat")});
    album.Save(); // the limit is gone: the pending change is written now
    EXPECT_FALSE(album.Modified());
}

// Deleting the folder takes the title, the binding and the thumbnails with it, while other values
// such as the keywords stay in the object.
TEST_F(AlbumFixture, DeleteFolderAndClose) {
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Trip"));
    album.SetKeywords(QStringLiteral("k"));
    // A picture with an entry in the desktop's thumbnail cache: the entry goes with the album.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString source = root + QStringLiteral("../src/p.png");
    // QImage::save() does not create missing folders.
    QDir().mkpath(root + QStringLiteral("../src"));
    ASSERT_TRUE(picture.save(source));
    album.AddImage(source, QStringLiteral("p"));
    const TThumbnailCache cache;
    ThumbnailSource inAlbum;
    inAlbum.FileName = album.Images().Items(0)->FileName();
    inAlbum.Uri = TThumbnailCache::FileUri(inAlbum.FileName);
    ASSERT_TRUE(cache.Store(inAlbum, ThumbnailFlavor::Normal, picture, picture.size()));
    // The path is noted before the deletion, because afterwards there is no picture left to ask
    // for it.
    const QString entry = cache.EntryPath(ThumbnailFlavor::Normal, inAlbum);
    ASSERT_TRUE(QFileInfo::exists(entry));
    album.DeleteFolder();
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Trip")));
    EXPECT_FALSE(album.Active());
    EXPECT_TRUE(album.Title().isEmpty());
    EXPECT_EQ(album.Keywords(), QStringLiteral("k"));
}

TEST_F(AlbumFixture, PictureInfoText) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString source = root + QStringLiteral("../src/p.png");
    QDir().mkpath(root + QStringLiteral("../src"));
    ASSERT_TRUE(picture.save(source));
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Trip"));
    TAlbumImage* image = album.AddImage(source, QStringLiteral("Red"));
    ASSERT_NE(image, nullptr);
    // A fixed date takes the place of whatever the picture got when it was added, so the text can
    // be predicted.
    image->SetDate(38518.5);
    // The short date format depends on the locale of the machine, so the expected text is made the
    // same way and not written out.
    const QString date = QLocale().toString(QDate(2005, 6, 15), QLocale::ShortFormat);
    // Place and description are still empty here and must leave no line behind, not even a label.
    EXPECT_EQ(image->GetInfoText(),
              QStringLiteral("Red\r\nFile Type: .png\r\nSize: 40x30\r\nDate: ") + date);
    image->SetPlace(QStringLiteral("Home"));
    image->SetDescription(QStringLiteral("Wall"));
    // The fields that are now filled appear at their fixed places: the place before the date, the
    // description last.
    EXPECT_EQ(image->GetInfoText(),
              QStringLiteral("Red\r\nFile Type: .png\r\nSize: 40x30\r\nPlace: "
                             "Home\r\nDate: ") +
                  date + QStringLiteral("\r\nDescription: Wall"));
}

// Titles that would make an album vanish (a hidden folder is never listed) or make a second
// folder that differs only in letter case are refused on every path that sets a title.
TEST_F(AlbumFixture, TitlesThatVanishOrDifferOnlyInCaseAreRefused) {
    // The album the other titles collide with; it has to outlast all cases, since each one ends by
    // looking for it alone.
    TAlbum existing(root);
    existing.CreateNew(QStringLiteral("Trip"));
    const QString nameError = QStringLiteral("The name contains invalid characters.");
    const QString titleError = QStringLiteral("The title contains invalid characters.");
    const auto renameError = [](const QString& from, const QString& to) {
        return QStringLiteral("Cannot change the title of album \"%1\" to \"%2\". Probably "
                              "album with this name already exists.")
            .arg(from, to);
    };
    // The three ways to give an album a title: creating it, renaming one that has a folder, and
    // renaming one that has none.
    enum class Path { CreateNew, RenameActive, RenameDetached };
    const struct {
        Path path;
        const char* title;
        // The message differs with the way: a new album in other letter case fails at creating the
        // directory, a renamed one at changing the title.
        QString expected;
    } cases[] = {
        {Path::CreateNew, ".Trip", nameError},
        {Path::CreateNew, ".", nameError},
        {Path::CreateNew, "trip", QStringLiteral("Cannot create directory \"%1trip/\"").arg(root)},
        {Path::CreateNew, "TRIP", QStringLiteral("Cannot create directory \"%1TRIP/\"").arg(root)},
        {Path::RenameActive, ".hidden", titleError},
        {Path::RenameActive, "trip", renameError(QStringLiteral("Other"), QStringLiteral("trip"))},
        {Path::RenameDetached, ".hidden", titleError},
        {Path::RenameDetached, "tRIP",
         renameError(QStringLiteral("Untitled"), QStringLiteral("tRIP"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new object for each case, so no title or folder is carried over from the one before.
        TAlbum album(root);
        QString error;
        switch (c.path) {
        case Path::CreateNew:
            error = errorOf([&] { album.CreateNew(QString::fromUtf8(c.title)); });
            break;
        case Path::RenameActive:
            album.CreateNew(QStringLiteral("Other"));
            error = errorOf([&] { album.SetTitle(QString::fromUtf8(c.title)); });
            EXPECT_EQ(album.Title(), QStringLiteral("Other"));
            // The folder "Other" has served its purpose; left in place, it would break the listing
            // below and block the next case that creates it.
            album.DeleteFolder();
            break;
        case Path::RenameDetached:
            // Gives the album a title but makes no folder, so there is nothing to clean up
            // afterwards.
            album.SetTitle(QStringLiteral("Untitled"));
            error = errorOf([&] { album.SetTitle(QString::fromUtf8(c.title)); });
            EXPECT_EQ(album.Title(), QStringLiteral("Untitled"));
            break;
        }
        EXPECT_EQ(error, c.expected);
        // Hidden entries are included, because the folder ".Trip" would otherwise be created
        // without the test noticing.
        EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Trip")});
    }
    // The album's own folder in another letter case is a rename, not a clash.
    existing.SetTitle(QStringLiteral("TRIP"));
    EXPECT_EQ(existing.Title(), QStringLiteral("TRIP"));
}

namespace {
// Runs Work in a child process that then ends at once, as a killed run would: no destructor,
// no EndUpdate, no clean-up of any kind.
void runAndVanish(const std::function<void()>& Work) {
    const pid_t child = fork();
    if (child == 0) {
        Work();
        // _exit() ends the process without exit handlers or static destructors, so the child
        // cannot tidy up and does not run the rest of the tests.
        _exit(0);
    }
    int status = 0;
    // Waits for the child, so the files it left are complete when the test looks at them and its
    // process is no longer there.
    waitpid(child, &status, 0);
    // Tells a child that reached _exit() from one ended by a signal. A failure here leaves this
    // function, not the test that called it.
    ASSERT_TRUE(WIFEXITED(status));
}

// Includes hidden files and sorts the names, so two lists can be compared directly whatever order
// the folder gives.
QStringList filesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}
} // namespace

// A bulk add that is killed half-way leaves copies the album file does not name; opening the
// album again removes exactly those, and the album file stays as it was. A journal whose writer
// still runs is left alone.
TEST_F(AlbumFixture, CopiesOfAKilledAddAreRemovedWhenTheAlbumIsOpened) {
    const QString source = writeFile(root + QStringLiteral("../src/pic.jpg"), "jpeg bytes");
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Trip"));
    ASSERT_NE(album.AddImage(source, QStringLiteral("kept")), nullptr);
    // Starts like a generated name but was not copied by an add. A clean-up that went by the
    // pattern "photo*" would delete it.
    writeFile(album.AlbumPath() + QStringLiteral("photo_notes.txt"), "the user's own file");
    const QStringList before = filesIn(album.AlbumPath());
    const QByteArray albumFile = readFile(datFile(QStringLiteral("Trip")));
    const QString journal = album.AlbumPath() + QLatin1String(TAlbum::JournalFileName);

    runAndVanish([&] {
        // Left without a delete on purpose of the scene: its destructor must not run in the child.
        TAlbum* killed = new TAlbum(root);
        killed->Open(QStringLiteral("Trip"));
        // Holds back the album file, so the three copies below exist on the disk but are named in
        // no saved album.
        killed->BeginUpdate();
        for (int i = 0; i < 3; ++i)
            killed->AddImage(source, QStringLiteral("lost"));
    });
    EXPECT_TRUE(QFileInfo::exists(journal));
    // The journal, its owner, and the album's lock, which the killed writer still held.
    EXPECT_EQ(filesIn(album.AlbumPath()).size(), before.size() + 3 + 3);

    TAlbum reopened(root);
    reopened.Open(QStringLiteral("Trip"));
    EXPECT_EQ(reopened.Images().Count(), 1);
    // Opening has removed the copies, the journal and its two companions, and kept the recorded
    // picture and the user's file.
    EXPECT_EQ(filesIn(album.AlbumPath()), before);
    EXPECT_EQ(readFile(datFile(QStringLiteral("Trip"))), albumFile);

    reopened.BeginUpdate();
    TAlbumImage* added = reopened.AddImage(source, QStringLiteral("in progress"));
    ASSERT_NE(added, nullptr);
    TAlbum other(root);
    // Opened while the first object is still inside its update. The writer of the journal is alive
    // this time, so its copy must not be taken for a leftover.
    other.Open(QStringLiteral("Trip"));
    EXPECT_TRUE(QFileInfo::exists(added->FileName()));
    EXPECT_TRUE(QFileInfo::exists(journal));
    reopened.EndUpdate();
    // Once the album file names the picture, the journal has nothing left to undo and is removed.
    EXPECT_FALSE(QFileInfo::exists(journal));
    QStringList expected = before;
    expected << added->GetImageFileName();
    expected.sort();
    // The one lasting difference is the added picture, so no lock or owner file stays behind
    // either.
    EXPECT_EQ(filesIn(album.AlbumPath()), expected);
}
