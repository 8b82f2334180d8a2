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

namespace quillo {

class TAlbum;

class MailArchive {
public:
    // Packs Album (ExportAlbum, with its progress window). Raises quillo::Exception with the
    // system's reason when the folder or the archive cannot be made.
    explicit MailArchive(const TAlbum& Album);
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
    enum class Keep { No, UntilExit, AfterExit };
    QString FFolder, FPath;
    Keep FKeep = Keep::No;
};

// Removes the archive folders that processes of this user no longer running left in the
// temporary folder. Folders of running processes, of other users and links are left alone.
void RemoveLeftoverMailArchives();

} // namespace quillo
