// SPDX-License-Identifier: GPL-3.0-or-later
// Album archives: export and import round trip, progress, and hostile or damaged archives that
// must be refused without writing anything outside (or leaving anything inside) the albums root.
#include "album/album.h"
#include "album/album_archive.h"
#include "album/albums.h"
#include "album/archiver.h"
#include "album/block_deflater.h"
#include "album/deflate_writer.h"
#include "album/staging_folder.h"
#include "base/exception.h"
#include "base/progress.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Fixed little-endian order keeps the bytes the same on any host: 4 becomes 04 00 00 00.
QByteArray int32(qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// compressBound gives the worst-case size, so compress2 has room even for data that will not
// shrink. compress2 then overwrites size with the real length, and the resize cuts off the unused
// tail.
QByteArray deflated(const QByteArray& body) {
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(body.constData()), static_cast<uLong>(body.size()),
              Z_DEFAULT_COMPRESSION);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// One stored file: name length, name, data length, data. The lengths come from the arguments, so a
// test that needs a wrong length has to cut the result or append its own number. entry("big.jpg",
// "x") takes 4 + 7 + 4 + 1 = 16 bytes.
QByteArray entry(const QByteArray& name, const QByteArray& data) {
    return int32(static_cast<qint32>(name.size())) + name +
           int32(static_cast<qint32>(data.size())) + data;
}

// Magic, name length and name stay plain, and the deflated body follows them. For a four-letter
// album name the body thus starts at offset 4 + 4 + 4 = 12, which the tests below rely on. The
// number before the entries stays 1 however many entries are passed.
QByteArray archive(const QByteArray& albumName, const QByteArray& entries) {
    const QByteArray body = int32(4) + "C:\\x" + int32(1) + entries;
    return int32(static_cast<qint32>(ArchiveMagic)) + int32(static_cast<qint32>(albumName.size())) +
           albumName + deflated(body);
}

// Every path below a folder, relative, with file contents, for comparisons.
QMap<QString, QByteArray> tree(const QString& folder) {
    // QMap keeps its keys sorted, so two trees compare equal whatever order the disk lists them
    // in, and keys() can be checked against a plain sorted list.
    QMap<QString, QByteArray> files;
    // Hidden is needed to see names with a leading dot, such as .cache or a staging folder left
    // behind.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders get a placeholder content, so an empty folder that is missing or left over also
        // shows up in a comparison.
        files.insert(QDir(folder).relativeFilePath(path),
                     QFileInfo(path).isFile() ? readFile(path) : QByteArray("<dir>"));
    }
    return files;
}

// Accepts Limit bytes, then fails every write like a full disk.
class FullDisk : public QIODevice {
public:
    // The device opens itself, because QIODevice::write refuses to call writeData on a device that
    // is not open for writing.
    explicit FullDisk(qint64 Limit) : FLimit(Limit) { open(QIODevice::WriteOnly); }
    QByteArray bytes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // A write that does not fit is refused whole: with a limit of 70000, 60000 bytes pass and
        // the next 20000 fail without a byte of them being kept. A limit of 0 refuses the first
        // byte.
        if (bytes.size() + size > FLimit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        bytes.append(data, size);
        return size;
    }

private:
    qint64 FLimit;
};

