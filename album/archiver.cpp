// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/archiver.h"

#include "album/deflate_writer.h"
#include "album/inflate_reader.h"
#include "album/text_codec.h"
#include "base/exception.h"
#include "base/helper.h"
#include "base/whole_file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <limits>
#include <vector>

namespace quillo {

namespace {
// Packs a folder tree into one compressed stream and unpacks such a stream into a folder. The
// stream holds the source folder's name, a file count and then, per file, name length, name, size
// and contents, with no end mark. PackFolder writes the header and lets packTree walk the folders
// and writeEntry add the files, sharing a PackState; UnpackTo reads the same fields in the same
// order and checks each name before it touches the disk. In both directions a progress callback
// that returns true asks to stop.
const char* const BadFormat = QT_TRANSLATE_NOOP("Archiver", "Unknow file format.");
// Longest names the reader accepts; real ones are far shorter.
constexpr qint32 MaxNameBytes = 65536;

[[noreturn]] void badFormat() {
    throw Exception(QCoreApplication::translate("Archiver", BadFormat));
}

QFileInfoList folderEntries(const QString& folder) {
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// isDir() follows links, so linked folders are ruled out separately; following them could leave
// the tree or loop for ever. CountFiles and packTree share this test and so visit the same
// folders.
bool walkedInto(const QFileInfo& entry) {
    return entry.isDir() && !entry.isSymLink() && !entry.fileName().startsWith(QLatin1Char('.'));
}

struct PackState {
    TArchiver* archiver;
    TDeflateWriter& out;
    const TArchiver::TArchiveProgress& progress;
    qint32 total;
    qint32 written = 0;
    bool stop = false;
    std::vector<char> buffer = std::vector<char>(TArchiver::BufferSize);
};

void writeEntry(PackState& s, const QFileInfo& entry, const QString& relative) {
    QFile file(entry.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Exception(QCoreApplication::translate("Archiver", "Cannot open file \"%1\". %2")
                            .arg(entry.absoluteFilePath(), file.errorString()));
    const qint64 size = file.size();
    if (size > std::numeric_limits<qint32>::max())
        throw Exception(QCoreApplication::translate(
                            "Archiver", "The file \"%1\" is too large for an album archive.")
                            .arg(entry.absoluteFilePath()));
    const QByteArray name = relative.toUtf8();
    s.out.WriteInt32(static_cast<qint32>(name.size()));
    s.out.Write(name.constData(), name.size());
    s.out.WriteInt32(static_cast<qint32>(size));
    // The size is already in the stream, so exactly that many bytes must follow or the reader
    // would take contents for the next entry's header. Bytes appended to the file meanwhile are
    // left out, and a file that shrank raises an error.
    qint64 left = size;
    while (left > 0) {
        const qint64 got =
            file.read(s.buffer.data(), std::min<qint64>(left, TArchiver::BufferSize));
        if (got <= 0) // the file shrank while it was read
            throw Exception(QCoreApplication::translate("Archiver", "Stream read error"));
        s.out.Write(s.buffer.data(), got);
        left -= got;
    }
}

// Prefix is the path below the packed folder, with backslashes whatever the platform: a.jpg in
// subfolder Day1 is stored as "Day1\a.jpg", with a name length of 10.
void packTree(PackState& s, const QString& folder, const QString& prefix) {
    for (const QFileInfo& entry : folderEntries(folder)) {
        if (s.stop) return;
        // Folders that are not walked into, such as links and dot folders, also end here, so they
        // never reach the file branch.
        if (entry.isDir()) {
            if (walkedInto(entry))
                packTree(s, AddBackslash(entry.absoluteFilePath()),
                         prefix + entry.fileName() + QLatin1Char('\\'));
            continue;
        }
        if (!entry.isFile()) continue; // sockets, pipes, dangling links
        // The callback gets the number of files finished so far, 0 for the first. When it asks to
        // stop, this file is still written whole; the check at the loop's start then ends the walk
        // at every level.
        if (s.progress && s.progress(s.archiver, entry.absoluteFilePath(), s.total, s.written))
            s.stop = true;
        writeEntry(s, entry, prefix + entry.fileName());
        ++s.written;
    }
}

// Creates the folders of an entry below Folder, refusing to pass through a symbolic link.
QString preparePath(const QString& folder, const QStringList& parts) {
    // Folder must end with a slash, as the parts are appended directly. For Day1 and a.jpg, Day1
    // is created if missing, while the last part is only checked for being a link and left to the
    // caller to create.
    QString path = folder;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += parts[i];
        const QFileInfo info(path);
        if (info.isSymLink()) badFormat();
        if (i + 1 < parts.size()) {
            if (!info.isDir() && !QDir().mkdir(path))
                throw Exception(
                    QCoreApplication::translate("Archiver", "Cannot create directory \"%1\"")
                        .arg(path));
            path += QLatin1Char('/');
        }
    }
    return path;
}
} // namespace

// Both separators split, so a name means the same on every platform. A leading or doubled
// separator yields an empty part and is refused, as are "..", which would climb out of the target
// folder, and a colon, as in "C:".
QStringList TArchiver::SplitEntryName(const QString& Name) {
    const QStringList parts =
        QString(Name).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char(':')) || part.contains(QChar(0)))
            badFormat();
    }
    return parts;
}

