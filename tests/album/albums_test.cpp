// SPDX-License-Identifier: GPL-3.0-or-later
// The album collection: finding albums on disk, events, lookup and deletion.
#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {
// Runs TAlbums against real temporary folders and checks what it lists, reports and removes.
// Helpers write albums through a standalone TAlbum, and a collection built on the same root then
// reads them back from disk. The constructor does the loading, so a test that expects or rules out
// warnings creates its MessageCollector before the collection. Event handlers can be attached only
// afterwards, so they see later changes and not the loading.
void makeAlbum(const QString& root, const QString& title, const QString& description = {}) {
    TAlbum album(root);
    album.CreateNew(title);
    album.SetDescription(description);
}

// An album whose pictures carry Text as their description; returns its album file's bytes.
QByteArray makeAlbumWithPictures(const QString& root, const QString& title, int pictures,
                                 const QString& text) {
    // Only names go into the album file: no photo0.jpg and so on is created, so loading must not
    // need the pictures themselves. Numbering starts at 0, so 3 pictures end with "Picture 2".
    TAlbum album(root);
    album.CreateNew(title);
    album.BeginUpdate();
    for (int i = 0; i < pictures; ++i) {
        auto* image = new TAlbumImage(&album);
        image->SetImageFileName(QStringLiteral("photo%1.jpg").arg(i));
        image->SetCaption(QStringLiteral("Picture %1").arg(i));
        image->SetDescription(text);
        album.Images().Add(image);
    }
    // The update must be closed before the next line, which expects the finished album file on
    // disk.
    album.EndUpdate();
    return readFile(album.AlbumPath() + QStringLiteral("album.dat"));
}
} // namespace

