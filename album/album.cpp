// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album.h"

#include "album/album_image.h"
#include "album/album_lock.h"
#include "album/album_log.h"
#include "album/album_merge.h"
#include "album/album_reader.h"
#include "album/album_writer.h"
#include "album/albums.h"
#include "album/file_bytes_pool.h"
#include "base/datetime.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/mask_match.h"
#include "base/natural_order.h"
#include "base/whole_file_writer.h"
#include "imaging/metadata.h"
#include "imaging/thumbnail_cache.h"
#include "platform/trash.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace quillo {

namespace {
// The largest qint32. GenerateFileName stops counting here, before its ++n could overflow.
constexpr qint32 MaxFileNumber = 2147483647;

void keepModificationTime(const QString& source, const QString& copy) {
    const QDateTime modified = QFileInfo(source).lastModified();
    QFile file(copy);
    // ReadWrite opens the copy without truncating it, as WriteOnly alone would. The copy must be
    // writable by now, so AddImage sets its permissions first. A failure is only logged, and the
    // picture is kept.
    if (!modified.isValid() || !file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(modified, QFileDevice::FileModificationTime))
        qCWarning(lcAlbum) << "the copy" << copy << "keeps no file time:" << file.errorString();
}

QString extensionOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The dot counts only after the last slash: "/a.b/photo" has its dot at 2 and its slash at 4
    // and gives an empty string, while "/a/x.JPG" gives ".JPG". With neither present both are -1,
    // again giving an empty string.
    return dot > slash ? path.mid(dot) : QString();
}

// True when both paths name the same existing file system entry (a rename that only changes
// letter case on a case-insensitive file system).
bool sameEntry(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}
// True when the albums root holds an entry other than Own whose name is Title with ASCII letters
// compared without regard to case: on a case-sensitive file system such a title would make a
// second folder that FindByTitle can never reach.
bool titleTaken(const QString& root, const QString& title, const QString& own) {
    const QStringList names = QDir(root).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names)
        if (name != own && SameTextAscii(name, title)) return true;
    return false;
}
} // namespace

bool TitleValid(const QString& Title) {
    return !HasInvalidChars(Title) && !Title.startsWith(QLatin1Char('.'));
}

QString TrimControls(const QString& Text) {
    qsizetype begin = 0;
    qsizetype end = Text.size();
    // Code units up to and including the space (0x20) are cut. For "  a \n" begin stops at 2 and
    // end at 3, leaving "a"; in blank text begin meets end and the result is empty.
    while (begin < end && Text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && Text.at(end - 1).unicode() <= 0x20)
        --end;
    return Text.mid(begin, end - begin);
}

bool KeywordsValid(const QString& Text) {
    return Text.isEmpty() || !HasInvalidChars(Text);
}

TAlbum::TAlbum(const QString& RootPath) : FRootPath(AddBackslash(RootPath)) {
    FImages.SetOnChange([this](TPictures* sender) { ImagesChanged(sender); });
    // This goes through Changed, so a new album already counts as modified, but Save returns at
    // once because no folder is bound yet.
    SetAlbumType(atFamily);
}

TAlbum::~TAlbum() {
    Close();
    // FImages is destroyed after this body, so its handler is removed to keep it from calling into
    // an album that is being torn down.
    FImages.SetOnChange(nullptr);
}

TAlbumImage* TAlbum::Image(int Index) const {
    return static_cast<TAlbumImage*>(Images().Items(Index));
}

void TAlbum::AddPendingPictures(const QByteArray& Data, const std::shared_ptr<const void>& Owner,
                                qsizetype Begin, qsizetype End, TDateTime Now) {
    // There is one slot for pending records, so earlier ones are turned into objects before it is
    // filled again. This also keeps the pictures in order.
    LoadPendingImages();
    if (End > Begin) FPendingPictures = TPendingPictures{Data, Owner, Begin, End, Now};
}

void TAlbum::MakePendingImages() const {
    const TPendingPictures pending = std::move(*FPendingPictures);
    FPendingPictures.reset();
    TAlbumReader::ReadPictures(const_cast<TAlbum&>(*this), pending.Data, pending.Begin, pending.End,
                               pending.Now);
}

