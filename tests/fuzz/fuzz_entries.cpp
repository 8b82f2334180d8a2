#include "tests/fuzz/fuzz_entries.h"

#include "album/album.h"
#include "album/album_archive.h"
#include "album/album_image.h"
#include "album/album_reader.h"
#include "album/album_writer.h"
#include "album/albums.h"
#include "base/exception.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace quillo::fuzz {

namespace {
[[noreturn]] void broken(const char* what, QByteArrayView input) {
    std::fprintf(
        stderr, "fuzz: %s\ninput: %s\n", what,
        input.first(std::min<qsizetype>(input.size(), 1024)).toByteArray().toHex(' ').constData());
    std::abort();
}

// Dates of exactly 0 are not stored, so a picture reads back dated at the moment of reading.
bool sameDate(double a, double b) {
    return a == 0 || a == b;
}

bool sameAlbum(const TAlbum& a, const TAlbum& b) {
    if (a.Description() != b.Description() || a.Keywords() != b.Keywords() ||
        a.AlbumType() != b.AlbumType() || a.Date() != b.Date() || a.Tag != b.Tag ||
        a.Images().Count() != b.Images().Count())
        return false;
    for (int i = 0; i < a.Images().Count(); ++i) {
        const TAlbumImage& x = *a.Image(i);
        const TAlbumImage& y = *b.Image(i);
        if (x.Caption() != y.Caption() || x.GetImageFileName() != y.GetImageFileName() ||
            x.Place() != y.Place() || x.Keywords() != y.Keywords() ||
            x.Description() != y.Description() || x.Tag != y.Tag ||
            !sameDate(x.Added(), y.Added()) || !sameDate(x.Date(), y.Date()))
            return false;
    }
    return true;
}

QStringList entriesBelow(const QString& folder) {
    QStringList list;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        list << it.next();
    return list;
}
} // namespace

int FuzzAlbumReader(const std::uint8_t* Data, std::size_t Size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    TAlbum album{QString()};
    try {
        TAlbumReader::Read(album, bytes.toByteArray());
    } catch (const Exception&) {
        return 0;
    }
    // What was read must survive a write and a second read unchanged.
    const QByteArray written = WriteAlbumStream(album);
    TAlbum again{QString()};
    try {
        TAlbumReader::Read(again, written);
    } catch (const Exception&) {
        broken("an album written by the program does not read back", bytes);
    }
    if (!sameAlbum(album, again)) broken("an album changed in a write and read round trip", bytes);
    return 0;
}

int FuzzArchiveReader(const std::uint8_t* Data, std::size_t Size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    static QTemporaryDir base;
    const QString root = base.path() + QStringLiteral("/root/");
    const QString input = base.path() + QStringLiteral("/in.alb");
    QDir().mkpath(root);
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            broken("cannot write the input file", bytes);
        file.write(reinterpret_cast<const char*>(Data), static_cast<qint64>(Size));
    }
    bool imported = false;
    {
        TAlbums albums(root);
        try {
            imported = ImportAlbum(albums, input, true) != nullptr;
        } catch (const Exception&) {
        }
    }
    const QStringList outside = entriesBelow(base.path());
    for (const QString& path : outside)
        if (path != input && path != base.path() + QStringLiteral("/root") &&
            !path.startsWith(root))
            broken("the import wrote outside the albums root", bytes);
    if (!imported && !QDir(root).isEmpty())
        broken("a failed import left something in the albums root", bytes);
    for (const QFileInfo& entry : QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot))
        QDir(entry.absoluteFilePath()).removeRecursively();
    return 0;
}

} // namespace quillo::fuzz