qint32 TArchiver::CountFiles(const QString& Folder) {
    qint32 count = 0;
    for (const QFileInfo& entry : folderEntries(Folder)) {
        if (entry.isDir()) {
            if (walkedInto(entry)) count += CountFiles(entry.absoluteFilePath());
        } else if (entry.isFile() && entry.fileName().contains(QLatin1Char('.'))) {
            ++count;
        }
    }
    return count;
}

// Returns false without touching the device when the folder does not exist, and also when the
// callback stopped the packing; in that case the stream is still finished and holds the entries
// written so far.
bool TArchiver::PackFolder(const QString& Folder, const TArchiveProgress& Progress) {
    const QString folder = AddBackslash(Folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    // Compressing on every core while the next file is read, as a tar | pigz pipe does.
    TDeflateWriter out(FDevice, Z_DEFAULT_COMPRESSION, TDeflateMode::Parallel);
    PackState state{this, out, Progress, CountFiles(folder)};
    const QByteArray source = folder.toUtf8();
    out.WriteInt32(static_cast<qint32>(source.size()));
    out.Write(source.constData(), source.size());
    out.WriteInt32(state.total);
    packTree(state, folder, QString());
    out.Finish();
    return !state.stop;
}

bool TArchiver::UnpackTo(const QString& Folder, const TArchiveProgress& Progress) {
    const QString folder = AddBackslash(Folder);
    if (!QDir().mkpath(folder))
        throw Exception(
            QCoreApplication::translate("Archiver", "Cannot create directory \"%1\"").arg(folder));
    TInflateReader in(FDevice);
    const qint32 sourceLength = in.ReadInt32();
    // Checked before the buffer is allocated, so a damaged length cannot ask for a negative or
    // huge size.
    if (sourceLength < 0 || sourceLength > MaxNameBytes) badFormat();
    QByteArray bytes(sourceLength, Qt::Uninitialized);
    in.ReadExact(bytes.data(), sourceLength); // the exporting machine's folder: not used
    // Serves the progress callback only; the loop below runs until the data ends, not until this
    // count is reached.
    const qint32 total = in.ReadInt32();

    std::vector<char> buffer(BufferSize);
    for (qint32 index = 0;; ++index) {
        char lengthBytes[4];
        // With no end mark in the stream, running out of data where the next name length would
        // start is the normal end.
        if (in.Read(lengthBytes, 4) < 4) return true;
        const qint32 nameLength = qFromLittleEndian<qint32>(lengthBytes);
        if (nameLength <= 0 || nameLength > MaxNameBytes) badFormat();
        bytes.resize(nameLength);
        in.ReadExact(bytes.data(), nameLength);
        const QStringList parts = SplitEntryName(DecodeUtf8OrWindows1252(bytes));
        const qint32 size = in.ReadInt32();
        if (size < 0) badFormat();
        const QString target = preparePath(folder, parts);
        // The entry's subfolders exist by now, but its file has not been opened. Stopping here
        // leaves the files unpacked earlier in place.
        if (Progress && Progress(this, target, total, index)) return false;
        QFile file(target);
        // A file already there under this name is replaced. An entry of size 0 skips the loop
        // below and leaves an empty file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw Exception(QCoreApplication::translate("Archiver", "Cannot create file \"%1\". %2")
                                .arg(target, file.errorString()));
        qint64 left = size;
        while (left > 0) {
            const qint64 chunk = std::min<qint64>(left, BufferSize);
            in.ReadExact(buffer.data(), chunk);
            QString reason;
            if (!WriteFully(file, QByteArrayView(buffer.data(), chunk), &reason))
                throw Exception(
                    QCoreApplication::translate("Archiver", "Cannot write file \"%1\". %2")
                        .arg(target, reason));
            left -= chunk;
        }
    }
}

} // namespace quillo