void TAlbum::SetDescription(const QString& Value) {
    if (Value == FDescription) return;
    CheckWritable();
    FDescription = Value;
    Changed();
}

void TAlbum::SetAlbumType(TAlbumType Value) {
    if (Value == FAlbumType) return;
    CheckWritable();
    FAlbumType = Value;
    FIcon = QIcon();
    FIconValid = false;
    Changed();
}

const QIcon& TAlbum::Icon() const {
    if (!FIconValid) {
        FIcon = AlbumTypeIcon(FAlbumType);
        FIconValid = true;
    }
    return FIcon;
}

void TAlbum::SetKeywords(const QString& Value) {
    const QString k = TrimControls(Value);
    if (k == FKeywords) return;
    CheckWritable();
    if (!KeywordsValid(k))
        throw Exception(QCoreApplication::translate(
            "Album",
            "Invalid keywords. Keywords should not contain control characters or spaces."));
    FKeywords = k;
    Changed();
}

void TAlbum::SetDate(TDateTime Value) {
    if (Value == FDate) return;
    CheckWritable();
    FDate = Value;
    Changed();
}

void TAlbum::Bind(const QString& Title) {
    FTitle = Title;
    FActive = true;
    FAlbumPath = FRootPath + FTitle + QLatin1Char('/');
}