TEST(Albums, RootIsMyAlbumsInDocumentsAndIsCreated) {
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                             QStringLiteral("/My Albums/");
    EXPECT_EQ(TAlbums::DefaultRootPath(), expected);
    TAlbums albums;
    EXPECT_EQ(albums.RootPath(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST(Albums, LoadAlbumsOpensEveryVisibleFolder) {
    const QString root = makeTempDir(QStringLiteral("root")) + QLatin1Char('/');
    makeAlbum(root, QStringLiteral("Trip"), QStringLiteral("sea"));
    makeAlbum(root, QStringLiteral("Home"));
    // A copy of a valid album file, so only the folder's leading dot can be the reason it is left
    // out.
    writeFile(root + QStringLiteral(".hidden/album.dat"), readFile(root + "Home/album.dat"));
    QDir().mkdir(root + QStringLiteral("Bare"));    // no album file
    QDir().mkdir(root + QStringLiteral(" spaced")); // fails the name check
    writeFile(root + QStringLiteral("plain.txt"), "not an album");
    // The byte 6 is the length of the name "TAlbum"; the data ends right after that name, so the
    // reader runs out of input.
    writeFile(root + QStringLiteral("Broken/album.dat"), "TPF0\x06TAlbum");

    MessageCollector boxes;
    TAlbums albums(root);
    // Trip, Home, Bare, Broken and " spaced" count; .hidden and plain.txt do not. A folder that
    // fails to load still takes a place in the collection.
    EXPECT_EQ(albums.Count(), 5);
    QStringList titles;
    for (int i = 0; i < albums.Count(); ++i)
        titles << albums.Items(i)->Title();
    titles.sort();
    // The empty title belongs to " spaced", whose name was refused; Bare and Broken still take
    // their titles from their folders.
    EXPECT_EQ(titles, (QStringList{QString(), QStringLiteral("Bare"), QStringLiteral("Broken"),
                                   QStringLiteral("Home"), QStringLiteral("Trip")}));
    // One warning each for Bare, Broken and " spaced". Sorting puts them in a fixed order,
    // whatever order the folders were read in.
    ASSERT_EQ(boxes.boxes().size(), 3u);
    QStringList texts = boxes.texts();
    texts.sort();
    EXPECT_TRUE(
        texts[0].startsWith(QStringLiteral("Cannot open file \"%1Bare/album.dat\". ").arg(root)));
    EXPECT_EQ(texts[1], QStringLiteral("Stream read error"));
    EXPECT_EQ(texts[2], QStringLiteral("The name contains invalid characters."));
    for (const auto& box : boxes.boxes())
        EXPECT_EQ(box.second, TMsgKind::mkWarning);

    TAlbum* bare = albums.FindByTitle(QStringLiteral("bare"));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->Active());
    EXPECT_EQ(albums.FindByTitle(QStringLiteral("TRIP"))->Description(), QStringLiteral("sea"));
    // Lookup ignores case but needs the whole title; a prefix of "Trip" finds nothing.
    EXPECT_EQ(albums.FindByTitle(QStringLiteral("Tri")), nullptr);
}

TEST(Albums, EventsAddDeleteAndLookup) {
    const QString root = makeTempDir(QStringLiteral("root")) + QLatin1Char('/');
    TAlbums albums(root);
    int changes = 0;
    QList<TAlbum*> changed;
    albums.SetOnChange([&](TAlbums*) { ++changes; });
    albums.SetOnAlbumChange([&](TAlbums*, TAlbum* a) { changed << a; });

    auto* album = new TAlbum(root);
    album->CreateNew(QStringLiteral("\u00c9t\u00e9"));
    albums.Add(album);
    EXPECT_EQ(changes, 1);
    album->SetDescription(QStringLiteral("x"));
    // Exactly one entry: Add raised only OnChange, and the edit raised OnAlbumChange once. The
    // total of 2 checked after Delete also shows that the edit did not raise OnChange.
    EXPECT_EQ(changed, QList<TAlbum*>{album});
    EXPECT_EQ(albums.IndexOf(album), 0);
    // Only ASCII letters match without case.
    EXPECT_EQ(albums.FindByTitle(QStringLiteral("\u00c9T\u00e9")), album);
    EXPECT_EQ(albums.FindByTitle(QStringLiteral("\u00e9t\u00e9")), nullptr);

    writeFile(album->AlbumPath() + QStringLiteral("photo00000001.jpg"), "x");
    // Copied before Delete so that the check afterwards does not have to touch the album object.
    const QString folder = album->AlbumPath();
    albums.Delete(0);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(albums.Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Opening the collection checks every album file in full but makes the picture objects only
// when an album's pictures are first asked for; what the user sees must not differ.
TEST(Albums, PicturesOfLoadedAlbumsAppearOnFirstUseExactlyAsInTheFile) {
    const QString root = makeTempDir(QStringLiteral("root")) + QLatin1Char('/');
    makeAlbumWithPictures(root, QStringLiteral("Trip"), 3, QStringLiteral("sea"));
    // Over 256 KiB: read into a buffer of its own rather than a shared block.
    makeAlbumWithPictures(root, QStringLiteral("Big"), 300, QString(1000, QLatin1Char('x')));
    makeAlbumWithPictures(root, QStringLiteral("Renamed"), 2, QString());
    makeAlbumWithPictures(root, QStringLiteral("Grown"), 2, QString());
    // Cut inside the third picture: the first two stay, with one warning at loading.
    const QByteArray cut = makeAlbumWithPictures(root, QStringLiteral("Cut"), 4, QString());
    // Keeps the file up to and including "Pic" of the third caption, so pictures 0 and 1 are
    // complete and picture 2 is not.
    writeFile(root + QStringLiteral("Cut/album.dat"), cut.left(cut.indexOf("Picture 2") + 3));

    MessageCollector boxes;
    TAlbums albums(root);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].endsWith(QStringLiteral(": Stream read error")))
        << boxes.texts()[0].toStdString();

    TAlbum* renamed = albums.FindByTitle(QStringLiteral("Renamed"));
    // Renamed before anything asks for its pictures, so the save has to include pictures that have
    // no objects yet.
    renamed->SetTitle(QStringLiteral("Moved"));
    TAlbum* grown = albums.FindByTitle(QStringLiteral("Grown"));
    writeFile(root + QStringLiteral("Grown/new.jpg"), "pixels");
    // Also done before the pictures are first used: the new one must join the two from the file,
    // giving 3, and come last.
    ASSERT_NE(grown->AddImage(root + QStringLiteral("Grown/new.jpg"), QStringLiteral("new")),
              nullptr);

    // An empty lastFile skips the path check for that row.
    struct Expected {
        const char* title;
        int count;
        QString lastCaption;
        QString lastFile;
    };
    const Expected table[] = {
        {"Trip", 3, QStringLiteral("Picture 2"), root + QStringLiteral("Trip/photo2.jpg")},
        {"Big", 300, QStringLiteral("Picture 299"), root + QStringLiteral("Big/photo299.jpg")},
        {"Moved", 2, QStringLiteral("Picture 1"), root + QStringLiteral("Moved/photo1.jpg")},
        {"Grown", 3, QStringLiteral("new"), QString()},
        {"Cut", 2, QStringLiteral("Picture 1"), root + QStringLiteral("Cut/photo1.jpg")},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.title);
        TAlbum* album = albums.FindByTitle(QString::fromLatin1(e.title));
        ASSERT_NE(album, nullptr);
        // Must stop the test on a mismatch, because the next line indexes with count - 1.
        ASSERT_EQ(album->Images().Count(), e.count);
        TAlbumImage* last = album->Image(e.count - 1);
        EXPECT_EQ(last->Caption(), e.lastCaption);
        if (!e.lastFile.isEmpty()) {
            EXPECT_EQ(last->FileName(), e.lastFile);
        }
        EXPECT_EQ(album->Image(0)->Caption(), QStringLiteral("Picture 0"));
    }
    // 300 descriptions of 1000 characters come to 300,000, above the 262,144 bytes of 256 KiB, so
    // this album takes the large-file path.
    EXPECT_EQ(albums.FindByTitle(QStringLiteral("Big"))->Image(7)->Description().size(), 1000);
    EXPECT_EQ(albums.FindByTitle(QStringLiteral("Trip"))->Image(1)->Description(),
              QStringLiteral("sea"));

    // The renamed album's file was written with every picture, not just those made so far.
    TAlbum reopened(root);
    // A separate TAlbum reads the file again, so the count comes from disk and not from objects in
    // memory.
    reopened.Open(QStringLiteral("Moved"));
    EXPECT_EQ(reopened.Images().Count(), 2);
}

// Deleting an album removes its whole folder, hidden subfolders included, so that it cannot come
// back at the next start; an album that is a link goes as a link and its target stays whole.
TEST(Albums, DeleteRemovesTheWholeFolderAndNeverFollowsLinks) {
    const QString base = makeTempDir(QStringLiteral("del"));
    const QString root = base + QStringLiteral("/root/");
    QDir().mkpath(root);
    makeAlbum(root, QStringLiteral("Trip"));
    writeFile(root + QStringLiteral("Trip/.thumbnails/normal/x.png"), "thumb");
    writeFile(root + QStringLiteral("Trip/.directory"), "[Desktop Entry]");
    // Created in base, beside root, so the collection can reach it only through the link.
    makeAlbum(base, QStringLiteral("Real"));
    writeFile(base + QStringLiteral("/Real/photo00000001.jpg"), "keep");
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/Real"), root + QStringLiteral("Linked")));

    {
        TAlbums albums(root);
        ASSERT_EQ(albums.Count(), 2); // a linked album is still listed
        // Each index is looked up just before its Delete, since removing one album can shift the
        // others.
        albums.Delete(albums.IndexOf(albums.FindByTitle(QStringLiteral("Trip"))));
        albums.Delete(albums.IndexOf(albums.FindByTitle(QStringLiteral("Linked"))));
    }
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Trip")));
    // exists() follows links and would also be false for a link whose target is gone; isSymLink()
    // tests the link itself.
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("Linked")).isSymLink());
    EXPECT_EQ(readFile(base + QStringLiteral("/Real/photo00000001.jpg")), "keep");
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/Real/album.dat")));

    MessageCollector boxes;
    TAlbums again(root);
    // A leftover folder would be listed again even without its album file, as Bare is above, and
    // would bring a warning.
    EXPECT_EQ(again.Count(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());
}
