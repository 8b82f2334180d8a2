// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/fuzz_entries.h"

#include "album/album.h"
#include "album/album_archive.h"
#include "album/album_image.h"
#include "album/album_reader.h"
#include "album/album_writer.h"
#include "album/albums.h"
#include "base/exception.h"
#include "imaging/lossless_jpeg.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <turbojpeg.h>

namespace quillo::fuzz {

namespace {
// Reports a broken rule and ends the process, which is how libFuzzer learns that an input failed.
// As it does not return, callers need no else branch after it.
[[noreturn]] void broken(const char* what, QByteArrayView input) {
    std::fprintf(
        stderr, "fuzz: %s\ninput: %s\n", what,
        input.first(std::min<qsizetype>(input.size(), 1024)).toByteArray().toHex(' ').constData());
    std::abort();
}

// Dates of exactly 0 are not stored, so a picture reads back dated at the moment of reading.
bool sameDate(double a, double b) {
    // Not symmetrical: a must come from the first read and b from the second. A zero in a accepts
    // whatever date b has, while a zero only in b counts as a difference.
    return a == 0 || a == b;
}

// A JPEG's pixels as TurboJPEG decodes them (RGB), with its size; empty when it cannot, and when
// Strict, also when the library had to warn about the data.
QByteArray decodedPixels(const QByteArray& Jpeg, int& Width, int& Height, bool Strict = false) {
    tjhandle handle = tjInitDecompress();
    QByteArray pixels;
    int subsampling = 0, colours = 0;
    auto* data = reinterpret_cast<const unsigned char*>(Jpeg.constData());
    const auto size = static_cast<unsigned long>(Jpeg.size());
    if (handle &&
        tjDecompressHeader3(handle, data, size, &Width, &Height, &subsampling, &colours) == 0) {
        // The width is widened before multiplying, so the product is not computed in int. Three
        // bytes per pixel match TJPF_RGB, and the pitch of 0 below means rows without padding.
        pixels.resize(qsizetype(Width) * Height * 3);
        // TurboJPEG returns non-zero for mere warnings as well. Without Strict the pixels are then
        // kept unless the error was fatal; with Strict any non-zero result empties them.
        if (tjDecompress2(handle, data, size, reinterpret_cast<unsigned char*>(pixels.data()),
                          Width, 0, Height, TJPF_RGB, Strict ? TJFLAG_STOPONWARNING : 0) != 0 &&
            (Strict || tjGetErrorCode(handle) == TJERR_FATAL))
            pixels.clear();
    }
    if (handle) tjDestroy(handle);
    return pixels;
}

bool sameAlbum(const TAlbum& a, const TAlbum& b) {
    // The image counts are compared here first, so the loop can use one index for both albums.
    // Images are matched by position, which makes a changed order a difference too.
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
    // Hidden and system entries are listed as well, so that a stray dot file written by an import
    // is not overlooked.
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
        // Refusing an input with the program's own exception is a valid outcome. An exception of
        // another type is not caught and ends the run as a failure.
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
    // The first album goes in first because sameDate lets only its first argument be zero.
    if (!sameAlbum(album, again)) broken("an album changed in a write and read round trip", bytes);
    return 0;
}

int FuzzArchiveReader(const std::uint8_t* Data, std::size_t Size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    // Static, so all runs in this process share one folder. The check after a failed import
    // expects an empty root, hence the clearing at the end of each run.
    static QTemporaryDir base;
    const QString root = base.path() + QStringLiteral("/root/");
    const QString input = base.path() + QStringLiteral("/in.alb");
    QDir().mkpath(root);
    {
        // The inner block closes the file, and so writes out its buffer, before the import opens
        // it by name.
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            broken("cannot write the input file", bytes);
        file.write(reinterpret_cast<const char*>(Data), static_cast<qint64>(Size));
    }
    bool imported = false;
    {
        // The albums object is destroyed at the end of this block, before the folders are
        // examined. When the import throws, imported stays false.
        TAlbums albums(root);
        try {
            imported = ImportAlbum(albums, input, true) != nullptr;
        } catch (const Exception&) {
        }
    }
    const QStringList outside = entriesBelow(base.path());
    // root ends in a slash, so a sibling such as "/root2" does not pass as lying inside it. The
    // folder itself is listed without the slash and needs its own comparison.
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

int FuzzLosslessJpeg(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 4) return 0;
    // The first byte picks the turn and the rest is the picture. The remainder plus one covers the
    // orientation tags 1 to 8: a byte of 13 gives 1 + 5 = 6.
    const TOrientation edit = OrientationFromTag(1 + Data[0] % 8);
    const QByteArray source(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    // Pictures declaring more than 4 MP are left out: decoding them is the fuzzer's time, and
    // every path of the turn starts at 1 MP.
    {
        int width = 0, height = 0, subsampling = 0, colours = 0;
        tjhandle handle = tjInitDecompress();
        const bool readable =
            handle && tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(Data + 1),
                                          static_cast<unsigned long>(Size - 1), &width, &height,
                                          &subsampling, &colours) == 0;
        if (handle) tjDestroy(handle);
        // The limit is 4194304 pixels, so 2048 x 2048 still goes through. The product is taken in
        // 64 bits because JPEG sides reach 65535, whose square does not fit an int.
        if (readable && qint64(width) * height > (qint64(1) << 22)) return 0;
    }
    QByteArray ours, library;
    qunsetenv("QUILLO_LOSSLESS");
    const bool oursDone = TransformJpegLosslessly(source, edit, ours);
    // The environment variable is the only difference between the two calls. It belongs to the
    // whole process, so it is removed again afterwards, or it would still be set in the next run.
    qputenv("QUILLO_LOSSLESS", "library");
    const bool libraryDone = TransformJpegLosslessly(source, edit, library);
    qunsetenv("QUILLO_LOSSLESS");
    // Damaged data that libjpeg reads on with warnings may hold coefficients no encoder can
    // code, and the two transforms then write different damage: only clean files are compared.
    int sourceWidth = 0, sourceHeight = 0;
    if (!oursDone || !libraryDone ||
        decodedPixels(source, sourceWidth, sourceHeight, true).isEmpty())
        return 0;
    int oursWidth = 0, oursHeight = 0, libraryWidth = 0, libraryHeight = 0;
    const QByteArray oursPixels = decodedPixels(ours, oursWidth, oursHeight);
    const QByteArray libraryPixels = decodedPixels(library, libraryWidth, libraryHeight);
    // Without a decodable result from the library there is nothing to compare with.
    if (libraryPixels.isEmpty()) return 0;
    if (oursPixels.isEmpty()) broken("our lossless turn wrote a JPEG that does not decode", source);
    // Decoded pixels are compared, not files, since the same picture can be coded in different
    // bytes. The sizes are needed too: 2 x 3 and 3 x 2 pixels both take 18 bytes.
    if (oursWidth != libraryWidth || oursHeight != libraryHeight || oursPixels != libraryPixels)
        broken("our lossless turn differs from TurboJPEG's", source);
    return 0;
}

} // namespace quillo::fuzz
