// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/outside_names.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace quillo {

namespace {

// Turns file names that are not valid UTF-8 into paths Qt can open, by way of symbolic links, and
// turns such links back into the real bytes. PathFromOutside and FolderEntries pass valid names
// straight through and call makeAlias for the others. RawPathOf knows an alias by the aliasRoot
// prefix and reads its link, and IsRegularEntry builds on that. The lock guards the counter and
// the root, which are shared by all threads.
QMutex aliasLock;
int aliasCount = 0;
QString aliasRoot; // set once the folder exists

// An alias for the absolute path RawPath, named like its last part; empty when none can be made.
QString makeAlias(const QByteArray& RawPath) {
    QMutexLocker lock(&aliasLock);
    // Made at the first need and removed by its destructor at exit. A failure is remembered as
    // null, so later calls return an empty alias without trying again.
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                   QStringLiteral("/quillo-names-XXXXXX"));
        return dir->isValid() ? std::move(dir) : nullptr;
    }();
    if (!folder) return QString();
    // The closing slash keeps a sibling folder whose name merely begins alike from passing as the
    // alias folder.
    aliasRoot = folder->path() + QLatin1Char('/');
    const QByteArray name = RawPath.mid(RawPath.lastIndexOf('/') + 1);
    // A folder of its own per alias: two names that decode alike stay apart.
    const QString place = folder->path() + QLatin1Char('/') + QString::number(++aliasCount);
    const QString alias = place + QLatin1Char('/') + QString::fromUtf8(name);
    if (!QDir().mkdir(place) ||
        ::symlink(RawPath.constData(), QFile::encodeName(alias).constData()) != 0)
        return QString();
    return alias;
}

// A relative link target is resolved from the link's own folder, not from the current one, so the
// target must be made absolute first.
QByteArray absolute(const QByteArray& RawPath) {
    if (RawPath.startsWith('/')) return RawPath;
    return QFile::encodeName(QDir::currentPath()) + '/' + RawPath;
}

} // namespace

bool IsUtf8(const QByteArray& Bytes) {
    // Bad bytes decode to replacement characters, which encode to other bytes, so the round trip
    // no longer matches.
    return QString::fromUtf8(Bytes).toUtf8() == Bytes;
}

QString PathFromOutside(const QByteArray& RawPath) {
    if (IsUtf8(RawPath)) return QString::fromUtf8(RawPath);
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still counts as existing and
    // gets an alias.
    if (::lstat(RawPath.constData(), &st) == 0) {
        const QString alias = makeAlias(absolute(RawPath));
        if (!alias.isEmpty()) return alias;
    }
    return QString::fromUtf8(RawPath);
}

QFileInfoList FolderEntries(const QString& Folder) {
    QFileInfoList entries;
    const QByteArray folder = QFile::encodeName(QDir(Folder).absolutePath());
    DIR* dir = ::opendir(folder.constData());
    // A folder that cannot be opened gives the same empty list as an empty one.
    if (!dir) return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        const QByteArray raw = folder + '/' + name;
        if (IsUtf8(name)) {
            entries << QFileInfo(QString::fromUtf8(raw));
            continue;
        }
        const QString alias = makeAlias(raw);
        // An entry for which no alias could be made is left out of the list.
        if (!alias.isEmpty()) entries << QFileInfo(alias);
    }
    ::closedir(dir);
    return entries;
}

QByteArray RawPathOf(const QFileInfo& Entry) {
    const QByteArray path = QFile::encodeName(Entry.absoluteFilePath());
    bool alias = false;
    {
        QMutexLocker lock(&aliasLock);
        alias = !aliasRoot.isEmpty() && Entry.absoluteFilePath().startsWith(aliasRoot);
    }
    if (!alias) return path;
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
    // readlink adds no terminating zero, so its return value sets the length; on failure the path
    // itself is used.
    return n > 0 ? target.left(n) : path;
}

bool IsRegularEntry(const QFileInfo& Entry) {
    struct stat st {};
    // Going through RawPathOf matters for an alias: lstat on the alias itself would report a link,
    // not the file behind it.
    return ::lstat(RawPathOf(Entry).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace quillo
