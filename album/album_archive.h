// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export and import of whole albums as ".alb" archives: the magic A9 F1 D0 65, the album name
// (32-bit length + UTF-8 bytes) and the body written by TArchiver.
// Failure: raises quillo::Exception with the user-facing message. A failed export leaves an
// older archive of that name untouched; a failed import leaves nothing behind in the albums
// root and adds nothing to the collection.
// Progress goes through the progress routines ("Copying files to archive...", "Extracting files
// from archive..."), which keep the progress window painted between files.
// Thread: UI thread only.
#include <QString>

namespace quillo {

class TAlbum;
class TAlbums;

constexpr quint32 ArchiveMagic = 0x65D0F1A9;

// The name the user typed, with ".alb" appended when it has no extension.
QString ArchiveFileName(const QString& Name);

// Writes a complete archive of the album's folder.
void ExportAlbum(const TAlbum& Album, const QString& ArchiveName);

// Recreates the archived album under the collection's root, opens it and adds it to the
// collection. Quiet: no progress window (the silent start-up import). Returns the new album.
TAlbum* ImportAlbum(TAlbums& Albums, const QString& ArchiveName, bool Quiet = false);

// The start-up import ("/I:" on the command line): imports, and shows an error in an error box
// unless Silent. Returns the new album, or nullptr after an error.
TAlbum* StartupImport(TAlbums& Albums, const QString& ArchiveName, bool Silent);

} // namespace quillo
