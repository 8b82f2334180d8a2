// SPDX-License-Identifier: GPL-3.0-or-later
// The shared thumbnail cache: entry names, keys, atomic writes, stale and failed entries.
#include "imaging/thumbnail_cache.h"
#include "imaging/thumbnail_scheduler.h"
#include "tests/imaging/fixtures.h"
#include "tests/imaging/tagged_photos.h"
#include "tests/support/test_env.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillo;

namespace {

// Sets the file's modification time SecondsAgo seconds back (files younger than two seconds are
// not cached).
void age(const QString& FileName, int SecondsAgo = 3600) {
    QFile file(FileName);
    // ReadWrite keeps the contents, where WriteOnly alone would truncate the file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-SecondsAgo),
                                 QFileDevice::FileModificationTime));
}

// Makes a picture old enough for the cache to take. It uses EXPECT because gtest's ASSERT macros
// need a function returning void.
QString photo(const QString& Dir, const QString& Name, int W, int H) {
    const QString file = Dir + "/" + Name;
    EXPECT_TRUE(test::patternImage(W, H).SaveToFile(file));
    age(file);
    return file;
}

// Gives -1 when stat fails, which equals no real mode, so a missing path fails the comparison
// instead of passing by chance.
int mode(const QString& Path) {
    struct stat st {};
    return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Every file below Folder, with its path relative to it.
QStringList filesUnder(const QString& Folder) {
    QStringList files;
    for (QDirIterator i(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         i.hasNext();)
        files << QDir(Folder).relativeFilePath(i.next());
    // QDirIterator promises no order; sorting makes two listings of the same files compare equal.
    files.sort();
    return files;
}

// The plain tEXt chunks of a PNG file: GLib's thumbnail check reads only these.
QMap<QByteArray, QByteArray> plainTexts(const QString& Png) {
    const QByteArray bytes = test::readFile(Png);
    QMap<QByteArray, QByteArray> texts;
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte checksum, so 20 bytes of data move the position by 32. The smallest chunk takes 12
    // bytes, hence the loop's limit.
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (bytes.mid(at + 4, 4) == "tEXt") {
            const QByteArray body = bytes.mid(at + 8, length);
            // The keyword ends at the first NUL and the value fills the rest. Values kept in
            // compressed or international text chunks are skipped, so looking them up gives an
            // empty result and the test fails.
            const qsizetype nul = body.indexOf('\0');
            texts.insert(body.left(nul), body.mid(nul + 1));
        }
        at += 12 + length;
    }
    return texts;
}

// Reads through Qt, which also understands the other kinds of PNG text chunk, so this checks a
// value but not how it is stored; plainTexts does that. A missing key gives an empty string.
QString text(const QString& Entry, const char* Key) {
    return QImage(Entry, "png").text(QString::fromLatin1(Key));
}

// Members are initialised in the order written, so root must stay ahead of cache, which is built
// from it. The photos get a folder outside root, because pictures inside the cache's own folder
// are not cached.
struct CacheTest : ::testing::Test {
    QString root = test::makeTempDir(QStringLiteral("cache")) + "/thumbnails";
    TThumbnailCache cache{root, QStringLiteral("quillo-test")};
    QString dir = test::makeTempDir(QStringLiteral("photos"));

    // Describe gives no value for a file the cache will not take. The test is then marked failed,
    // but goes on with an empty source rather than reading a missing one.
    ThumbnailSource source(const QString& File) {
        const std::optional<ThumbnailSource> s = cache.Describe(File);
        EXPECT_TRUE(s.has_value()) << File.toStdString();
        return s.value_or(ThumbnailSource{});
    }
    // Loads through the cache; returns how many decodes it took.
    int load(const QString& File, int Box, ThumbnailResult* Result = nullptr) {
        // Taking the difference leaves out decodes made by earlier loads: 0 means the cache
        // answered, 1 means the picture or its failure was worked out anew.
        const int before = ThumbnailDecodeCount();
        const ThumbnailResult r = LoadThumbnailThroughCache(&cache, File, Box, Box);
        if (Result) *Result = r;
        return ThumbnailDecodeCount() - before;
    }
};

} // namespace

