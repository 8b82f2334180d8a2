// The album collection: finding albums on disk, events, lookup and deletion.
#include "album/album.h"
#include "album/albums.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {
void makeAlbum(const QString& root, const QString& title, const QString& description = {}) {
    TAlbum album(root);
    album.CreateNew(title);
    album.SetDescription(description);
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
    makeAlbum(root, QStringLiteral(".hidden"));
    QDir().mkdir(root + QStringLiteral("Bare"));    // no album file
    QDir().mkdir(root + QStringLiteral(" spaced")); // fails the name check
    writeFile(root + QStringLiteral("plain.txt"), "not an album");
    writeFile(root + QStringLiteral("Broken/album.dat"), "TPF0\x06TAlbum");

    MessageCollector boxes;
    TAlbums albums(root);
    EXPECT_EQ(albums.Count(), 5);
    QStringList titles;
    for (int i = 0; i < albums.Count(); ++i)
        titles << albums.Items(i)->Title();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QString(), QStringLiteral("Bare"), QStringLiteral("Broken"),
                                   QStringLiteral("Home"), QStringLiteral("Trip")}));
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
    EXPECT_EQ(changed, QList<TAlbum*>{album});
    EXPECT_EQ(albums.IndexOf(album), 0);
    // Only ASCII letters match without case.
    EXPECT_EQ(albums.FindByTitle(QStringLiteral("\u00c9T\u00e9")), album);
    EXPECT_EQ(albums.FindByTitle(QStringLiteral("\u00e9t\u00e9")), nullptr);

    writeFile(album->AlbumPath() + QStringLiteral("photo00000001.jpg"), "x");
    const QString folder = album->AlbumPath();
    albums.Delete(0);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(albums.Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder));
}
