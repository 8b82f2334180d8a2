// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An album: a folder under the albums root named by the album's title, holding copies of the
// user's pictures and the album file "album.dat". Every change is written to the album file at
// once (Changed), except inside a BeginUpdate/EndUpdate bracket and while the file is read.
// The album file is replaced atomically: a failed write leaves the previous file intact.
// Other programs may write the same album: every write holds the album's lock (TAlbumLock, for
// the whole of an update bracket) and first brings in what another program wrote since this
// album last read or wrote the file (MergeAlbumChanges), so no change of either is lost.
// An album whose file could not be read is damaged: it keeps what was read, refuses every
// change with a message, and is written again only through Repair.
// Ownership: owns its pictures (Images); owned by the album collection.
// Failure: operations raise quillo::Exception with the user-facing message.
// Thread: UI thread only.
#include "album/album_type.h"
#include "album/pictures.h"
#include "base/datetime.h"

#include <QFile>
#include <QIcon>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace quillo {

class TAlbumImage;
class TAlbumLock;
class TFileBytesPool;

class TAlbum {
public:
    using TNotifyEvent = std::function<void(TAlbum* Sender)>;

    static constexpr const char* AlbumFileName = "album.dat";
    // Names of copies made since the album file was last written, one a line. Written before
    // each copy and removed by Save, so an add that was killed half-way leaves only copies
    // that Open can find and remove.
    static constexpr const char* JournalFileName = "album.journal";

    // RootPath gets a trailing separator unless empty. A new album is a family album dated 0.
    explicit TAlbum(const QString& RootPath);
    ~TAlbum();
    TAlbum(const TAlbum&) = delete;
    TAlbum& operator=(const TAlbum&) = delete;

    const QString& RootPath() const { return FRootPath; }
    const QString& Title() const { return FTitle; }
    // Renames the album folder (when active) and rewrites the album file.
    void SetTitle(const QString& NewTitle);

    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Value);
    TAlbumType AlbumType() const { return FAlbumType; }
    void SetAlbumType(TAlbumType Value);
    // The type's icon, made on first use after a type change (so albums can exist without a
    // GUI application).
    const QIcon& Icon() const;
    const QString& Keywords() const { return FKeywords; }
    void SetKeywords(const QString& Value);
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value);

    // The pictures; those of an album file that was read become objects here, on first use.
    TPictures& Images() {
        LoadPendingImages();
        return FImages;
    }
    const TPictures& Images() const {
        LoadPendingImages();
        return FImages;
    }
    TAlbumImage* Image(int Index) const;

    // True when the album file could not be read (DamageText says why): the album holds what
    // was read and refuses every change until Repair.
    bool Damaged() const { return FDamaged; }
    const QString& DamageText() const { return FDamageText; }
    // Keeps the damaged album file aside as "album.dat.damaged-<yyyyMMdd-HHmmss>", adds the
    // picture files of the folder that the album does not list (in name order, captioned with
    // their names without extension) and writes the album file anew. Returns the name the
    // damaged file was kept under.
    QString Repair();
    // Reads back what another program wrote into the album file, when it changed since this
    // album last read or wrote it, and raises OnImagesChange and OnChange when that changed
    // the album. A file that can no longer be read makes the album damaged. Does nothing
    // inside an update bracket (the bracket holds the lock: nobody else writes) or while
    // damaged. Returns true when the album changed.
    bool Reload();

    void CreateNew(const QString& Title);
    void Open(const QString& Title);
    // The same, reading the album file through Pool (opening a whole collection).
    void Open(const QString& Title, TFileBytesPool* Pool);
    void Close();
    // Moves the album's folder to the desktop's Trash where its file system has one, else
    // deletes it with everything in it (platform/trash.h); then closes. Throws when the folder
    // could not be moved or deleted.
    void DeleteFolder();

    // RootPath + Title + "/" while active, else empty.
    const QString& AlbumPath() const { return FAlbumPath; }
    bool Active() const { return FActive; }
    bool Modified() const { return FModified; }
    bool Updating() const { return FUpdating; }
    bool Loading() const { return FLoading; }

    void BeginUpdate();
    void EndUpdate();
    // Ends an update bracket whose steps failed: writes the album file with what was done, and
    // when even that cannot be written gives up the newest copies of the bracket, one at a
    // time, until the file that lists the rest is written. Raises when none is left to give
    // up; the file on disk then is the one from before the bracket, and so is the album.
    void SaveKeepingListed();

    // Copies SourceFile into the album under a new generated name and appends it. Returns
    // nullptr when the source cannot be read (nothing else changes then). A copy or an album
    // file that cannot be written (a full disk) raises with the system's reason and leaves
    // neither the copy nor its entry. Requires an active album. The picture
    // takes its date, title (else Caption), description, keywords and place from the file's
    // metadata.
    TAlbumImage* AddImage(const QString& SourceFile, const QString& Caption);
    // "photo" + at least eight digits, not yet used with Extension in the album folder.
    QString GenerateFileName(const QString& Extension) const;

    // Notes a change, writes the album file (unless updating) and raises OnChange.
    void Changed();
    // Writes the album file when active, modified and not being read.
    void Save();

    void ImageChanged(TPictureItem* Sender);
    void ImagesChanged(TPictures* Sender);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
    const TNotifyEvent& OnImagesChange() const { return FOnImagesChange; }
    void SetOnImagesChange(TNotifyEvent Handler) { FOnImagesChange = std::move(Handler); }

    // Component name and the stored designer position, kept only for files from elsewhere.
    QString Name;
    qint32 Tag = 0;