// Writes Pieces (sizes of the successive Write calls) of Data through a writer; returns the
// error text, empty on success.
QString deflateInto(QIODevice& out, TDeflateMode mode, const QByteArray& data,
                    const QList<qint64>& pieces) {
    try {
        // The writer lives inside the try block, so it is destroyed before this function returns
        // and the caller looks at the device only after that. Errors from the constructor, Write
        // and Finish all end up as the returned text.
        TDeflateWriter writer(out, Z_DEFAULT_COMPRESSION, mode);
        // Running offset into data. Write gets a bare pointer and a length, so the pieces must not
        // add up to more than data.size().
        qint64 at = 0;
        for (qint64 piece : pieces) {
            writer.Write(data.constData() + at, piece);
            at += piece;
        }
        // Finish is called explicitly so that an error raised while the stream is being ended
        // reaches the catch below.
        writer.Finish();
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

// Lets the tests loop over false and true to compare the two modes; Parallel has to be asked for
// by name through the other overload.
QString deflateInto(QIODevice& out, bool background, const QByteArray& data,
                    const QList<qint64>& pieces) {
    return deflateInto(out, background ? TDeflateMode::Background : TDeflateMode::Direct, data,
                       pieces);
}

// Keeps the progress calls as text in the order they arrive, so tests can check the first, the
// last and single ones. stopped() is always false, so this sink never asks for a cancel.
struct RecordingSink : ProgressSink {
    QStringList calls;
    void show(const QString& text, bool) override { calls << QStringLiteral("show ") + text; }
    void setPosition(int percent) override { calls << QStringLiteral("pos %1").arg(percent); }
    void setText(const QString& text) override { calls << QStringLiteral("text ") + text; }
    void hide() override { calls << QStringLiteral("hide"); }
    bool stopped() const override { return false; }
};

struct ArchiveFixture : ::testing::Test {
    // root lies inside base, so a file that climbs out of the albums root by one level lands in
    // base, where tree(base) finds it. base must be declared before root, which is initialised
    // from it.
    QString base = makeTempDir(QStringLiteral("arc"));
    QString root = base + QStringLiteral("/root/");
    void SetUp() override { QDir().mkpath(root); }
    // Each call overwrites the same in.alb beside root, so the tests can name exactly what base
    // should contain.
    QString writeArchive(const QByteArray& bytes) {
        return writeFile(base + QStringLiteral("/in.alb"), bytes);
    }
};

} // namespace

TEST_F(ArchiveFixture, ExportImportRoundTrip) {
    TAlbums albums(root);
    auto* album = new TAlbum(root);
    album->CreateNew(QStringLiteral("Trip"));
    albums.Add(album);
    const QString source =
        writeFile(base + QStringLiteral("/src/beach.jpg"), QByteArray(300000, 'b'));
    album->AddImage(source, QStringLiteral("beach"));
    // Four special cases: a file in a subfolder, an empty file, a name without a full stop, and a
    // file below .cache. The first three must survive the round trip, the last must not be stored.
    writeFile(album->AlbumPath() + QStringLiteral("sub/x.jpg"), "in a subfolder");
    writeFile(album->AlbumPath() + QStringLiteral("empty.txt"), "");
    writeFile(album->AlbumPath() + QStringLiteral("README"), "no full stop");
    writeFile(album->AlbumPath() + QStringLiteral(".cache/skip.jpg"), "never stored");
    // The snapshot still holds the .cache entries; they are taken out again before it is compared
    // with the imported album.
    const QMap<QString, QByteArray> before = tree(album->AlbumPath());

    RecordingSink sink;
    // The sink is a local object, so the previous one is put back after the import, before this
    // one goes out of scope.
    ProgressSink* previous = SetProgressSink(&sink);
    const QString file = ArchiveFileName(base + QStringLiteral("/trip"));
    EXPECT_EQ(file, base + QStringLiteral("/trip.alb"));
    ExportAlbum(*album, file);
    const QByteArray bytes = readFile(file);
    EXPECT_EQ(bytes.left(12), QByteArray::fromHex("A9F1D06504000000") + "Trip");
    EXPECT_EQ(sink.calls.first(), QStringLiteral("show Copying files to archive..."));
    EXPECT_TRUE(sink.calls.contains(QStringLiteral("text Adding file \"album.dat\"...")));
    EXPECT_EQ(sink.calls.last(), QStringLiteral("hide"));

    // The file count covers names with a full stop only.
    {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // Skips the plain header, 4 bytes of magic, 4 of name length and 4 of "Trip", because
        // TArchiver starts reading at the deflated body.
        in.seek(12);
        // Stays -1 if the callback never runs, which the check below would then report.
        qint32 total = -1;
        TArchiver(in).UnpackTo(base + QStringLiteral("/peek"),
                               [&](TArchiver*, const QString&, qint32 t, qint32) {
                                   total = t;
                                   return false;
                               });
        // README is stored as well, as the round trip below shows, but has no full stop and is
        // left out of this total.
        EXPECT_EQ(total, 4); // album.dat, the picture, sub/x.jpg, empty.txt
    }

    // Has to come before Delete(0), since album is asked for its path here and is not used again
    // afterwards.
    QDir(album->AlbumPath() + QStringLiteral(".cache")).removeRecursively();
    albums.Delete(0);
    sink.calls.clear();
    TAlbum* imported = ImportAlbum(albums, file);
    SetProgressSink(previous);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(albums.Count(), 1);
    EXPECT_EQ(imported->Title(), QStringLiteral("Trip"));
    EXPECT_EQ(imported->Images().Count(), 1);
    QMap<QString, QByteArray> expected = before;
    expected.remove(QStringLiteral(".cache"));
    expected.remove(QStringLiteral(".cache/skip.jpg"));
    EXPECT_EQ(tree(imported->AlbumPath()), expected);
    EXPECT_EQ(sink.calls.first(), QStringLiteral("show Extracting files from archive..."));
    EXPECT_TRUE(sink.calls.contains(QStringLiteral("text Extracting file \"x.jpg\"...")));
    // Hidden entries are listed too, so a staging folder left over from the import would fail
    // this.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Trip")});

    // A second import fails, also when the existing album differs in letter case.
    imported->SetTitle(QStringLiteral("trip"));
    // The message quotes the name stored in the archive, "Trip", and not the title "trip" of the
    // album already there.
    try {
        ImportAlbum(albums, file);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Album \"Trip\" already exists. Cannot import. Try "
                                              "renaming the album and import again."));
    }
}

