// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/thumbnail_cache.h"

#include "base/globals.h"
#include "base/whole_file_writer.h"
#include "imaging/imaging_log.h"
#include "imaging/refused_picture.h"
#include "imaging/rgb_image.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <zlib.h>

namespace quillo {

namespace {

// Keeps decoded thumbnails on disk as PNG files, so a list shown again can skip the decode. An
// entry is named by a hash of the source's URI, and its text keys must match the source before it
// is used. LoadThumbnailThroughCache describes the file, looks for a large enough entry, then for
// a recorded failure, and only then decodes and stores the outcome. Entries are written to a
// temporary file and renamed into place, so a reader does not meet a half-written one. The pointer
// to the shared cache is guarded by a mutex.
constexpr ThumbnailFlavor kFlavors[] = {ThumbnailFlavor::Normal, ThumbnailFlavor::Large,
                                        ThumbnailFlavor::XLarge};

constexpr QFile::Permissions kFolderPermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Atomic because thumbnails may be loaded on several threads at once.
std::atomic<int> g_decodes{0};

QMutex g_sharedLock;
std::shared_ptr<const TThumbnailCache> g_shared;

// The slash is added before comparing so that "/c/thumbnails2/a.png" does not count as inside
// "/c/thumbnails". An empty Folder contains nothing, which matters for a canonical path that comes
// back empty because the folder does not exist.
bool inside(const QString& Path, const QString& Folder) {
    return !Folder.isEmpty() &&
           (Path == Folder ||
            Path.startsWith(Folder.endsWith(QLatin1Char('/')) ? Folder
                                                              : Folder + QLatin1Char('/')));
}

// Makes Folder and any missing folder above it, each readable by the user only.
bool makeFolder(const QString& Folder) {
    if (QFileInfo(Folder).isDir()) return true;
    const QString parent = QFileInfo(Folder).path();
    // Parents are made first, by recursion. The root is its own parent, so the comparison ends the
    // climb there. Folders that already exist keep the permissions they have.
    if (parent != Folder && !makeFolder(parent)) return false;
    // Another worker may make it at the same moment.
    return QDir().mkdir(Folder, kFolderPermissions) || QFileInfo(Folder).isDir();
}

// Image as PNG with Keys as plain tEXt chunks right after the header. (Qt's writer would put
// values over 40 characters into compressed zTXt chunks, which GLib's thumbnail check does not
// read: such an entry would count as invalid for the desktop's file managers.) Empty on failure.
QByteArray withTextChunks(const QImage& Image, const QList<QPair<QByteArray, QByteArray>>& Keys) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage plain = Image;
    for (const QString& key : plain.textKeys())
        plain.setText(key, QString());
    if (!plain.save(&buffer, "png")) return {};
    // Signature (8 bytes), then IHDR: length (4), type (4), 13 bytes of data, CRC (4).
    constexpr int kAfterHeader = 8 + 4 + 4 + 13 + 4;
    // Offset 12 is the type field of the first chunk: 8 bytes of signature plus 4 of length.
    // Anything but IHDR there would make the fixed cut at byte 33 land in the wrong place.
    if (png.size() < kAfterHeader || png.mid(12, 4) != "IHDR") return {};
    QByteArray chunks;
    for (const auto& [key, value] : Keys) {
        const QByteArray body = QByteArrayLiteral("tEXt") + key + '\0' + value;
        char length[4], crc[4];
        // PNG's length field counts the data without the 4 type bytes. Key "Thumb::Size" with
        // value "2048" gives a body of 4 + 11 + 1 + 4 = 20 bytes and a length of 16.
        qToBigEndian<quint32>(quint32(body.size() - 4), length);
        // The checksum covers type and data but not the length field, which is why it runs over
        // the whole body.
        qToBigEndian<quint32>(
            quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
            crc);
        chunks += QByteArray(length, 4) + body + QByteArray(crc, 4);
    }
    return png.left(kAfterHeader) + chunks + png.mid(kAfterHeader);
}

// A whole number is read exactly; otherwise the text is read as a double and its fraction cut off,
// so "12.75" gives 12. Ok is false only when both readings fail, and callers must test it as well
// as the value.
qint64 numberText(const QString& Text, bool* Ok) {
    qint64 value = Text.toLongLong(Ok);
    if (!*Ok) value = qint64(Text.toDouble(Ok)); // some writers store fractions
    return value;
}

// The entry's keys say it belongs to this very version of Source. (The keys are read from the
// decoded image: the reader's header-only text splits keys at their first ':'.)
bool keysMatch(const QImage& Entry, const ThumbnailSource& Source) {
    if (Entry.text(QStringLiteral("Thumb::URI")).toUtf8() != Source.Uri) return false;
    bool ok = false;
    if (numberText(Entry.text(QStringLiteral("Thumb::MTime")), &ok) != Source.MTime || !ok)
        return false;
    const QString size = Entry.text(QStringLiteral("Thumb::Size"));
    // The size key is optional: an entry without it passes on URI and time alone, but one that is
    // present must parse and be equal.
    return size.isEmpty() || (numberText(size, &ok) == Source.Size && ok);
}

} // namespace