private:
    friend class TAlbumReader;

    void Bind(const QString& Title);
    // Raises the damaged album's refusal.
    void CheckWritable() const;
    // Brings in what another program wrote since the album knew the file; raises when the file
    // cannot be read now, and marks the album damaged when what it holds cannot be read. True
    // when the album changed.
    bool SyncWithFile();
    void SetDamaged(const QString& Text);
    // Appends CopyName to the journal; raises when it cannot be written.
    void NoteInJournal(const QString& CopyName);
    // Source's bytes into Target, whole or not at all. False when Source cannot be read; a
    // write that fails raises with its reason.
    static bool CopyWhole(QFile& Source, const QString& Target);
    // Removes the newest Count copies not yet named by the album file: entries and files.
    void ForgetUnsavedCopies(int Count);
    // Removes the journalled copies the album file does not name, then the journal.
    void RemoveJournalledCopies();

    // Picture records of an album file, checked by the reader, that are not objects yet.
    struct TPendingPictures {
        QByteArray Data;
        std::shared_ptr<const void> Owner; // keeps Data's bytes when they are not Data's own
        qsizetype Begin = 0;
        qsizetype End = 0;
        TDateTime Now = 0;
    };
    // Pictures read later come after those already there.
    void AddPendingPictures(const QByteArray& Data, const std::shared_ptr<const void>& Owner,
                            qsizetype Begin, qsizetype End, TDateTime Now);
    void LoadPendingImages() const {
        if (FPendingPictures) MakePendingImages();
    }
    // Creating the objects does not change what the album holds, hence const.
    void MakePendingImages() const;

    bool FUpdating = false;
    bool FActive = false;
    QString FRootPath;
    QString FTitle;
    QString FAlbumPath; // kept in step with FActive and FTitle
    QString FDescription;
    bool FModified = false;
    TAlbumType FAlbumType = atPersonal;
    mutable QIcon FIcon;
    mutable bool FIconValid = false;
    QString FKeywords;
    TDateTime FDate = 0;
    TNotifyEvent FOnChange;
    mutable TPictures FImages;
    mutable std::optional<TPendingPictures> FPendingPictures;
    TNotifyEvent FOnImagesChange;
    bool FLoading = false;
    // The album file as this album last read or wrote it (Data views Owner's bytes when set);
    // empty when there was none.
    QByteArray FBaseData;
    std::shared_ptr<const void> FBaseOwner;
    // Held from BeginUpdate to EndUpdate.
    std::unique_ptr<TAlbumLock> FBracketLock;
    bool FDamaged = false;
    QString FDamageText;
    // Copies made since the album file was last written, oldest first.
    QStringList FUnsavedCopies;
    // Held from the first journalled copy until Save removes the journal.
    std::unique_ptr<QLockFile> FJournalOwner;
};

// An album title: passes the name check and does not begin with '.' (such folders are hidden
// and never listed as albums, so the album would vanish at the next start).
bool TitleValid(const QString& Title);

// True for empty keywords and for keywords that pass the name check.
bool KeywordsValid(const QString& Text);

// Removes leading and trailing spaces and control characters.
QString TrimControls(const QString& Text);

} // namespace quillo