TEST_F(ArchiveFixture, HostileAndDamagedArchivesAreRefused) {
    // The literal contains zero bytes, so its length of 23 is passed explicitly; without it
    // QByteArray would stop at the first zero.
    const QByteArray okEntries =
        entry("album.dat", QByteArray("TPF0\x06TAlbum\0\x08Pictures\0\0", 23));
    const QString bad = QStringLiteral("Unknow file format.");
    // The table goes from the outside of the archive inwards: short or wrong magic, album names
    // that are empty or act as paths, a name length of 1000 with five bytes behind it, entry names
    // that are absolute, climb out or have an empty part, impossible lengths, and last truncated
    // or damaged content. Bad entries follow a good album.dat, so the refusal comes after the
    // import has already met a valid entry.
    struct Case {
        // Two worked cases. For big.jpg, 13 bytes keep the name and two bytes of the length; with
        // int32(-5) behind them the length field reads 01 00 FB FF, a negative number. For
        // cut.jpg, 500 bytes hold 4 + 7 + 4 of header and 485 of the 1000 data bytes promised.
        // That cut is made before deflating, so the zlib stream itself is whole and the entry is
        // what falls short.
        QByteArray bytes;
        // Compared letter by letter, so the text also tells which check refused the archive.
        QString message;
    } cases[] = {
        {QByteArray::fromHex("A9F1D0"), bad},
        {QByteArray::fromHex("A9F1D066") + int32(1) + "A" + deflated(QByteArray()), bad},
        {archive("", okEntries), bad},
        {archive(".", okEntries), bad},
        {archive("..", okEntries), bad},
        {archive("../Evil", okEntries), bad},
        {archive("a\\b", okEntries), bad},
        {archive("C:", okEntries), bad},
        {int32(static_cast<qint32>(ArchiveMagic)) + int32(1000) + "Short", bad},
        {archive(" Spaced", okEntries), QStringLiteral("The name contains invalid characters.")},
        {archive("Evil", okEntries + entry("/tmp/evil.jpg", "x")), bad},
        {archive("Evil", okEntries + entry("\\evil.jpg", "x")), bad},
        {archive("Evil", okEntries + entry("..\\evil.jpg", "x")), bad},
        {archive("Evil", okEntries + entry("sub\\..\\..\\evil.jpg", "x")), bad},
        {archive("Evil", okEntries + entry("../../evil.jpg", "x")), bad},
        {archive("Evil", okEntries + entry("C:\\evil.jpg", "x")), bad},
        {archive("Evil", okEntries + entry("sub\\\\evil.jpg", "x")), bad},
        {archive("Evil", okEntries + entry("sub\\", "x")), bad},
        {archive("Evil", okEntries + int32(0x7FFFFFFF) + "x"), bad},
        {archive("Evil", okEntries + entry("big.jpg", "x").left(13) + int32(-5)), bad},
        {archive("Evil", okEntries + entry("cut.jpg", QByteArray(1000, 'c')).left(500)),
         QStringLiteral("Stream read error")},
        {archive("Evil", okEntries).replace(12, 1, "\x00"), QStringLiteral("Error")},
        {archive("Evil", entry("album.dat", "TPF0 damaged")), QStringLiteral("Stream read error")},
    };
    // One list serves all cases, so anything a refused archive left in it would also upset the
    // cases after it.
    TAlbums albums(root);
    for (const Case& c : cases) {
        const QString file = writeArchive(c.bytes);
        try {
            ImportAlbum(albums, file, true);
            ADD_FAILURE() << "imported " << c.bytes.left(40).toHex().constData();
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.message) << c.bytes.left(40).toHex().constData();
        }
        EXPECT_EQ(albums.Count(), 0);
        EXPECT_TRUE(QDir(root).isEmpty()) << tree(root).keys().join(QLatin1Char(' ')).toStdString();
        // isEmpty() passes over hidden entries by default, while tree() lists them. This check
        // therefore also catches a hidden staging folder inside root, and files that landed beside
        // it.
        EXPECT_EQ(tree(base).keys(),
                  QStringList({QStringLiteral("in.alb"), QStringLiteral("root")}));
    }
}