TEST(ThumbnailCacheNames, UrisAndEntryNamesAsFileManagersSpellThem) {
    // The published example of the cache's naming.
    EXPECT_EQ(TThumbnailCache::EntryName("file:///home/jens/photos/me.png"),
              "c6ee772d9e49320e97ec29a7eb5b1697.png");
    // The rows cover a space, a path with . and .. that is resolved before encoding, UTF-8 bytes
    // written as upper-case hex (É becomes %C3%89), reserved characters that are escaped, and the
    // punctuation that stays as it is.
    const struct {
        const char* path;
        const char* uri;
    } cases[] = {
        {"/home/a/b c.jpg", "file:///home/a/b%20c.jpg"},
        {"/home/a/./x/../Été.jpg", "file:///home/a/%C3%89t%C3%A9.jpg"},
        {"/p/a#b%c;d[e]?.jpg", "file:///p/a%23b%25c%3Bd%5Be%5D%3F.jpg"},
        {"/p/keep!$&'()*+,=:@~-_.jpg", "file:///p/keep!$&'()*+,=:@~-_.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TThumbnailCache::FileUri(QString::fromUtf8(c.path)), QByteArray(c.uri)) << c.path;

    EXPECT_EQ(TThumbnailCache::DefaultRoot(),
              qEnvironmentVariable("XDG_CACHE_HOME") + "/thumbnails");
    // The environment belongs to the whole process, so the old value is kept and put back for the
    // tests that run after this one.
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", "relative/cache"); // not absolute: ignored
    EXPECT_EQ(TThumbnailCache::DefaultRoot(), QDir::homePath() + "/.cache/thumbnails");
    qputenv("XDG_CACHE_HOME", saved);
}

TEST_F(CacheTest, DecodedThumbnailIsStoredWithItsKeysAndServesTheNextVisit) {
    const QString file = photo(dir, "land.jpg", 1600, 1200);
    ThumbnailResult first, again, small;
    EXPECT_EQ(load(file, 128, &first), 1);
    ASSERT_TRUE(first.Ok);

    const ThumbnailSource s = source(file);
    const QString entry = cache.EntryPath(ThumbnailFlavor::Normal, s);
    EXPECT_EQ(entry,
              root + "/normal/" + TThumbnailCache::EntryName(TThumbnailCache::FileUri(file)));
    ASSERT_TRUE(QFileInfo::exists(entry));
    // Plain text chunks, also for values longer than 40 characters (this URI is).
    const QMap<QByteArray, QByteArray> keys = plainTexts(entry);
    // Makes sure that the long-value case is really exercised by the checks that follow.
    ASSERT_GT(s.Uri.size(), 40);
    // The expected text is the bare path, which holds only while the temporary folder's name has
    // no character that FileUri would escape.
    EXPECT_EQ(keys.value("Thumb::URI"), "file://" + QFile::encodeName(file));
    EXPECT_EQ(keys.value("Thumb::MTime"),
              QByteArray::number(QFileInfo(file).lastModified().toSecsSinceEpoch()));
    EXPECT_EQ(keys.value("Thumb::Size"), QByteArray::number(QFileInfo(file).size()));
    EXPECT_EQ(keys.value("Thumb::Mime"), "image/jpeg");
    EXPECT_TRUE(keys.value("Software").startsWith("Quillo ")) << keys.value("Software").data();
    EXPECT_EQ(text(entry, "Thumb::URI"), "file://" + file); // and as other readers see them
    EXPECT_EQ(QImageReader(entry).size(), QSize(128, 96));
    // Private to the user, and nothing half-written left beside it.
    EXPECT_EQ(mode(entry), 0600);
    EXPECT_EQ(mode(root), 0700);
    EXPECT_EQ(mode(root + "/normal"), 0700);
    EXPECT_EQ(QDir(root + "/normal").entryList(QDir::Files).size(), 1);

    // The next visit decodes nothing, for this box and for smaller ones.
    EXPECT_EQ(load(file, 128, &again), 0);
    // The 128 x 96 entry is reduced to 64 x 48 for this box. ImageSize must still be the photo's
    // 1600 x 1200, not the size of the entry.
    EXPECT_EQ(load(file, 64, &small), 0);
    EXPECT_EQ(again.ImageSize, QSize(1600, 1200));
    EXPECT_EQ(again.Picture.size(), QSize(128, 96));
    // PNG is lossless, so the picture read from the entry must equal the decoded one pixel for
    // pixel.
    EXPECT_EQ(again.Picture, first.Picture);
    EXPECT_EQ(small.Picture.size(), QSize(64, 48));
    EXPECT_EQ(small.ImageSize, QSize(1600, 1200));

    // A larger box needs the large entry: decoded once, then served.
    ThumbnailResult large;
    // The normal entry is only 128 wide, so this box misses it and fills the large folder. The box
    // of 200 is then met from there, 256 x 192 reduced to 200 x 150.
    EXPECT_EQ(load(file, 256, &large), 1);
    EXPECT_EQ(large.Picture.size(), QSize(256, 192));
    EXPECT_EQ(QImageReader(cache.EntryPath(ThumbnailFlavor::Large, s)).size(), QSize(256, 192));
    EXPECT_EQ(load(file, 200, &large), 0);
    EXPECT_EQ(large.Picture.size(), QSize(200, 150));
}

TEST_F(CacheTest, ThumbnailsOfOtherProgramsAreUsedWhenTheyMatch) {
    const QString file = photo(dir, "other.png", 640, 480);
    const ThumbnailSource s = source(file);
    // As another program writes it: its own pixels, no size keys, in the large folder.
    const auto writeOther = [&](qint64 MTime, const QString& Uri) {
        // 256 x 192 is what 640 x 480 becomes in the large size. Only the URI and time keys are
        // set, so a missing Thumb::Size must not rule the entry out.
        QImage red(256, 192, QImage::Format_RGB32);
        red.fill(Qt::red);
        QDir().mkpath(root + "/large");
        red.setText("Thumb::URI", Uri);
        red.setText("Thumb::MTime", QString::number(MTime));
        ASSERT_TRUE(red.save(cache.EntryPath(ThumbnailFlavor::Large, s), "png"));
    };
    ThumbnailResult r;
    writeOther(s.MTime + 1, QString::fromLatin1(s.Uri)); // another version of the file
    EXPECT_EQ(load(file, 128, &r), 1);
    EXPECT_NE(r.Picture.pixel(10, 10), qRgb(255, 0, 0));

    // The decode just made stored a normal entry of its own. Left in place, it would answer the
    // next load and hide how the large entry is judged.
    QFile::remove(cache.EntryPath(ThumbnailFlavor::Normal, s));
    writeOther(s.MTime, QStringLiteral("file:///elsewhere.png")); // another file's entry
    EXPECT_EQ(load(file, 128, &r), 1);

    QFile::remove(cache.EntryPath(ThumbnailFlavor::Normal, s));
    writeOther(s.MTime, QString::fromLatin1(s.Uri));
    // With the URI and time both right, the large entry serves the smaller box: no decode, and its
    // red pixels show where the picture came from.
    EXPECT_EQ(load(file, 128, &r), 0);
    EXPECT_EQ(r.Picture.size(), QSize(128, 96));
    EXPECT_EQ(r.Picture.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(r.ImageSize, QSize(640, 480)); // from the file's header
}

TEST_F(CacheTest, ChangedFileIsDecodedAgainAndItsEntryReplacedWhole) {
    const QString file = photo(dir, "stale.jpg", 800, 600);
    EXPECT_EQ(load(file, 128), 1);
    const QString entry = cache.EntryPath(ThumbnailFlavor::Normal, source(file));
    // A second name for the old entry: replacing the entry by renaming leaves it as it was.
    const QString keep = dir + "/keep.png";
    // Both names share the same data, so writing into the entry in place would change keep too,
    // and the comparison with before would fail. A hard link cannot cross file systems, so root
    // and dir have to lie on the same one.
    ASSERT_EQ(::link(QFile::encodeName(entry).constData(), QFile::encodeName(keep).constData()), 0);
    const QByteArray before = test::readFile(entry);

    // The same file touched an hour later: stale, made again with the new time.
    age(file, 60);
    ThumbnailResult r;
    EXPECT_EQ(load(file, 128, &r), 1);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(text(entry, "Thumb::MTime"),
              QString::number(QFileInfo(file).lastModified().toSecsSinceEpoch()));
    EXPECT_EQ(test::readFile(keep), before);
    EXPECT_NE(test::readFile(entry), before);
    EXPECT_EQ(load(file, 128), 0);

    // Other content under the same time (a copy that kept its time): the size tells.
    const QDateTime time = QFileInfo(file).lastModified();
    ASSERT_TRUE(test::patternImage(1000, 600).SaveToFile(file));
    {
        // Saving moved the modification time to now. Putting the old time back leaves the byte
        // count as the only sign of a change, and the inner scope closes the file before it is
        // loaded.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(load(file, 128, &r), 1);
    EXPECT_EQ(r.ImageSize, QSize(1000, 600));
    // An entry's name comes from the URI alone, so three decodes of one path leave a single file.
    EXPECT_EQ(QDir(root + "/normal").entryList(QDir::Files).size(), 1);
}

TEST_F(CacheTest, FilesThatAreNotCachedAreDecodedEveryTime) {
    // Inside the cache's folder (also reached through a link), changed just now, refused by
    // name, and a box larger than any stored size.
    QDir().mkpath(root + "/normal");
    const QString inner = photo(root + "/normal", "inner.png", 200, 100);
    // Through the link the path no longer begins with root, so comparing the path text alone would
    // not recognise the folder.
    QFile::link(root, dir + "/cachelink");
    const QString fresh = dir + "/fresh.png";
    ASSERT_TRUE(test::patternImage(200, 100).SaveToFile(fresh));
    const QString gif = dir + "/real.gif";
    // PNG data under a .gif name, so only the name can be the ground for refusal. The copy gets a
    // new time and has to be aged as well, or its youth would keep it out of the cache instead.
    QFile::copy(photo(dir, "real.png", 200, 100), gif);
    age(gif);
    const QString big = photo(dir, "big.png", 900, 600);
    const struct {
        QString file;
        int box;
    } cases[] = {{inner, 128},
                 {dir + "/cachelink/normal/inner.png", 128},
                 {fresh, 128},
                 {gif, 128},
                 {big, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The listing spans the whole root, including fail, so neither a thumbnail nor a failure
        // entry may appear.
        const QStringList before = filesUnder(root);
        EXPECT_EQ(load(c.file, c.box), 1);
        // A second decode shows that the first left nothing behind that could serve this visit.
        EXPECT_EQ(load(c.file, c.box), 1);
        EXPECT_EQ(filesUnder(root), before);
    }
    EXPECT_FALSE(cache.Describe(inner).has_value());
    EXPECT_FALSE(cache.Describe(fresh).has_value());
    EXPECT_FALSE(cache.Describe(dir).has_value());
}

TEST_F(CacheTest, UnreadablePictureGetsAFailureEntryUntilItChanges) {
    // The first three bytes are how a JPEG begins, but no picture follows them.
    const QString junk = test::writeFile(dir + "/junk.jpg", "\xFF\xD8\xFF not a picture");
    age(junk);
    ThumbnailResult r;
    EXPECT_EQ(load(junk, 128, &r), 1);
    EXPECT_FALSE(r.Ok);
    const ThumbnailSource s = source(junk);
    const QString fail = cache.FailPath(s);
    // Failures lie in a folder named after the program given to the constructor, apart from the
    // thumbnails that programs share.
    EXPECT_EQ(fail, root + "/fail/quillo-test/" + TThumbnailCache::EntryName(s.Uri));
    ASSERT_TRUE(QFileInfo::exists(fail));
    EXPECT_EQ(text(fail, "Thumb::URI"), QString::fromLatin1(s.Uri));
    EXPECT_EQ(mode(fail), 0600);
    EXPECT_TRUE(cache.HasFailure(s));
    EXPECT_FALSE(QFileInfo::exists(cache.EntryPath(ThumbnailFlavor::Normal, s)));

    EXPECT_EQ(load(junk, 128, &r), 0); // not tried again
    EXPECT_FALSE(r.Ok);

    // Now a real picture under that name: read, stored, and the failure no longer applies.
    ASSERT_TRUE(test::patternImage(300, 200).SaveToFile(junk));
    // A minute old instead of an hour: the time no longer matches the one in the failure entry,
    // yet the file is old enough to be cached.
    age(junk, 60);
    EXPECT_EQ(load(junk, 128, &r), 1);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(load(junk, 128, &r), 0);
    // 200 * 128 / 300 is 85.3, cut to 85.
    EXPECT_EQ(r.Picture.size(), QSize(128, 85));
}

TEST_F(CacheTest, StoredThumbnailIsUprightAndHoldsTheUprightSize) {
    const QString file = dir + "/turned.jpg";
    test::TaggedPhoto tagged;
    tagged.Orientation = TOrientation::Rotate90; // stored sideways
    // The size is the upright one; the file itself holds 800 x 600 pixels plus the tag.
    ASSERT_TRUE(test::writeTaggedPhoto(file, QSize(600, 800), tagged));
    age(file);
    ThumbnailResult first, again;
    EXPECT_EQ(load(file, 128, &first), 1);
    const QString entry = cache.EntryPath(ThumbnailFlavor::Normal, source(file));
    // Fitted after turning: 600 * 128 / 800 = 96 wide. Fitting the stored pixels unturned would
    // give 128 x 96.
    EXPECT_EQ(QImageReader(entry).size(), QSize(96, 128));
    EXPECT_EQ(text(entry, "Thumb::Image::Width"), "600");
    EXPECT_EQ(text(entry, "Thumb::Image::Height"), "800");
    TRGBImage stored;
    ASSERT_TRUE(stored.LoadFromFile(entry));
    QString why;
    EXPECT_TRUE(test::showsQuadrantsUpright(stored, &why)) << why.toStdString();

    // On a hit the original size must come back upright too, 600 x 800, although the decoder never
    // ran.
    EXPECT_EQ(load(file, 64, &again), 0);
    EXPECT_EQ(again.ImageSize, QSize(600, 800));
    EXPECT_EQ(again.Picture.size(), QSize(48, 64));
}

TEST_F(CacheTest, ListDecodesSkipTheDecoderOnACacheHit) {
    // DecodeThumbnail's request takes a shared pointer, which the fixture's plain member cannot
    // supply. The same root and program name make this object work on the same entries.
    const auto shared =
        std::make_shared<const TThumbnailCache>(root, QStringLiteral("quillo-test"));
    const QString file = photo(dir, "list.jpg", 1600, 1200);
    const int before = ThumbnailDecodeCount();
    const ThumbnailOutcome first = DecodeThumbnail({file, QSize(64, 64), shared});
    const ThumbnailOutcome again = DecodeThumbnail({file, QSize(64, 64), shared});
    EXPECT_EQ(ThumbnailDecodeCount() - before, 1);
    EXPECT_EQ(again.ImageSize, QSize(1600, 1200));
    // The outcome is padded to the full box: a 64 x 48 picture leaves (64 - 48) / 2 = 8 white rows
    // above and below, so (0,0) is margin and (32,32) is picture.
    EXPECT_EQ(again.Thumbnail.size(), QSize(64, 64));
    EXPECT_EQ(again.Thumbnail.pixel(0, 0), qRgb(255, 255, 255)); // boxed as before: 64 x 48
    EXPECT_EQ(again.Thumbnail.pixel(32, 32), first.Thumbnail.pixel(32, 32));
}

TEST_F(CacheTest, TheDesktopsOwnReaderTakesTheEntries) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty()) GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
    const QString file =
        photo(dir, QStringLiteral("a long name; with [odd] characters é.jpg"), 300, 200);
    EXPECT_EQ(load(file, 128), 1);
    // GLib looks the entry up by its own URI and checks its keys.
    const auto gioSays = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // GLib appends "thumbnails" to this folder by itself, so it gets the parent of root. The
        // variable is set for the child process only.
        env.insert(QStringLiteral("XDG_CACHE_HOME"), QFileInfo(root).path());
        p.setProcessEnvironment(env);
        p.start(gio, {"info", "-a", "thumbnail::path,thumbnail::is-valid", file});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString said = gioSays();
    // GLib works out the entry's name from its own spelling of the URI. The spaces, semicolon,
    // brackets and é in the file name make any difference in escaping show up as a missing path.
    EXPECT_TRUE(
        said.contains("thumbnail::path: " + cache.EntryPath(ThumbnailFlavor::Normal, source(file))))
        << said.toStdString();
    EXPECT_TRUE(said.contains("thumbnail::is-valid: TRUE")) << said.toStdString();
    age(file, 60); // changed since: stale for GLib too
    EXPECT_TRUE(gioSays().contains("thumbnail::is-valid: FALSE"));
}

// The desktop's delete and move rules: a moved file's entries follow it (name and URI), a
// stale entry at the target goes, and a deleted file leaves no entry behind.
TEST_F(CacheTest, EntriesFollowAMovedFileAndGoWithADeletedOne) {
    const QString from = photo(dir, "before.jpg", 400, 300);
    const ThumbnailSource before = source(from);
    const QImage small = test::patternImage(128, 96).ToDisplayImage();
    ASSERT_TRUE(cache.Store(before, ThumbnailFlavor::Normal, small, QSize(400, 300)));
    ASSERT_TRUE(cache.Store(before, ThumbnailFlavor::Large, small, QSize(400, 300)));
    ASSERT_TRUE(cache.StoreFailure(before));
    const QString to = dir + "/after é.jpg";
    // An entry left by an earlier file of the target's name.
    ThumbnailSource stale = before;
    stale.Uri = TThumbnailCache::FileUri(to);
    stale.FileName = to;
    ASSERT_TRUE(cache.Store(stale, ThumbnailFlavor::XLarge, small, QSize(1, 1)));

    ASSERT_TRUE(QFile::rename(from, to));
    cache.Moved(from, to);
    const ThumbnailSource after = source(to);
    QStringList expected;
    for (ThumbnailFlavor flavor : {ThumbnailFlavor::Normal, ThumbnailFlavor::Large})
        expected << QDir(root).relativeFilePath(cache.EntryPath(flavor, after));
    expected.sort();
    EXPECT_EQ(filesUnder(root), expected);
    const std::optional<CachedThumbnail> hit = cache.Find(after, 1);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->ImageSize, QSize(400, 300));
    EXPECT_EQ(text(cache.EntryPath(ThumbnailFlavor::Normal, after), "Thumb::URI").toUtf8(),
              after.Uri);

    ASSERT_TRUE(QFile::remove(to));
    cache.Forget(to);
    EXPECT_EQ(filesUnder(root), QStringList());
}
