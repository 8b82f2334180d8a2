// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's shared thumbnail cache ($XDG_CACHE_HOME/thumbnails), the one file managers and
// other picture programs read and write: one PNG per picture file, named by the MD5 of the file's
// URI, in a folder per size (normal 128, large 256, x-large 512 pixels), carrying the file's URI
// and modification time as PNG text so that a changed file is noticed. Pictures this program
// cannot decode get an entry under fail/<program>-<version>/ so that they are not tried again
// (files it could not open do not: their permissions may change).
//
// Thumbnails are stored upright and in screen colours (sRGB), as other programs store them.
//
// Threads: every member is const and works on the file system only: any thread, concurrently.
// An entry is written to a temporary file in its own folder and renamed over the old one, so a
// reader (another worker, another program) sees the old entry or the new one, never half of one.
// Folders are made 0700 and entries 0600: the cache shows what the user has looked at.
#include "imaging/thumbnail.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

namespace quillo {

enum class ThumbnailFlavor { Normal, Large, XLarge };

// One picture file as the cache knows it, taken before the picture is read: a file that changes
// while it is decoded is stored with its old time, so it is made again on the next visit.
struct ThumbnailSource {
    QString FileName; // absolute and clean (no "." or ".." parts); links are not resolved
    QByteArray Uri;   // "file://" + the percent-encoded FileName
    qint64 MTime = 0; // modification time, whole seconds since the epoch
    qint64 Size = 0;  // bytes
};

// A stored thumbnail found for a source.
struct CachedThumbnail {
    QImage Picture;  // as stored: upright, at most the flavour's size on its longer side
    QSize ImageSize; // the picture's full upright size when the entry tells it
    ThumbnailFlavor Flavor = ThumbnailFlavor::Normal;
};

class TThumbnailCache {
public:
    // Root is the cache's folder (normally DefaultRoot()); FailFolder the program's name in
    // fail/ (empty: "quillo-" + the program's version).
    explicit TThumbnailCache(QString Root = DefaultRoot(), QString FailFolder = QString());

    // $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails when the variable is unset or relative.
    static QString DefaultRoot();
    const QString& Root() const { return FRoot; }

    static int FlavorSize(ThumbnailFlavor Flavor);
    static QString FlavorFolder(ThumbnailFlavor Flavor); // "normal", "large", "x-large"
    // The flavour stored for a list's box: normal up to 128 pixels, large up to 256, else none.
    static std::optional<ThumbnailFlavor> FlavorFor(QSize Box);

    // The file's URI as the desktop's file managers spell it: "file://" and the absolute path,
    // UTF-8, every byte but letters, digits and -._~!$&'()*+,=:@/ percent-encoded (upper case).
    static QByteArray FileUri(const QString& FileName);
    // The entry's file name: the MD5 of the URI in lower-case hexadecimal, then ".png".
    static QString EntryName(const QByteArray& Uri);
    QString EntryPath(ThumbnailFlavor Flavor, const ThumbnailSource& Source) const;
    QString FailPath(const ThumbnailSource& Source) const;

    // The file's identity, or nothing when its thumbnails are neither read nor written: not a
    // regular file, inside the cache's own folder, or changed less than two seconds ago (times
    // in whole seconds cannot tell two changes within one second apart; the next visit stores
    // it).
    std::optional<ThumbnailSource> Describe(const QString& FileName) const;

    // The smallest valid entry of Source whose flavour is at least MinSide pixels (URI and
    // modification time match, and the size when the entry records it); nothing otherwise.
    std::optional<CachedThumbnail> Find(const ThumbnailSource& Source, int MinSide) const;
    // True when this program recorded a failure for this very version of the file.
    bool HasFailure(const ThumbnailSource& Source) const;

    // Writes Picture (upright, fitted into the flavour's size) as Source's entry, with the
    // picture's full upright size. False (and logged) when it could not be written.
    bool Store(const ThumbnailSource& Source, ThumbnailFlavor Flavor, const QImage& Picture,
               QSize ImageSize) const;
    // Records that Source could not be read by this program.
    bool StoreFailure(const ThumbnailSource& Source) const;

    // The desktop convention's delete rule: every entry of the file FileName (each flavour, and
    // this program's failure entry) goes; the file itself is already gone.
    void Forget(const QString& FileName) const;
    // Its move rule: the file From is now To (the same bytes and time); each entry of From that
    // belonged to it is stored again for To (under To's name, with To's URI) and the old one
    // goes. Whatever To had before goes too.
    void Moved(const QString& From, const QString& To) const;

private:
    bool writeEntry(const QString& Path, const QImage& Image, const ThumbnailSource& Source,
                    QSize ImageSize) const;

    QString FRoot;
    QString FCanonicalRoot; // for the "inside the cache" test; empty until the folder exists
    QString FFailFolder;
    QString FSoftware;
};

// The cache used by the lists and `quillo-cli thumbs`, or null when it is switched off.
// Set on the UI thread (at start, from the settings, or by the command line); read wherever
// requests are made.
std::shared_ptr<const TThumbnailCache> SharedThumbnailCache();
void SetSharedThumbnailCache(std::shared_ptr<const TThumbnailCache> Cache);
// Shares thumbnails through the desktop's cache at DefaultRoot() (the UseThumbnailCache
// setting), or stops using it.
void UseThumbnailCache(bool Use);
// The delete and move rules applied to the desktop's cache (the shared one, else the one at
// DefaultRoot(): entries other programs made go too, even while this program stores none).
void ForgetThumbnails(const QString& FileName);
void MoveThumbnails(const QString& From, const QString& To);

// A list's thumbnail through the cache: a valid stored thumbnail that covers the box is scaled
// to the box's fit; otherwise the picture is decoded (at the stored flavour's size when the box
// is at most 256 pixels) and the result stored, or a failure entry written when the picture
// cannot be read. A null Cache decodes as LoadThumbnail does. Pictures refused by name never
// touch the cache. Any thread.
ThumbnailResult LoadThumbnailThroughCache(const TThumbnailCache* Cache, const QString& FileName,
                                          int BoxWidth, int BoxHeight);

// How many pictures LoadThumbnailThroughCache decoded since the process started (cache hits
// and recorded failures decode nothing).
int ThumbnailDecodeCount();

} // namespace quillo