TEST_F(ArchiveFixture, ExistingFolderOnDiskAndTrailingBytes) {
    const QByteArray okEntries =
        entry("album.dat", QByteArray("TPF0\x06TAlbum\0\x08Pictures\0\0", 23)) +
        entry("photo00000001.jpg", "jpeg");
    TAlbums albums(root);
    // The folder is made after the list was built and differs in case from the archive's
    // "Existing", so the clash has to be found on disk and without regard to case.
    QDir().mkdir(root + QStringLiteral("EXISTING"));
    const QString file = writeArchive(archive("Existing", okEntries));
    EXPECT_THROW(ImportAlbum(albums, file, true), Exception);
    // The refused import must leave the existing folder as the sole entry, with no second folder
    // beside it.
    EXPECT_EQ(tree(root).keys(), QStringList{QStringLiteral("EXISTING")});

    // The junk comes after the end of the zlib stream, so it does not count as damage and the
    // import succeeds.
    TAlbum* album =
        ImportAlbum(albums, writeArchive(archive("New", okEntries) + "trailing junk"), true);
    EXPECT_EQ(album->Title(), QStringLiteral("New"));
    EXPECT_EQ(readFile(root + QStringLiteral("New/photo00000001.jpg")), QByteArray("jpeg"));
}

TEST_F(ArchiveFixture, NamesFromOtherSystemsAndStartupImport) {
    // A Windows-1252 album name (not UTF-8) is read as such.
    const QByteArray okEntries =
        entry("album.dat", QByteArray("TPF0\x06TAlbum\0\x08Pictures\0\0", 23)) +
        entry("sub\\caf\xe9.jpg", "x");
    TAlbums albums(root);
    // 0xEA starts a three-byte sequence in UTF-8, but a plain "t" follows it here, so the name
    // cannot be UTF-8 and is read as Windows-1252. The same goes for 0xE9 before the full stop in
    // the entry name.
    TAlbum* album = StartupImport(albums, writeArchive(archive("F\xeate", okEntries)), true);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->Title(), QStringLiteral("F\u00eate"));
    // The backslash in the stored name has become a real subfolder.
    EXPECT_TRUE(QFileInfo::exists(album->AlbumPath() + QStringLiteral("sub/caf\u00e9.jpg")));

    // Declared after the successful import, so the boxes counted below belong to the two failing
    // calls.
    MessageCollector boxes;
    // A missing file and an unreadable one both give nullptr, but the missing one shows no box
    // while the junk file shows an error.
    EXPECT_EQ(StartupImport(albums, base + QStringLiteral("/missing.alb"), true), nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(StartupImport(albums, writeArchive("junk"), false), nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].first, QStringLiteral("Unknow file format."));
    EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkError);
}

