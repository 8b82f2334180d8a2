// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The body of an album archive: one zlib stream holding the source folder's path, the number of
// files and one entry per file (relative name with "\" between folders, size, bytes). Files are
// streamed in 64 KiB pieces; none is held whole in memory.
// Unpacking checks every entry name before use: nothing is ever written outside the target
// folder, and no symbolic link in it is followed.
// Failure: raises quillo::Exception ("Unknow file format." for a name that would leave the
// folder, "Error" for damaged compressed data, "Stream read error" for an archive cut short).
// Thread: any; one archiver per thread. PackFolder compresses on worker threads of its own
// (one per core) while the calling thread reads the files and writes the device.
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

namespace quillo {

class TArchiver {
public:
    // FileName: the full path of the file about to be written or extracted; Total: the file
    // count of the archive; Index: files handled before this one. Returning true asks to stop.
    using TArchiveProgress =
        std::function<bool(TArchiver* Sender, const QString& FileName, qint32 Total, qint32 Index)>;

    static constexpr int BufferSize = 65536;

    // Works on Device from its current position; the device stays the caller's.
    explicit TArchiver(QIODevice& Device) : FDevice(Device) {}

    QIODevice& Device() const { return FDevice; }

    // Writes the body for the folder tree. False when the folder does not exist (nothing is
    // written) or when Progress asked to stop (the file at hand is then the last entry).
    bool PackFolder(const QString& Folder, const TArchiveProgress& Progress);

    // Creates each stored file under Folder. False when Progress asked to stop.
    bool UnpackTo(const QString& Folder, const TArchiveProgress& Progress);

    // The path components of an entry name; raises "Unknow file format." for a name that is
    // empty or absolute, carries a drive, or has an empty, "." or ".." component.
    static QStringList SplitEntryName(const QString& Name);

    // Number of files in the tree (folders beginning with "." left out) with a "." in the name.
    static qint32 CountFiles(const QString& Folder);

private:
    QIODevice& FDevice;
};

} // namespace quillo