TThumbnailCache::TThumbnailCache(QString Root, QString FailFolder)
    : FRoot(QDir::cleanPath(Root)), FFailFolder(std::move(FailFolder)),
      FSoftware(ProgramName + QLatin1Char(' ') + ProgramVersion) {
    // The default folder name holds the program's version, so failures recorded by one version do
    // not stop another version from trying the file again.
    if (FFailFolder.isEmpty())
        FFailFolder = ProgramName.toLower() + QLatin1Char('-') + ProgramVersion;
}

QString TThumbnailCache::DefaultRoot() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is treated like an unset one, so the cache does not depend on the
    // working directory.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(base + QStringLiteral("/thumbnails"));
}

int TThumbnailCache::FlavorSize(ThumbnailFlavor Flavor) {
    switch (Flavor) {
    case ThumbnailFlavor::Normal:
        return 128;
    case ThumbnailFlavor::Large:
        return 256;
    case ThumbnailFlavor::XLarge:
        return 512;
    }
    return 128;
}

QString TThumbnailCache::FlavorFolder(ThumbnailFlavor Flavor) {
    switch (Flavor) {
    case ThumbnailFlavor::Normal:
        return QStringLiteral("normal");
    case ThumbnailFlavor::Large:
        return QStringLiteral("large");
    case ThumbnailFlavor::XLarge:
        return QStringLiteral("x-large");
    }
    return QStringLiteral("normal");
}

// Picks by the longer side: a 100 x 200 box needs 200 and gets Large. Above 256 there is no
// flavour, and the loader then stores nothing, although Find can still use an XLarge entry that
// already exists.
std::optional<ThumbnailFlavor> TThumbnailCache::FlavorFor(QSize Box) {
    const int side = std::max(Box.width(), Box.height());
    if (side <= 0) return std::nullopt;
    if (side <= FlavorSize(ThumbnailFlavor::Normal)) return ThumbnailFlavor::Normal;
    if (side <= FlavorSize(ThumbnailFlavor::Large)) return ThumbnailFlavor::Large;
    return std::nullopt;
}

QByteArray TThumbnailCache::FileUri(const QString& FileName) {
    const QString path = QDir::cleanPath(QFileInfo(FileName).absoluteFilePath());
    return QByteArrayLiteral("file://") +
           QUrl::toPercentEncoding(path, QByteArrayLiteral("!$&'()*+,=:@/"));
}