TEST(DeflateWriter, BackgroundWritesTheSameStreamAndReportsDeviceErrors) {
    // Half compressible text, half noise (like JPEG data), over several 64 KiB pieces.
    QByteArray data;
    // The last round may overshoot, so the size ends at or just above 300000 and the noise written
    // to 200000..299999 stays in range.
    for (int i = 0; data.size() < 300000; ++i)
        data += QByteArray::number(i) + " photo00000001.jpg ";
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator noise(7);
    for (int i = 0; i < 100000; ++i)
        data[200000 + i] = char(noise.generate());
    const qint64 n = data.size();
    const qint64 k = TDeflateWriter::BufferSize;
    // The sizes aim at the buffer edge. 4 + 9 + (k - 13) fills one buffer exactly, k fills the
    // next, and the rest brings the sum to n. In the last list a two-byte write straddles the edge
    // after k - 1 bytes. The empty list calls Finish with no data at all, which must still give a
    // valid stream.
    const QList<QList<qint64>> splits = {
        {}, {4}, {n}, {4, 9, k - 13, k, n - 2 * k}, {k - 1, 2, n - k - 1}};
    for (const QList<qint64>& pieces : splits) {
        qint64 total = 0;
        for (qint64 p : pieces)
            total += p;
        QByteArray expected = data.left(total);
        QBuffer direct, piped;
        direct.open(QIODevice::WriteOnly);
        piped.open(QIODevice::WriteOnly);
        EXPECT_EQ(deflateInto(direct, false, data, pieces), QString());
        EXPECT_EQ(deflateInto(piped, true, data, pieces), QString());
        EXPECT_EQ(piped.data(), direct.data()) << pieces.size() << " pieces";
        // One spare byte: a stream that inflates to too much then shows as a wrong length instead
        // of a buffer error, and the buffer is not empty when total is 0.
        uLongf size = static_cast<uLongf>(total + 1);
        QByteArray back(total + 1, Qt::Uninitialized);
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &size,
                             reinterpret_cast<const Bytef*>(piped.data().constData()),
                             static_cast<uLong>(piped.data().size())),
                  Z_OK);
        EXPECT_EQ(back.left(static_cast<qsizetype>(size)), expected);
    }
    // A device that fills up: the same error text in both modes, at any point of the stream.
    for (qint64 limit : {qint64(0), qint64(70000)}) {
        for (bool background : {false, true}) {
            FullDisk disk(limit);
            EXPECT_EQ(deflateInto(disk, background, data, {k, k, n - 2 * k}),
                      QStringLiteral("No space left on device"))
                << limit << " " << background;
        }
    }
}

TEST_F(ArchiveFixture, PackFolderStopsAndMissingFolder) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TArchiver archiver(buffer);
    // A missing folder is reported by the return value and writes nothing, so the next PackFolder
    // on the same archiver starts at offset 0 of the buffer.
    EXPECT_FALSE(archiver.PackFolder(base + QStringLiteral("/none"), {}));
    EXPECT_EQ(buffer.size(), 0);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        writeFile(base + QStringLiteral("/src/") + QLatin1String(name), name);
    int calls = 0;
    // Returning true from the callback asks for a stop. It happens on the second call, and
    // PackFolder then returns false.
    EXPECT_FALSE(
        archiver.PackFolder(base + QStringLiteral("/src"), [&](TArchiver*, const QString&, qint32,
                                                               qint32) { return ++calls == 2; }));
    buffer.seek(0);
    int unpacked = 0;
    // UnpackTo returns true, so the stopped archive was still properly ended and can be read like
    // a full one.
    EXPECT_TRUE(TArchiver(buffer).UnpackTo(base + QStringLiteral("/out"),
                                           [&](TArchiver*, const QString&, qint32, qint32) {
                                               ++unpacked;
                                               return false;
                                           }));
    EXPECT_EQ(unpacked, 2); // the file at hand when the stop came is the last entry
}

