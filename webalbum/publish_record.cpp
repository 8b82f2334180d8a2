// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/publish_record.h"

#include "base/whole_file_writer.h"
#include "webalbum/webalbum_log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillo {

namespace {

// Raised whenever the way photos and thumbnails are made changes, so that files made by an
// older build are made again.
// 2: the files carry the album's words and, unless kept, no GPS position or serial number.
// 3: shrunk photos and thumbnails average the area each pixel covers.
constexpr int kRecipeVersion = 3;
// 2: the album, the files made, names relative to the folder.
constexpr int kFormat = 2;
const QLatin1String kFormatKey("quillo-web-album-record");
const QLatin1String kRecordName(".web-album-record.json");
// A record larger than this is not ours (a few hundred bytes per picture).
constexpr qint64 kMaxRecordSize = 64 << 20;

// JSON numbers are doubles, which hold whole numbers exactly up to 2^53; file sizes and
// millisecond times stay far below that.
QJsonArray pair(qint64 a, qint64 b) {
    return QJsonArray{double(a), double(b)};
}
// A missing or non-numeric value reads as -1, which as a size makes a TFileStamp invalid, so a
// damaged entry drops out in Load instead of looking like an empty file.
qint64 first(const QJsonValue& v) {
    return qint64(v.toArray().at(0).toDouble(-1));
}
qint64 second(const QJsonValue& v) {
    return qint64(v.toArray().at(1).toDouble(-1));
}

// A name from the record that stays below the folder: relative, without "..", never the
// record itself.
bool isOwnName(const QString& name) {
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\')))
        return false;
    // Split keeps empty parts, so "a//b" and "Photos/" are refused along with "../x" and "./x";
    // "Photos/a.jpg" passes.
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral(".")) &&
           !parts.contains(QString()) && name != kRecordName;
}

} // namespace

