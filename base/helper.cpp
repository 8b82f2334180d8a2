// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/helper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace quillo {

// Path and file routines that report failure through their return value. The size and date queries
// share one lookup, which takes a name with or without wildcards. Folder names get their separator
// from AddBackslash before anything is appended; an empty path stays empty, because a lone '/'
// would mean the root.
QString AddBackslash(const QString& Path) {
    if (Path.isEmpty() || Path.endsWith(QLatin1Char('/'))) return Path;
    return Path + QLatin1Char('/');
}

bool DeleteFolderTree(const QString& Path) {
    const QString p = AddBackslash(Path);
    // QDir would take an empty path for the current folder, so it is refused before anything is
    // listed.
    if (p.isEmpty()) return false;
    // A link is removed as a link: what it points to belongs to someone else.
    const QFileInfo self(QDir::cleanPath(p));
    // The trailing '/' had to be cleaned off first: with it the system follows the link, and the
    // folder behind it would be examined instead.
    if (self.isSymLink()) return QFile::remove(self.absoluteFilePath());
    if (!self.isDir()) return false;
    QDir dir(p);
    // Hidden and system entries must be listed too, since anything left behind makes the final
    // rmdir fail.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            if (!DeleteFolderTree(entry.absoluteFilePath())) return false;
        } else {
            QFile file(entry.absoluteFilePath());
            // Setting permissions acts on the target of a link, so links skip this step.
            if (!entry.isSymLink())
                file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
            if (!file.remove()) return false;
        }
    }
    return dir.rmdir(p);
}

namespace {
QFileInfo firstMatch(const QString& FileName) {
    const QFileInfo info(FileName);
    const QString name = info.fileName();
    // A plain name must be an existing file; a folder of that name counts as no match. With
    // wildcards the first match in name order is taken.
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        return info.isFile() ? info : QFileInfo();
    const QFileInfoList found =
        QDir(info.path())
            .entryInfoList(QStringList{name}, QDir::Files | QDir::Hidden | QDir::System,
                           QDir::Name);
    return found.isEmpty() ? QFileInfo() : found.first();
}
} // namespace

qint32 GetFileSize32(const QString& FileName) {
    const QFileInfo info = firstMatch(FileName);
    if (!info.exists()) return 0;
    // Going through quint32 keeps the low 32 bits: 3 GiB (3221225472) comes back as -1073741824.
    return static_cast<qint32>(static_cast<quint32>(info.size()));
}

TDateTime GetFileDate(const QString& FileName) {
    const QFileInfo info = firstMatch(FileName);
    if (!info.exists()) return Now();
    return DateTimeFromQt(info.lastModified());
}

bool HasInvalidChars(const QString& Text) {
    // The empty test comes first because front() and back() need at least one character.
    if (Text.isEmpty() || Text.front() == QLatin1Char(' ') || Text.back() == QLatin1Char(' '))
        return true;
    for (const QChar c : Text) {
        // A replacement character stands for bytes that were not text (a name typed in another
        // encoding): refused rather than silently changed.
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QChar::ReplacementCharacter)
            return true;
    }
    return false;
}

QString GetTempFolder() {
    return AddBackslash(QDir::tempPath());
}

QString MakeTempFileName() {
    QTemporaryFile file(GetTempFolder() + QStringLiteral("$$$XXXXXX.tmp"));
    file.setAutoRemove(false);
    // An empty string tells the caller that no file could be created.
    if (!file.open()) return QString();
    QString path = file.fileName();
    file.close();
    path.chop(4); // ".tmp"
    return path;
}

int GetWindowsKind() {
    return 6;
}

bool IsSocketsAvailable() {
    return true;
}

} // namespace quillo