// Block-parallel deflate: whatever the cut of the writes and the number of blocks, the result is
// one zlib stream that a plain inflate reads to its end (checksum included), not much larger than
// a one-thread deflate, and a back-reference across a block edge still compresses.
TEST(DeflateWriter, ParallelIsOneStreamAnyInflaterReads) {
    QByteArray data;
    for (int i = 0; data.size() < 700000; ++i)
        data += QByteArray::number(i % 997) + " photo00000001.jpg ";
    QRandomGenerator noise(11);
    // Noise covers 300000..449999, with repetitive text before and after it, so the stream mixes
    // blocks that shrink well with ones that hardly do.
    for (int i = 0; i < 150000; ++i)
        data[300000 + i] = char(noise.generate());
    const qint64 b = TBlockDeflater::BlockSize;
    const qint64 n = data.size();
    // One byte below, on and above a block edge, two full blocks, nothing, and everything at once.
    // The last list adds up to n: 3 + (b - 3) fills the first block, b the second, then 7 and the
    // remainder.
    const QList<QList<qint64>> splits = {{},      {1},     {b}, {b - 1},
                                         {b + 1}, {2 * b}, {n}, {3, b - 3, b, 7, n - 2 * b - 7}};
    for (const QList<qint64>& pieces : splits) {
        qint64 total = 0;
        for (qint64 p : pieces)
            total += p;
        QBuffer direct, parallel;
        direct.open(QIODevice::WriteOnly);
        parallel.open(QIODevice::WriteOnly);
        ASSERT_EQ(deflateInto(direct, false, data, pieces), QString());
        ASSERT_EQ(deflateInto(parallel, TDeflateMode::Parallel, data, pieces), QString());
        const QByteArray stream = parallel.data();
        EXPECT_EQ(stream.left(2), direct.data().left(2)) << "zlib header";
        // One inflate call over the whole stream must reach its end exactly at its last byte.
        z_stream z{};
        ASSERT_EQ(inflateInit(&z), Z_OK);
        QByteArray back(total + 16, Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
        z.avail_in = uInt(stream.size());
        z.next_out = reinterpret_cast<Bytef*>(back.data());
        z.avail_out = uInt(back.size());
        // With Z_FINISH, Z_STREAM_END comes back only when the final block was reached and the
        // checksum matched. No input left over then means that nothing follows the stream.
        EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << pieces.size() << " pieces";
        EXPECT_EQ(z.avail_in, 0u);
        EXPECT_EQ(back.left(qsizetype(z.total_out)), data.left(total));
        inflateEnd(&z);
        // Allows 1 % plus 16 bytes: a direct size of 200000 permits 202016. The 16 matters for
        // tiny streams, where 1 % rounds down to nothing.
        EXPECT_LE(stream.size(), direct.data().size() * 101 / 100 + 16) << total;
    }
    // 20 KB of noise repeated over a block edge: only a dictionary carried over the edge lets
    // the block after it shrink to back-references instead of starting afresh.
    QByteArray piece(20000, Qt::Uninitialized);
    for (char& c : piece)
        c = char(noise.generate());
    const QByteArray twice = piece.repeated(10);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TDeflateWriter writer(out, Z_DEFAULT_COMPRESSION, TDeflateMode::Parallel);
    writer.Write(twice.constData(), twice.size());
    writer.Finish();
    // The first copy is noise and stays near 20000 bytes. A block that started without the earlier
    // data would have to store it again, giving about 40000.
    EXPECT_LT(out.data().size(), 30000);
    // A device that fills up raises its error text.
    FullDisk disk(70000);
    EXPECT_EQ(deflateInto(disk, TDeflateMode::Parallel, data, {data.size()}),
              QStringLiteral("No space left on device"));
}

// The blocks are compressed by jobs of the shared compute pool: a deflater asking for more
// compressors than the pool has threads still ends its stream, and one destroyed with blocks in
// flight waits for its jobs, so the next deflater finds the pool free.
TEST(DeflateWriter, ParallelBlocksShareTheComputePool) {
    QRandomGenerator noise(5);
    QByteArray data(int(TBlockDeflater::BlockSize) * 24, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i % 7 == 0 ? noise.generate() : i);
    for (int round = 0; round < 3; ++round) {
        QBuffer dropped;
        dropped.open(QIODevice::WriteOnly);
        // The temporary is destroyed at the end of this statement without Finish. dropped is
        // declared before it and so outlives it, which matters if blocks are still being written
        // out.
        TBlockDeflater(dropped, 6, 64).Write(data.constData(), data.size());
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        TBlockDeflater deflater(out, 6, 64);
        deflater.Write(data.constData(), data.size());
        deflater.Finish();
    }
    // No spare room here: if the stream held more than data.size() bytes, uncompress would return
    // an error instead of Z_OK.
    QByteArray back(data.size(), Qt::Uninitialized);
    uLongf size = uLongf(back.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &size,
                         reinterpret_cast<const Bytef*>(out.data().constData()),
                         uLong(out.data().size())),
              Z_OK);
    EXPECT_EQ(back.left(qsizetype(size)), data);
}

