// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/trash.h"

#include "base/exception.h"
#include "base/helper.h"
#include "platform/platform_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quillo {

namespace {

// The device of Path, or of the nearest folder above it that exists; -1 when none does.
dev_t deviceOf(QString path) {
    struct stat st {};
    while (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path) return dev_t(-1);
        path = parent;
    }
    return st.st_dev;
}

bool isWritableFolder(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

// What QFile::moveToTrash uses at the top of a file system other than the home folder's: an
// administrator's sticky ".Trash" (its "<uid>" made when missing) or the user's ".Trash-<uid>"
// (made when missing).
bool hasTopTrash(const QString& top) {
    const QString uid = QString::number(::getuid());
    const QFileInfo shared(top + QStringLiteral("/.Trash"));
    struct stat st {};
    if (shared.isDir() && !shared.isSymLink() &&
        ::stat(QFile::encodeName(shared.filePath()).constData(), &st) == 0 &&
        (st.st_mode & S_ISVTX) &&
        (QFileInfo(shared.filePath() + QLatin1Char('/') + uid).isDir() ||
         isWritableFolder(shared.filePath())))
        return true;
    const QFileInfo own(top + QStringLiteral("/.Trash-") + uid);
    return own.isDir() || (!own.exists() && isWritableFolder(top));
}

} // namespace

bool HasTrash(const QString& Path) {
    const QFileInfo file(QDir::cleanPath(Path));
    if (!file.exists() && !file.isSymLink()) return false;
    const QStorageInfo storage(file.absolutePath());
    if (storage.isValid() && storage != QStorageInfo(QDir::home()) &&
        hasTopTrash(storage.rootPath()))
        return true;
    // The home Trash, which the data folder must hold (or be able to hold) on the same device.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QFileInfo(data).isDir()) return false;
    const QString trash = data + QStringLiteral("/Trash");
    if (!QFileInfo(trash).isDir() && !isWritableFolder(data)) return false;
    return deviceOf(trash) == deviceOf(file.absoluteFilePath());
}

QString TryRemoveToTrash(const QString& FileOrFolder) {
    // A folder's name with its trailing separator would give its entry in the Trash no name.
    const QString Path = QDir::cleanPath(FileOrFolder);
    const QFileInfo info(Path);
    if (!info.exists() && !info.isSymLink()) return {};
    if (HasTrash(Path)) {
        QFile file(Path);
        return file.moveToTrash() ? QString() : file.errorString();
    }
    qCInfo(lcPlatform) << "no Trash on the file system of" << Path << "- deleted for good";
    if (info.isDir() && !info.isSymLink()) {
        errno = 0;
        return DeleteFolderTree(Path) ? QString()
                                      : QString::fromLocal8Bit(std::strerror(errno ? errno : EIO));
    }
    QFile file(Path);
    return file.remove() ? QString() : file.errorString();
}

void RemoveToTrash(const QString& FileOrFolder) {
    const QString reason = TryRemoveToTrash(FileOrFolder);
    if (!reason.isEmpty())
        throw Exception(QCoreApplication::translate("Trash", "Cannot delete \"%1\". %2")
                            .arg(QDir::toNativeSeparators(QDir::cleanPath(FileOrFolder)), reason));
}

} // namespace quillo
