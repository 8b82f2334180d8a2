// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a web album run made from what: for every photo and thumbnail name, the source file
// (path, size, modification time), the recipe (photo parameters and thumbnail box) and the
// state of the two output files as written. A later run into the same folder keeps the files of
// a picture whose entry still matches, instead of decoding and writing them again; since the
// files are made deterministically from exactly these inputs, the result is the same as a full
// run. The record is one small file in the output folder that no page links to.
//
// The record also says which album made the web album and lists every file the runs made
// (pages, photos, thumbnails, template files), so that a run for another album can be asked
// about first and a run can remove what an earlier run made and it does not: the folder then
// holds what a fresh run writes. Files are named relative to the output folder (sources too),
// so the record holds no absolute path of the user's.
//
// A damaged, foreign or missing record reads as empty (everything is made again, nothing is
// removed). An output file changed or removed since it was recorded no longer matches. Thread:
// one owner at a time (the generator's calling thread).
#include "webalbum/picture_files.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillo {

// Size and modification time of a file; invalid when it does not exist.
struct TFileStamp {
    qint64 Size = -1;
    qint64 Time = 0; // milliseconds since the epoch
    bool operator==(const TFileStamp&) const = default;
    bool IsValid() const { return Size >= 0; }
    static TFileStamp Of(const QString& FileName);
};

class TPublishRecord {
public:
    // The record file of an output folder (ending with '/').
    static QString FileName(const QString& Folder);

    // Replaces the entries with those stored in Folder.
    void Load(const QString& Folder);
    // Writes the entries atomically into the folder they were loaded from; a failure is logged
    // (the next run then simply makes everything again).
    void Save() const;

    // The sizes recorded for Request's outputs, when they were made from a source with stamp
    // Source under Request's recipe and are still as written.
    std::optional<TPictureSizes> Current(const TPictureRequest& Request,
                                         const TFileStamp& Source) const;
    // Records the outputs of Request (as they are now on disk) made from a source with stamp
    // Source.
    void Remember(const TPictureRequest& Request, const TFileStamp& Source,
                  const TPictureSizes& Sizes);
    // Drops the entry of Request's outputs (they are being rewritten or are shared).
    void Forget(const TPictureRequest& Request);

    int Count() const { return int(FEntries.size()); }

    // The album whose web album the folder holds; empty when unknown.
    QString Album() const { return FAlbum; }
    void SetAlbum(const QString& Album) { FAlbum = Album; }
    // The files earlier runs made, relative to the folder, sorted.
    QStringList Files() const;
    // Notes a file of this run (a path below the folder).
    void Wrote(const QString& FileName);
    // Removes the files earlier runs made that this run did not, and only those: names that
    // would leave the folder, lead through a symbolic link or name a folder are skipped. A
    // file that cannot be removed stays listed. Call once the run has written everything.
    void RemoveStale();

private:
    struct Entry {
        QString Source;
        TFileStamp SourceStamp;
        QString Recipe;
        TPictureSizes Sizes;
        TFileStamp Thumb;
        TFileStamp Photo;
    };
    static QString key(const TPictureRequest& Request);
    static QString recipe(const TPictureRequest& Request);

    QString relative(const QString& FileName) const;

    QString FFolder;
    QString FAlbum;
    QHash<QString, Entry> FEntries;
    QSet<QString> FEarlierFiles; // made by earlier runs, relative
    QSet<QString> FFiles;        // made by this run, relative
};

} // namespace quillo