QString TThumbnailCache::EntryName(const QByteArray& Uri) {
    return QString::fromLatin1(QCryptographicHash::hash(Uri, QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

QString TThumbnailCache::EntryPath(ThumbnailFlavor Flavor, const ThumbnailSource& Source) const {
    return FRoot + QLatin1Char('/') + FlavorFolder(Flavor) + QLatin1Char('/') +
           EntryName(Source.Uri);
}

QString TThumbnailCache::FailPath(const ThumbnailSource& Source) const {
    return FRoot + QStringLiteral("/fail/") + FFailFolder + QLatin1Char('/') +
           EntryName(Source.Uri);
}

// Gives the identity that entries are checked against, or nothing when the file must not go
// through the cache. Callers take it before decoding, so that a file changed meanwhile no longer
// matches what gets stored.
std::optional<ThumbnailSource> TThumbnailCache::Describe(const QString& FileName) const {
    const QFileInfo info(FileName);
    if (!info.isFile()) return std::nullopt;
    ThumbnailSource source;
    source.FileName = QDir::cleanPath(info.absoluteFilePath());
    // Never thumbnails of thumbnails: neither by the path given nor through a link.
    const QString canonicalRoot = QFileInfo(FRoot).canonicalFilePath();
    if (inside(source.FileName, FRoot) || inside(info.canonicalFilePath(), canonicalRoot))
        return std::nullopt;
    source.MTime = info.lastModified().toSecsSinceEpoch();
    // Times are kept in whole seconds, so a file written twice within one second could change
    // without its time changing. With the clock at 1000, a time of 999 is refused and 998
    // accepted; a time in the future is refused too.
    if (QDateTime::currentSecsSinceEpoch() - source.MTime < 2) return std::nullopt;
    source.Size = info.size();
    source.Uri = FileUri(source.FileName);
    return source;
}

std::optional<CachedThumbnail> TThumbnailCache::Find(const ThumbnailSource& Source,
                                                     int MinSide) const {
    // Relies on kFlavors running from small to large, so the smallest sufficient entry wins. For
    // MinSide 200 Normal is skipped, then Large and XLarge are tried; an unreadable or outdated
    // entry just passes the search on to the next size.
    for (ThumbnailFlavor flavor : kFlavors) {
        if (FlavorSize(flavor) < MinSide) continue;
        QImageReader reader(EntryPath(flavor, Source), "png");
        CachedThumbnail hit;
        if (!reader.canRead() || !reader.read(&hit.Picture) || !keysMatch(hit.Picture, Source))
            continue;
        hit.Flavor = flavor;
        // Missing or unreadable numbers become 0, which fullSizeOf rejects as an empty size.
        hit.ImageSize = QSize(hit.Picture.text(QStringLiteral("Thumb::Image::Width")).toInt(),
                              hit.Picture.text(QStringLiteral("Thumb::Image::Height")).toInt());
        return hit;
    }
    return std::nullopt;
}

// The record must match the file's time and, where given, its size, so a file that has been
// changed since is tried again.
bool TThumbnailCache::HasFailure(const ThumbnailSource& Source) const {
    QImageReader reader(FailPath(Source), "png");
    QImage entry;
    return reader.canRead() && reader.read(&entry) && keysMatch(entry, Source);
}

bool TThumbnailCache::Store(const ThumbnailSource& Source, ThumbnailFlavor Flavor,
                            const QImage& Picture, QSize ImageSize) const {
    return writeEntry(EntryPath(Flavor, Source), Picture, Source, ImageSize);
}

// Only the text keys of this one transparent pixel carry meaning. The invalid QSize makes
// writeEntry leave out the width and height keys.
bool TThumbnailCache::StoreFailure(const ThumbnailSource& Source) const {
    QImage mark(1, 1, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    return writeEntry(FailPath(Source), mark, Source, QSize());
}

namespace {
// The identity of a file by name alone: the entries' names and URIs come from it.
ThumbnailSource namedSource(const QString& FileName) {
    ThumbnailSource source;
    source.FileName = QDir::cleanPath(QFileInfo(FileName).absoluteFilePath());
    source.Uri = TThumbnailCache::FileUri(source.FileName);
    return source;
}
} // namespace

// Removes by name without comparing keys, so outdated entries go as well. Entries that do not
// exist are passed over.
void TThumbnailCache::Forget(const QString& FileName) const {
    const ThumbnailSource source = namedSource(FileName);
    for (ThumbnailFlavor flavor : kFlavors)
        QFile::remove(EntryPath(flavor, source));
    QFile::remove(FailPath(source));
}

// Call this after the file has been renamed, since time and size are read at the new place.
// Entries left from an earlier file named To are dropped first.
void TThumbnailCache::Moved(const QString& From, const QString& To) const {
    Forget(To);
    ThumbnailSource before = namedSource(From);
    ThumbnailSource after = namedSource(To);
    const QFileInfo info(after.FileName);
    // The old identity gets the moved file's time and size, which a plain rename keeps. An entry
    // under the old name therefore matches only if it was made from this content; otherwise it is
    // deleted below and not carried over.
    before.MTime = after.MTime = info.lastModified().toSecsSinceEpoch();
    before.Size = after.Size = info.size();
    for (ThumbnailFlavor flavor : kFlavors) {
        const QString old = EntryPath(flavor, before);
        QImage entry;
        QImageReader reader(old, "png");
        if (info.isFile() && reader.read(&entry) && keysMatch(entry, before)) {
            const QString width = entry.text(QStringLiteral("Thumb::Image::Width"));
            const QSize size =
                width.isEmpty() ? QSize()
                                : QSize(width.toInt(),
                                        entry.text(QStringLiteral("Thumb::Image::Height")).toInt());
            // The pixels alone: the old keys would travel along as chunks of their own.
            const QImage pixels = QImage(entry.constBits(), entry.width(), entry.height(),
                                         entry.bytesPerLine(), entry.format())
                                      .copy();
            // Written anew instead of renamed, because both the entry's name and its URI key
            // depend on the path.
            writeEntry(EntryPath(flavor, after), pixels, after, size);
        }
        QFile::remove(old);
    }
    // A recorded failure is not carried over, so the file is tried once more under its new name.
    QFile::remove(FailPath(before));
}

// Builds the whole PNG in memory, then writes and renames it. Failures are logged and return
// false, leaving an existing entry untouched.
bool TThumbnailCache::writeEntry(const QString& Path, const QImage& Image,
                                 const ThumbnailSource& Source, QSize ImageSize) const {
    const QString folder = QFileInfo(Path).path();
    if (!makeFolder(folder)) {
        qCWarning(lcImaging, "thumbnail cache: cannot make the folder %s", qPrintable(folder));
        return false;
    }
    // A temporary file of the same folder (made 0600), renamed over the entry when complete.
    QTemporaryFile file(Path + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        qCWarning(lcImaging, "thumbnail cache: cannot write in %s: %s", qPrintable(folder),
                  qPrintable(file.errorString()));
        return false;
    }
    static const QMimeDatabase mimeTypes; // documented as safe on any thread
    QList<QPair<QByteArray, QByteArray>> keys{
        {"Thumb::URI", Source.Uri},
        {"Thumb::MTime", QByteArray::number(Source.MTime)},
        {"Thumb::Size", QByteArray::number(Source.Size)},
        {"Thumb::Mime", mimeTypes.mimeTypeForFile(Source.FileName, QMimeDatabase::MatchExtension)
                            .name()
                            .toLatin1()}};
    // Left out when unknown, so that a reader sees no size rather than a wrong one.
    if (ImageSize.isValid()) {
        keys.append({"Thumb::Image::Width", QByteArray::number(ImageSize.width())});
        keys.append({"Thumb::Image::Height", QByteArray::number(ImageSize.height())});
    }
    keys.append({"Software", FSoftware.toLatin1()});
    const QByteArray bytes = withTextChunks(Image, keys);
    QString reason;
    // The flush has to come before the rename, or the entry could appear under its final name
    // while bytes are still buffered.
    if (bytes.isEmpty() || !WriteFully(file, bytes, &reason) || !file.flush()) {
        qCWarning(lcImaging, "thumbnail cache: cannot write %s: %s", qPrintable(Path),
                  qPrintable(reason.isEmpty() ? file.errorString() : reason));
        return false;
    }
    // std::rename replaces an existing entry in one step, whereas QFile::rename refuses when the
    // target exists.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(Path).constData()) != 0) {
        qCWarning(lcImaging, "thumbnail cache: cannot rename into %s", qPrintable(Path));
        return false; // the temporary file is removed with `file`
    }
    // The temporary name is gone after the rename, so nothing is left for the destructor to
    // remove.
    file.setAutoRemove(false);
    return true;
}

// Returns a copy of the pointer, so a caller's cache stays alive even if another thread replaces
// the shared one meanwhile.
std::shared_ptr<const TThumbnailCache> SharedThumbnailCache() {
    QMutexLocker lock(&g_sharedLock);
    return g_shared;
}

void SetSharedThumbnailCache(std::shared_ptr<const TThumbnailCache> Cache) {
    QMutexLocker lock(&g_sharedLock);
    g_shared = std::move(Cache);
}

void UseThumbnailCache(bool Use) {
    SetSharedThumbnailCache(Use ? std::make_shared<const TThumbnailCache>() : nullptr);
}

namespace {
// Falls back to a cache at the default place when none is shared. Forgetting and moving thus keep
// the entries on disk in step with the files even while loading does not use the cache.
std::shared_ptr<const TThumbnailCache> desktopCache() {
    if (auto shared = SharedThumbnailCache()) return shared;
    return std::make_shared<const TThumbnailCache>();
}
} // namespace

void ForgetThumbnails(const QString& FileName) {
    desktopCache()->Forget(FileName);
}

void MoveThumbnails(const QString& From, const QString& To) {
    desktopCache()->Moved(From, To);
}

// Counts the decodes started by LoadThumbnailThroughCache, failed ones included; direct calls of
// LoadThumbnail are not counted.
int ThumbnailDecodeCount() {
    return g_decodes.load();
}

namespace {

// The picture's full upright size for a stored thumbnail: the entry's own record when it agrees
// with the stored picture's shape (some programs record the size before the picture is turned
// upright), else the file's header.
QSize fullSizeOf(const CachedThumbnail& Hit, const QString& FileName) {
    const int side = TThumbnailCache::FlavorSize(Hit.Flavor);
    const auto agrees = [&](QSize Size) {
        if (!Size.isValid() || Size.isEmpty()) return false;
        const QSize fit = TRGBImage::FitSize(Size.width(), Size.height(), side, side);
        // One pixel of slack allows for different rounding. An upright 96 x 128 entry recorded as
        // 4000 x 3000 fits to 128 x 96 and is refused, but the transposed 3000 x 4000 fits to 96 x
        // 128 and is taken.
        return std::abs(fit.width() - Hit.Picture.width()) <= 1 &&
               std::abs(fit.height() - Hit.Picture.height()) <= 1;
    };
    if (agrees(Hit.ImageSize)) return Hit.ImageSize;
    if (agrees(Hit.ImageSize.transposed())) return Hit.ImageSize.transposed();
    const QSize header = PictureSize(FileName);
    // An invalid size tells the caller that the entry's shape does not belong to this picture, and
    // it goes on as if nothing had been found.
    return agrees(header) ? header : QSize();
}

// The same pixels give the same thumbnail whether they were just decoded or read back.
QImage scaledTo(const QImage& Picture, QSize Size) {
    // Converting before scaling gives both paths the same starting format, since a PNG read back
    // may come in another one. The aspect ratio can be ignored because callers pass a size from
    // FitSize.
    const QImage image = Picture.convertToFormat(QImage::Format_RGB888);
    return image.size() == Size
               ? image
               : image.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

ThumbnailResult LoadThumbnailThroughCache(const TThumbnailCache* Cache, const QString& FileName,
                                          int BoxWidth, int BoxHeight) {
    const QSize box(BoxWidth, BoxHeight);
    // Without a cache, with an empty box, or for a refused or undescribed file, the picture is
    // loaded directly and nothing is stored.
    const std::optional<ThumbnailSource> source =
        Cache && !box.isEmpty() && !IsRefusedPicture(FileName) ? Cache->Describe(FileName)
                                                               : std::nullopt;
    if (!source) {
        ++g_decodes;
        return LoadThumbnail(FileName, BoxWidth, BoxHeight);
    }

    // For a 4000 x 3000 picture and a 200 x 200 box the fit is 200 x 150, so a 256 x 192 Large
    // entry serves and is scaled down. An entry that turns out too small falls through to a new
    // decode.
    if (std::optional<CachedThumbnail> hit = Cache->Find(*source, std::max(BoxWidth, BoxHeight))) {
        const QSize full = fullSizeOf(*hit, FileName);
        const QSize fit = full.isValid()
                              ? TRGBImage::FitSize(full.width(), full.height(), BoxWidth, BoxHeight)
                              : QSize();
        // At least the size needed (a pixel of rounding between programs allowed).
        if (fit.isValid() && hit->Picture.width() + 1 >= fit.width() &&
            hit->Picture.height() + 1 >= fit.height()) {
            ThumbnailResult result;
            result.ImageSize = full;
            result.Picture = scaledTo(hit->Picture, fit);
            result.Ok = !result.Picture.isNull();
            if (result.Ok) return result;
        }
    }
    // Asked only after Find, so a usable thumbnail takes precedence over a recorded failure.
    if (Cache->HasFailure(*source)) {
        ThumbnailResult result;
        result.Error =
            QStringLiteral("cannot read \"%1\" (recorded in the thumbnail cache)").arg(FileName);
        return result;
    }

    // Decoded at the stored flavour's size, so the entry serves every list up to that size.
    const std::optional<ThumbnailFlavor> flavor = TThumbnailCache::FlavorFor(box);
    // A 100 x 60 box is decoded into the full 128 x 128 square, not its own shape, because the
    // entry is shared by boxes of other proportions.
    const int side = flavor ? TThumbnailCache::FlavorSize(*flavor) : 0;
    ++g_decodes;
    ThumbnailResult result =
        flavor ? LoadThumbnail(FileName, side, side) : LoadThumbnail(FileName, BoxWidth, BoxHeight);
    if (!result.Ok) {
        // Only a file that was read and is still what was described: a file that could not be
        // opened (permissions change without touching the file), a vanished or changing file
        // may read next time.
        const std::optional<ThumbnailSource> now = Cache->Describe(FileName);
        // The failure is recorded only when its kind is lasting and time and size are the same as
        // before the decode; in other cases the next call tries again.
        if (TLoadFailure{result.Failure, QString()}.Lasting() && now &&
            now->MTime == source->MTime && now->Size == source->Size)
            Cache->StoreFailure(*source);
        return result;
    }
    if (!flavor) return result;
    // Stored under the identity taken before the decode, and before the picture is scaled down to
    // the box. The result is ignored: a failed write costs only another decode later.
    Cache->Store(*source, *flavor, result.Picture, result.ImageSize);
    const QSize fit = TRGBImage::FitSize(result.ImageSize.width(), result.ImageSize.height(),
                                         BoxWidth, BoxHeight);
    result.Picture = scaledTo(result.Picture, fit);
    return result;
}

} // namespace quillo
