// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album archive a message carries, made for that message alone: packed into a folder of
// its own in the temporary folder (mkdtemp: a new folder no one else can have planted a link
// in, mode 0700; the archive 0600), named after the album, and removed with its folder when
// the object goes: when sending has ended or was cancelled.
//
// The desktop's mail program reads the archive later, while it runs: an archive handed to it
// stays until this process ends (handedOver), or, when this process ends
// before the mail program can have read it (the command line), until the next start of the
// program removes what earlier processes left (RemoveLeftoverMailArchives).
// Thread: UI thread (the album model is).
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace quillo {

class TAlbum;

class MailArchive {
public:
    // Packs Album (ExportAlbum, blocking: the command line). Raises quillo::Exception with the
    // system's reason when the folder or the archive cannot be made.
    explicit MailArchive(const TAlbum& Album);
    // Packs Album as a job beside the UI thread (StartExportAlbum, with its progress window)
    // and returns at once. Done gets the finished archive, or null and the message (empty for a
    // failure that says nothing), on the UI thread; not at all when Context has gone first
    // (the archive's folder is removed then).
    using TDone = std::function<void(std::shared_ptr<MailArchive> Archive, const QString& Error)>;
    static void Start(const TAlbum& Album, QObject* Context, TDone Done);
    ~MailArchive();
    MailArchive(const MailArchive&) = delete;
    MailArchive& operator=(const MailArchive&) = delete;

    const QString& path() const { return FPath; }
    const QString& folder() const { return FFolder; }

    // Left when this process ends; the next start removes it.
    void keepAfterExit() { FKeep = Keep::AfterExit; }

    // Marks the archive at Path (of a live MailArchive) as handed to the mail program: it is
    // kept until this process ends. Paths of no MailArchive are ignored.
    static void handedOver(const QString& Path);

private:
    struct FolderOnly {};
    // Makes the private folder and names the archive in it; writes nothing yet.
    MailArchive(const TAlbum& Album, FolderOnly);
    // Makes the written archive readable by its owner alone.
    void Seal() const;

    enum class Keep { No, UntilExit, AfterExit };
    QString FFolder, FPath;
    Keep FKeep = Keep::No;
};

// Removes the archive folders that processes of this user no longer running left in the
// temporary folder. Folders of running processes, of other users and links are left alone.
void RemoveLeftoverMailArchives();

} // namespace quillo
