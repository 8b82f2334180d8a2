// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export and import of whole albums as ".alb" archives: the magic A9 F1 D0 65, the album name
// (32-bit length + UTF-8 bytes) and the body written by TArchiver.
// Failure: raises quillo::Exception with the user-facing message. A failed export leaves an
// older archive of that name untouched; a failed import leaves nothing behind in the albums
// root and adds nothing to the collection.
// Progress goes through the progress routines ("Copying files to archive...", "Extracting files
// from archive...").
// Thread: UI thread (or the command line's main thread). ExportAlbum and ImportAlbum block; the
// Start forms return at once: the archive is written or read by a waiting job of the process's
// pools (base/background_jobs.h) while the progress window follows through queued calls, and
// Done gets the outcome as values on the UI thread, not at all when Context has gone. Nothing
// else may change the album or the collection meanwhile (the progress window disables the
// program's windows).
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace quillo {

class TAlbum;
class TAlbums;

constexpr quint32 ArchiveMagic = 0x65D0F1A9;

// The name the user typed, with ".alb" appended when it has no extension.
QString ArchiveFileName(const QString& Name);

// Writes a complete archive of the album's folder.
void ExportAlbum(const TAlbum& Album, const QString& ArchiveName);
// ExportAlbum as a job; Error: none once the archive is complete, else the message (empty for
// a failure that says nothing).
void StartExportAlbum(const TAlbum& Album, const QString& ArchiveName, QObject* Context,
                      std::function<void(const std::optional<QString>& Error)> Done);

// Recreates the archived album under the collection's root, opens it and adds it to the
// collection. Quiet: no progress window (the silent start-up import). Returns the new album.
TAlbum* ImportAlbum(TAlbums& Albums, const QString& ArchiveName, bool Quiet = false);
// ImportAlbum with its progress window, as a job: Album is the new album once it is in the
// collection; else null, and Error the message as for StartExportAlbum.
void StartImportAlbum(TAlbums& Albums, const QString& ArchiveName, QObject* Context,
                      std::function<void(TAlbum* Album, const std::optional<QString>& Error)> Done);

// The start-up import ("/I:" on the command line): imports, and shows an error in an error box
// unless Silent. Returns the new album, or nullptr after an error.
TAlbum* StartupImport(TAlbums& Albums, const QString& ArchiveName, bool Silent);

} // namespace quillo