// Links are followed, so a link to a file gets the size and time of its target. A folder or a
// missing file gives the default stamp with Size -1.
TFileStamp TFileStamp::Of(const QString& FileName) {
    const QFileInfo info(FileName);
    if (!info.isFile()) return {};
    return TFileStamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

QString TPublishRecord::FileName(const QString& Folder) {
    return Folder + kRecordName;
}

// Entries are keyed by the photo's file name alone, without its folder. Two pictures with the same
// output name would therefore share an entry, which is why the generator neither looks up nor
// remembers shared names.
QString TPublishRecord::key(const TPictureRequest& Request) {
    return QFileInfo(Request.PhotoPath).fileName();
}

namespace {

// The words the files carry, as a digest: the record keeps no text of the album's.
QString wordsDigest(const TPictureTexts& Texts) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString* text : {&Texts.Title, &Texts.Description, &Texts.Keywords, &Texts.Place}) {
        hash.addData(text->toUtf8());
        // The zero byte after each text keeps the borders apart: without it, title "ab" with
        // description "c" would give the same digest as "a" with "bc". The explicit length is
        // needed because the literal would otherwise count as empty.
        hash.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

// Everything besides the source file that shapes the two outputs goes into this text, and Current
// compares it as a whole. A new parameter that changes the files must be added here, or old files
// would be kept after it changes. Each arg() fills the lowest marker left, so Density, passed
// tenth, lands in %10 near the front.
QString TPublishRecord::recipe(const TPictureRequest& r) {
    const TSaveParameters& p = r.Parameters;
    return QStringLiteral("%1;box %2x%3@%10;resize %4 %5x%6;proportional %7;larger %8;thumb %9")
               .arg(kRecipeVersion)
               .arg(r.BoxWidth)
               .arg(r.BoxHeight)
               .arg(int(p.ResizePhotos))
               .arg(p.Width)
               .arg(p.Height)
               .arg(int(p.KeepProportions))
               .arg(int(p.OnlyIfLarger))
               .arg(QFileInfo(r.ThumbPath).fileName())
               .arg(r.Density) +
           QStringLiteral(";location %1;words %2")
               .arg(int(p.KeepLocation))
               .arg(wordsDigest(r.Texts));
}

// A source outside the output folder gets a name with "..", for example "../../Pictures/a.jpg".
// That is fine for comparing sources, while isOwnName refuses such a name for files the run made.
QString TPublishRecord::relative(const QString& FileName) const {
    return QDir(FFolder).relativeFilePath(QFileInfo(FileName).absoluteFilePath());
}

// Covers only FEarlierFiles; what this run wrote is in FFiles until Save joins the two.
QStringList TPublishRecord::Files() const {
    QStringList files(FEarlierFiles.begin(), FEarlierFiles.end());
    files.sort();
    return files;
}

void TPublishRecord::Wrote(const QString& FileName) {
    const QString name = relative(FileName);
    if (isOwnName(name)) FFiles.insert(name);
}

void TPublishRecord::RemoveStale() {
    // An empty result means the folder does not exist; the inside test below then fails for every
    // name and nothing is deleted.
    const QString folder = QFileInfo(FFolder).canonicalFilePath();
    QSet<QString> kept;
    for (const QString& name : std::as_const(FEarlierFiles)) {
        if (FFiles.contains(name)) continue;
        const QFileInfo file(FFolder + name);
        // exists() follows links and is false for a dangling one, so the second test keeps such a
        // link up for removal. QFile::remove deletes the link, not its target.
        if (!file.exists() && !file.isSymLink()) continue;
        // The folder holding it is the output folder or lies below it, links resolved.
        const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
        // The slash belongs to the prefix: for the folder "/out/a", the parent "/out/a/Photos"
        // passes and "/out/ab" does not.
        const bool inside =
            !folder.isEmpty() && (parent == folder || parent.startsWith(folder + QLatin1Char('/')));
        if (!inside || (file.isDir() && !file.isSymLink())) continue;
        if (!QFile::remove(file.absoluteFilePath())) {
            qCWarning(lcWebAlbum) << "file of an earlier run not removed:"
                                  << file.absoluteFilePath();
            kept.insert(name);
        }
    }
    // Only names whose removal failed stay listed for the next run; those already gone, outside
    // the folder or naming a directory are forgotten. If a run stops before this call, the whole
    // earlier list survives in Save.
    FEarlierFiles = kept;
}

// State is cleared and FFolder set before anything can fail, so every early return leaves an empty
// record that Save can still write to this folder.
void TPublishRecord::Load(const QString& Folder) {
    FFolder = Folder;
    FEntries.clear();
    FAlbum.clear();
    FEarlierFiles.clear();
    FFiles.clear();
    QFile file(FileName(Folder));
    if (!file.exists()) return;
    if (file.size() > kMaxRecordSize || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWebAlbum) << "web album record not read:" << file.fileName();
        return;
    }
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // Damaged JSON or a file without this key yields 0, so one test turns away broken, foreign and
    // older records alike.
    if (root.value(kFormatKey).toInt() != kFormat) {
        qCInfo(lcWebAlbum) << "web album record of another format ignored:" << file.fileName();
        return;
    }
    FAlbum = root.value(QLatin1String("album")).toString();
    // RemoveStale deletes by this list, so names that could lead out of the folder are dropped as
    // they are read.
    for (const QJsonValue& listed : root.value(QLatin1String("files")).toArray())
        if (const QString name = listed.toString(); isOwnName(name)) FEarlierFiles.insert(name);
    const QJsonObject pictures = root.value(QLatin1String("pictures")).toObject();
    for (auto it = pictures.begin(); it != pictures.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        Entry e;
        e.Source = o.value(QLatin1String("source")).toString();
        e.SourceStamp = {first(o.value(QLatin1String("sourceFile"))),
                         second(o.value(QLatin1String("sourceFile")))};
        e.Recipe = o.value(QLatin1String("recipe")).toString();
        const QJsonValue photo = o.value(QLatin1String("photoSize"));
        const QJsonValue thumb = o.value(QLatin1String("thumbSize"));
        // Sizes are not checked: an invalid photo size is stored as -1, -1 and comes back as an
        // invalid QSize, so the generator still reports a kept picture as unreadable.
        e.Sizes.Photo = QSize(int(first(photo)), int(second(photo)));
        e.Sizes.Thumb = QSize(int(first(thumb)), int(second(thumb)));
        e.Photo = {first(o.value(QLatin1String("photoFile"))),
                   second(o.value(QLatin1String("photoFile")))};
        e.Thumb = {first(o.value(QLatin1String("thumbFile"))),
                   second(o.value(QLatin1String("thumbFile")))};
        if (!e.Source.isEmpty() && e.SourceStamp.IsValid() && e.Photo.IsValid() &&
            e.Thumb.IsValid())
            FEntries.insert(it.key(), e);
    }
}

void TPublishRecord::Save() const {
    // Without a Load there is no folder to write to.
    if (FFolder.isEmpty()) return;
    QJsonObject pictures;
    for (auto it = FEntries.begin(); it != FEntries.end(); ++it) {
        const Entry& e = it.value();
        pictures.insert(
            it.key(),
            QJsonObject{
                {QLatin1String("source"), e.Source},
                {QLatin1String("sourceFile"), pair(e.SourceStamp.Size, e.SourceStamp.Time)},
                {QLatin1String("recipe"), e.Recipe},
                {QLatin1String("photoSize"), pair(e.Sizes.Photo.width(), e.Sizes.Photo.height())},
                {QLatin1String("thumbSize"), pair(e.Sizes.Thumb.width(), e.Sizes.Thumb.height())},
                {QLatin1String("photoFile"), pair(e.Photo.Size, e.Photo.Time)},
                {QLatin1String("thumbFile"), pair(e.Thumb.Size, e.Thumb.Time)},
            });
    }
    // What earlier runs made and is still there stays listed until a run removes it.
    QStringList files = Files();
    // With earlier files {a, b} and {b, c} from this run, the list becomes a, b, c: b is not added
    // twice.
    for (const QString& name : FFiles)
        if (!FEarlierFiles.contains(name)) files << name;
    // The sets have no stable order; sorting makes the same files give the same list.
    files.sort();
    const QJsonObject root{{kFormatKey, kFormat},
                           {QLatin1String("album"), FAlbum},
                           {QLatin1String("files"), QJsonArray::fromStringList(files)},
                           {QLatin1String("pictures"), pictures}};
    // A record that cannot be written leaves the earlier one whole: the next run then trusts
    // less of the folder, never more.
    QString error;
    if (!WholeFileWriter::TryWriteFile(FileName(FFolder),
                                       QJsonDocument(root).toJson(QJsonDocument::Indented), &error))
        qCWarning(lcWebAlbum).noquote() << "web album record not written:" << error;
}

std::optional<TPictureSizes> TPublishRecord::Current(const TPictureRequest& Request,
                                                     const TFileStamp& Source) const {
    const auto it = FEntries.constFind(key(Request));
    if (it == FEntries.constEnd() || !Source.IsValid()) return std::nullopt;
    const Entry& e = *it;
    // The comparisons in memory come first, so the output files are looked up on disk only when
    // source and recipe match. Stored stamps are valid, so a deleted output, whose stamp has Size
    // -1, cannot match.
    if (e.Source != relative(Request.Source) || e.SourceStamp != Source ||
        e.Recipe != recipe(Request) || TFileStamp::Of(Request.PhotoPath) != e.Photo ||
        TFileStamp::Of(Request.ThumbPath) != e.Thumb)
        return std::nullopt;
    return e.Sizes;
}

// Call only after both outputs are written, since their stamps are taken here. Source must be the
// stamp taken before the work began: a source edited meanwhile then differs from it in the next
// run and is made again.
void TPublishRecord::Remember(const TPictureRequest& Request, const TFileStamp& Source,
                              const TPictureSizes& Sizes) {
    Entry e{relative(Request.Source),
            Source,
            recipe(Request),
            Sizes,
            TFileStamp::Of(Request.ThumbPath),
            TFileStamp::Of(Request.PhotoPath)};
    // An older entry under this key must go too, because it describes files that have since been
    // replaced.
    if (!Source.IsValid() || !e.Thumb.IsValid() || !e.Photo.IsValid()) {
        FEntries.remove(key(Request));
        return;
    }
    FEntries.insert(key(Request), e);
}

// The generator calls this before the picture work starts, so a run stopped halfway leaves no
// entry vouching for files that may have been rewritten.
void TPublishRecord::Forget(const TPictureRequest& Request) {
    FEntries.remove(key(Request));
}

} // namespace quillo