// An album whose folder is gone exports nothing: an error, and no archive of a header alone.
TEST_F(ArchiveFixture, ExportOfAnAlbumWithoutItsFolderFails) {
    TAlbum album(root);
    album.CreateNew(QStringLiteral("Gone"));
    const QString folder = album.AlbumPath();
    // Removed behind the album's back, so the object still believes in its path.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QString file = base + QStringLiteral("/gone.alb");
    try {
        ExportAlbum(album, file);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Directory \"%1\" doesn't exist").arg(folder));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    // An older archive of that name stays as it was.
    writeFile(file, "older");
    // The older file must keep its content, so the export may not truncate the target before it
    // knows that the folder exists.
    EXPECT_THROW(ExportAlbum(album, file), Exception);
    EXPECT_EQ(readFile(file), "older");
}

// An import that is killed leaves its hidden staging folder; the next start (or import) removes
// it, but never one whose owner still runs, nor a folder this program did not mark.
TEST_F(ArchiveFixture, StagingFoldersOfKilledImportsAreRemoved) {
    // Has the staging prefix but no marker beside it, so the name alone must not be enough for
    // removal.
    writeFile(root + QStringLiteral(".import-foreign/keep.txt"), "not ours");
    auto alive = std::make_unique<TStagingFolder>(root, QStringLiteral(".import-"));
    ASSERT_TRUE(alive->Valid());
    // The child plays the killed import. It never deletes its staging object, and _exit skips
    // destructors and exit handlers, so folder and marker stay on disk. Its exit code tells the
    // parent whether the folder was valid.
    const pid_t child = fork();
    if (child == 0) {
        auto* staging = new TStagingFolder(root, QStringLiteral(".import-"));
        writeFile(staging->Path() + QStringLiteral("/photo1.jpg"), QByteArray(1000, 'p'));
        _exit(staging->Valid() ? 0 : 1);
    }
    int status = 0;
    // The child must have ended before the list is built, or its folder would still have a running
    // owner.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto listing = [&] {
        QStringList names =
            QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    // The foreign folder, two staging folders, two markers.
    ASSERT_EQ(listing().size(), 5) << listing().join(QLatin1Char(' ')).toStdString();

    // Building the list is what cleans up: the child's folder and marker go, which leaves 5 - 2 =
    // 3 names, and none of them is taken for an album.
    TAlbums albums(root);
    EXPECT_EQ(albums.Count(), 0);
    const QString aliveName = QFileInfo(alive->Path()).fileName();
    QStringList expected{QStringLiteral(".import-foreign"), aliveName,
                         aliveName + QLatin1String(TStagingFolder::MarkerSuffix)};
    // The name of the live folder is not fixed, so both lists are sorted before they are compared.
    expected.sort();
    EXPECT_EQ(listing(), expected);

    // A committed staging folder becomes the album; its marker goes with the owner.
    ASSERT_TRUE(alive->Commit(root + QStringLiteral("Done")));
    // Destroying the owner removes the marker but must leave the committed folder alone.
    alive.reset();
    EXPECT_EQ(listing(), (QStringList{QStringLiteral(".import-foreign"), QStringLiteral("Done")}));
}