void TAlbum::CreateNew(const QString& Title) {
    if (!TitleValid(Title))
        throw Exception(
            QCoreApplication::translate("Album", "The name contains invalid characters."));
    const QString folder = FRootPath + Title + QLatin1Char('/');
    if (titleTaken(FRootPath, Title, QString()))
        throw Exception(
            QCoreApplication::translate("Album", "Cannot create directory \"%1\"").arg(folder));
    // The system's reason follows: a folder that cannot be written, a name too long.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0)
        throw Exception(QCoreApplication::translate("Album", "Cannot create directory \"%1\". %2")
                            .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    Bind(Title);
    FDate = Now();
    Changed();
}

void TAlbum::Open(const QString& Title) {
    Open(Title, nullptr);
}

void TAlbum::Open(const QString& Title, TFileBytesPool* Pool) {
    if (HasInvalidChars(Title))
        throw Exception(
            QCoreApplication::translate("Album", "The name contains invalid characters."));
    const QString folder = FRootPath + Title + QLatin1Char('/');
    if (!QFileInfo(folder).isDir())
        throw Exception(
            QCoreApplication::translate("Album", "Directory \"%1\" doesn't exist").arg(folder));
    Close();
    Bind(Title);

    const QString fileName = AlbumPath() + QLatin1String(AlbumFileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString message = QCoreApplication::translate("Album", "Cannot open file \"%1\". %2")
                                    .arg(fileName, file.errorString());
        // A missing file is an empty album whose next change writes it; one that is there but
        // cannot be read must not be replaced by what little is known.
        if (file.exists()) SetDamaged(message);
        throw Exception(message);
    }
    const TFileBytesPool::TFileBytes bytes =
        Pool ? Pool->ReadAll(file) : TFileBytesPool::TFileBytes{file.readAll(), nullptr};
    const bool readError = file.error() != QFileDevice::NoError;
    const QString readReason = file.errorString();
    file.close();
    try {
        if (readError)
            throw Exception(QCoreApplication::translate("Album", "Cannot open file \"%1\". %2")
                                .arg(fileName, readReason));
        TAlbumReader::Read(*this, bytes.Data, bytes.Owner);
    } catch (const Exception& e) {
        SetDamaged(e.message());
        throw;
    }
    FBaseData = bytes.Data;
    FBaseOwner = bytes.Owner;
    TAlbumLock::RemoveStale(AlbumPath());
    if (QFileInfo::exists(AlbumPath() + QLatin1String(JournalFileName))) RemoveJournalledCopies();
}

void TAlbum::Close() {
    FTitle.clear();
    FDescription.clear();
    FActive = false;
    FAlbumPath.clear();
    FBracketLock.reset();
    FBaseData.clear();
    FBaseOwner.reset();
    FDamaged = false;
    FDamageText.clear();
}

void TAlbum::SetDamaged(const QString& Text) {
    FDamaged = true;
    FDamageText = Text;
}

void TAlbum::CheckWritable() const {
    if (FDamaged && !FLoading)
        throw Exception(QCoreApplication::translate(
                            "Album", "Album \"%1\" could not be read (%2) and is kept as it "
                                     "is. Repair the album to change it.")
                            .arg(FTitle, FDamageText));
}

bool TAlbum::SyncWithFile() {
    const QString fileName = AlbumPath() + QLatin1String(AlbumFileName);
    QFile file(fileName);
    if (!file.exists()) return false; // nothing newer to bring in
    QByteArray now;
    if (file.open(QIODevice::ReadOnly)) now = file.readAll();
    // A file that cannot be read now refuses the write; the album is not damaged by that.
    if (file.error() != QFileDevice::NoError)
        throw Exception(QCoreApplication::translate("Album", "Cannot open file \"%1\". %2")
                            .arg(fileName, file.errorString()));
    if (now == FBaseData) return false;
    TAlbum base{QString()};
    TAlbum theirs{QString()};
    if (!FBaseData.isEmpty()) TAlbumReader::Read(base, FBaseData, FBaseOwner);
    try {
        TAlbumReader::Read(theirs, now);
    } catch (const Exception& e) {
        // Another program left a file that cannot be read: it is kept, and so is the album.
        SetDamaged(e.message());
        CheckWritable();
    }
    bool changed = false;
    {
        const bool loading = std::exchange(FLoading, true); // what comes in is not written back
        const auto restore = qScopeGuard([&] { FLoading = loading; });
        changed = MergeAlbumChanges(*this, base, theirs);
    }
    FBaseData = now;
    FBaseOwner.reset();
    if (changed) {
        if (FOnImagesChange) FOnImagesChange(this);
        if (FOnChange) FOnChange(this);
    }
    return changed;
}

bool TAlbum::Reload() {
    if (!FActive || FDamaged || FUpdating || FLoading) return false;
    try {
        return SyncWithFile();
    } catch (const Exception& e) {
        if (!FDamaged) {
            qCWarning(lcAlbum) << "Cannot read back" << FTitle << e.message();
            return false;
        }
        if (FOnChange) FOnChange(this); // shown as damaged from now on
        return true;
    }
}

QString TAlbum::Repair() {
    if (!FActive) return QString();
    FBracketLock = std::make_unique<TAlbumLock>(AlbumPath(), FTitle); // Save finds it held
    const auto unlock = qScopeGuard([&] { FBracketLock.reset(); });
    const QString fileName = AlbumPath() + QLatin1String(AlbumFileName);
    QString aside;
    if (QFileInfo::exists(fileName)) {
        const QString base =
            fileName + QStringLiteral(".damaged-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        aside = base;
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = base + QStringLiteral("-%1").arg(n);
        if (!QFile::rename(fileName, aside))
            throw Exception(QCoreApplication::translate(
                                "Album", "Cannot keep the damaged album file \"%1\" aside as "
                                         "\"%2\".")
                                .arg(fileName, aside));
    }
    QSet<QString> held;
    for (int i = 0; i < Images().Count(); ++i)
        held.insert(Image(i)->GetImageFileName());
    QFileInfoList found =
        QDir(AlbumPath()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    SortNatural(found);
    const QStringList extensions = SplitExtensions(PictureExtensions);
    FDamaged = false;
    FDamageText.clear();
    FBaseData.clear();
    FBaseOwner.reset();
    FUpdating = true;
    {
        const auto end = qScopeGuard([&] { FUpdating = false; });
        for (const QFileInfo& entry : found) {
            if (held.contains(entry.fileName()) ||
                !MatchesPictureMask(entry.fileName(), QString(), extensions))
                continue;
            auto* image = new TAlbumImage(this);
            image->SetImageFileName(entry.fileName());
            const QDateTime taken = TPictureMetadata::FromFile(entry.filePath()).DateTaken();
            if (taken.isValid()) image->SetDate(DateTimeFromQt(taken));
            image->SetCaption(entry.completeBaseName());
            image->SetOnChange([this](TPictureItem* sender) { ImageChanged(sender); });
            Images().Add(image);
        }
    }
    FModified = true;
    Save();
    if (FOnChange) FOnChange(this);
    return aside;
}

void TAlbum::DeleteFolder() {
    if (!FActive) return;
    {
        // A writer of another program finishes first; then the folder leaves the albums at once
        // (a rename: into the Trash, whole, so that restoring it brings the album back; or
        // aside before it is deleted for good), so a writer that waited finds no folder to
        // bring back.
        FBracketLock.reset();
        { TAlbumLock lock(AlbumPath(), FTitle); }
        QStringList pictures;
        for (int i = 0; i < Images().Count(); ++i)
            pictures << Images().Items(i)->FileName();
        const QString folder = FRootPath + FTitle;
        if (HasTrash(folder)) {
            RemoveToTrash(folder);
        } else {
            const QString doomed =
                FRootPath + QStringLiteral(".deleting-") + FTitle +
                QStringLiteral("-%1").arg(QRandomGenerator::global()->generate());
            DeleteFolderTree(QDir().rename(folder, doomed) ? doomed + QLatin1Char('/')
                                                           : AlbumPath());
        }
        // The desktop's thumbnails of the pictures that went go with them.
        for (const QString& picture : pictures)
            if (!QFileInfo::exists(picture)) ForgetThumbnails(picture);
    }
    Close();
}

void TAlbum::SetTitle(const QString& NewTitle) {
    const QString t = TrimControls(NewTitle);
    if (t == FTitle) return;
    if (!TitleValid(t))
        throw Exception(
            QCoreApplication::translate("Album", "The title contains invalid characters."));
    CheckWritable();
    // The folder moves with its lock file: a bracket's lock is taken again under the new name.
    const bool relock = FBracketLock != nullptr;
    FBracketLock.reset();
    auto lockAgain = qScopeGuard([&] {
        if (relock) FBracketLock = std::make_unique<TAlbumLock>(AlbumPath(), FTitle);
    });
    const QString oldFolder = FRootPath + FTitle;
    const QString newFolder = FRootPath + t;
    const bool targetTaken =
        (QFileInfo::exists(newFolder) && !(FActive && sameEntry(oldFolder, newFolder))) ||
        titleTaken(FRootPath, t, FActive ? FTitle : QString());
    if (targetTaken)
        throw Exception(QCoreApplication::translate(
                            "Album", "Cannot change the title of album \"%1\" to \"%2\". Probably "
                                     "album with this name already exists.")
                            .arg(FTitle, t));
    // The folder is there to rename: the system says why it cannot be (a name too long).
    if (FActive && ::rename(QFile::encodeName(oldFolder).constData(),
                            QFile::encodeName(newFolder).constData()) != 0)
        throw Exception(QCoreApplication::translate(
                            "Album", "Cannot change the title of album \"%1\" to \"%2\". %3")
                            .arg(FTitle, t, QString::fromLocal8Bit(std::strerror(errno))));
    if (FActive)
        Bind(t);
    else
        FTitle = t;
    lockAgain.dismiss();
    if (relock) FBracketLock = std::make_unique<TAlbumLock>(AlbumPath(), FTitle);
    if (FActive)
        for (int i = 0; i < FImages.Count(); ++i) {
            const QString before = Image(i)->FileName();
            Image(i)->SetImageFileName(Image(i)->GetImageFileName());
            MoveThumbnails(before, Image(i)->FileName()); // the desktop's thumbnails follow
        }
    Changed();
}

void TAlbum::BeginUpdate() {
    if (FUpdating) return;
    if (FActive) {
        CheckWritable();
        FBracketLock = std::make_unique<TAlbumLock>(AlbumPath(), FTitle);
        try {
            SyncWithFile(); // the bracket's changes go onto the file as it is now
        } catch (...) {
            FBracketLock.reset();
            throw;
        }
    }
    FUpdating = true;
}

void TAlbum::EndUpdate() {
    if (!FUpdating) return;
    FUpdating = false;
    const auto unlock = qScopeGuard([&] { FBracketLock.reset(); });
    Changed();
}

QString TAlbum::GenerateFileName(const QString& Extension) const {
    // Starts at a random number and counts up past names in use. 4217 gives "photo00004217",
    // returned without the extension; larger numbers may take up to ten digits.
    qint32 n = QRandomGenerator::global()->bounded(1, MaxFileNumber);
    for (;;) {
        const QString candidate = QStringLiteral("photo%1").arg(n, 8, 10, QLatin1Char('0'));
        if (n == MaxFileNumber || !QFileInfo::exists(AlbumPath() + candidate + Extension))
            return candidate;
        ++n;
    }
}

TAlbumImage* TAlbum::AddImage(const QString& SourceFile, const QString& Caption) {
    if (!FActive || !QFileInfo(SourceFile).isFile()) return nullptr;
    CheckWritable();
    QFile source(SourceFile);
    if (!source.open(QIODevice::ReadOnly)) return nullptr;
    const QString ext = extensionOf(SourceFile);
    const QString name = GenerateFileName(ext) + ext;
    const QString target = AlbumPath() + name;
    // Noted before the copy exists: a copy that a killed run leaves behind, unknown to the
    // album file, is removed when the album is opened next.
    try {
        NoteInJournal(name);
        if (!CopyWhole(source, target)) return nullptr;
    } catch (const FileWriteError& e) {
        throw Exception(
            QCoreApplication::translate("Album", "Cannot copy \"%1\" into the album. %2")
                .arg(SourceFile, e.Reason()));
    }
    // The copy keeps the source's permissions; a read-only source must still give a picture
    // the editor can write back.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // It also keeps the source's modification time: the picture's file date is when it was
    // made, not when it was added (web albums show it).
    keepModificationTime(SourceFile, target);
    FUnsavedCopies.append(name);
    auto* image = new TAlbumImage(this);
    image->SetImageFileName(name);
    // When the picture was taken, as its camera recorded it; otherwise the time of adding.
    const TPictureMetadata metadata = TPictureMetadata::FromFile(target);
    const QDateTime taken = metadata.DateTaken();
    if (taken.isValid()) image->SetDate(DateTimeFromQt(taken));
    // The words other programs wrote into the file come with it; the caller's caption (the
    // file name) stands in for a missing title.
    const TPictureTexts texts = metadata.Texts();
    image->SetCaption(texts.Title.isEmpty() ? Caption : texts.Title);
    image->SetDescription(texts.Description);
    image->SetKeywords(texts.Keywords);
    image->SetPlace(texts.Place);
    image->SetOnChange([this](TPictureItem* sender) { ImageChanged(sender); });
    if (FUpdating) {
        Images().Add(image);
        Changed();
        return image;
    }
    // Alone, the picture is listed only when the album file naming it was written.
    try {
        Images().Add(image);
        Changed();
    } catch (...) {
        ForgetUnsavedCopies(1);
        throw;
    }
    return image;
}

bool TAlbum::CopyWhole(QFile& Source, const QString& Target) {
    WholeFileWriter copy(Target);
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = Source.read(buffer.data(), kChunk);
        if (n < 0) return false; // the source went bad: left out, as an unreadable file
        if (n == 0) break;
        copy.Write(QByteArrayView(buffer.constData(), n));
    }
    copy.Commit();
    return true;
}

void TAlbum::ForgetUnsavedCopies(int Count) {
    const bool updating = std::exchange(FUpdating, true); // changes here write nothing
    const auto restore = qScopeGuard([&] { FUpdating = updating; });
    for (; Count > 0 && !FUnsavedCopies.isEmpty(); --Count) {
        const QString name = FUnsavedCopies.takeLast();
        for (int i = Images().Count() - 1; i >= 0; --i)
            if (Image(i)->GetImageFileName() == name) {
                Images().Delete(i);
                break;
            }
        QFile::remove(AlbumPath() + name);
    }
}

void TAlbum::SaveKeepingListed() {
    const auto unlock = qScopeGuard([&] { FBracketLock.reset(); });
    for (;;) {
        try {
            FUpdating = false;
            Changed();
            return;
        } catch (const Exception&) {
            // Each copy given up makes room for the album file that lists the others.
            if (FUnsavedCopies.isEmpty()) throw;
            ForgetUnsavedCopies(1);
        }
    }
}

void TAlbum::Changed() {
    // While loading, a change is not even marked; while updating, it is marked but not written. If
    // Save throws, FOnChange is not raised and FModified stays set, so a later Save tries again.
    if (FLoading) return;
    FModified = true;
    if (FUpdating) return;
    Save();
    if (FOnChange) FOnChange(this);
}

void TAlbum::Save() {
    if (!FActive || !FModified || FLoading) return;
    CheckWritable();
    std::optional<TAlbumLock> lock;
    if (!FBracketLock) lock.emplace(AlbumPath(), FTitle);
    // Never over a newer file this album has not read.
    SyncWithFile();
    const QString fileName = AlbumPath() + QLatin1String(AlbumFileName);
    const QByteArray data = WriteAlbumStream(*this);
    WholeFileWriter::WriteFile(fileName, data);
    FBaseData = data;
    FBaseOwner.reset();
    FModified = false;
    FUnsavedCopies.clear();
    // The album file now names every copy made so far.
    if (FJournalOwner) {
        QFile::remove(AlbumPath() + QLatin1String(JournalFileName));
        FJournalOwner.reset(); // unlocks: removes the owner marker
    }
}

void TAlbum::NoteInJournal(const QString& CopyName) {
    const QString journalName = AlbumPath() + QLatin1String(JournalFileName);
    if (!FJournalOwner) {
        // The owner marker tells Open in another process that the journal is in use.
        FJournalOwner = std::make_unique<QLockFile>(journalName + QLatin1String(".owner"));
        FJournalOwner->setStaleLockTime(0);
        FJournalOwner->tryLock(0);
    }
    QFile journal(journalName);
    const QByteArray line = CopyName.toUtf8() + '\n';
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Append) ||
        journal.write(line) != line.size() || !journal.flush())
        throw FileWriteError(journalName, journal.errorString());
}

void TAlbum::RemoveJournalledCopies() {
    const QString journalName = AlbumPath() + QLatin1String(JournalFileName);
    // A journal whose writer still runs (another process adding pictures) is left alone.
    QLockFile owner(journalName + QLatin1String(".owner"));
    owner.setStaleLockTime(0);
    if (!owner.tryLock(0)) return;
    QFile journal(journalName);
    if (!journal.open(QIODevice::ReadOnly)) return;
    // The newline after the last name yields an empty final entry, which the "photo" test below
    // skips.
    const QList<QByteArray> lines = journal.readAll().split('\n');
    journal.close();
    QSet<QString> held;
    for (int i = 0; i < Images().Count(); ++i)
        held.insert(Image(i)->GetImageFileName());
    for (const QByteArray& line : lines) {
        const QString name = QString::fromUtf8(line);
        // Only names this program gives to copies, and only inside the album folder.
        if (!name.startsWith(QLatin1String("photo")) || name.contains(QLatin1Char('/')) ||
            name.contains(QLatin1Char('\\')) || held.contains(name))
            continue;
        QFile::remove(AlbumPath() + name);
    }
    // Deleted last, so if the clean-up is cut short the next Open can repeat it.
    QFile::remove(journalName);
}

void TAlbum::ImageChanged(TPictureItem*) {
    Changed();
}

void TAlbum::ImagesChanged(TPictures*) {
    // The album is saved before the listener hears of it. Inside a BeginUpdate bracket nothing is
    // written, yet FOnImagesChange is still raised for each change.
    Changed();
    if (FOnImagesChange) FOnImagesChange(this);
}

} // namespace quillo
