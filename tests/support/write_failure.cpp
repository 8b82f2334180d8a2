// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/write_failure.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quillo::test {

// Makes writes fail on demand in three ways: a size limit on the files of this process, a tmpfs
// that can be filled up, and shell words that start a child under a limit. The two classes make
// their change in the constructor and take it back in the destructor, so the object's scope sets
// how long the failure lasts.
FileSizeLimit::FileSizeLimit(qint64 Bytes) {
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    FOldSoft = limit.rlim_cur;
    // The hard limit stays as it was, so the destructor may raise the soft limit again even
    // without root.
    limit.rlim_cur = rlim_t(Bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(FOldSoft);
    setrlimit(RLIMIT_FSIZE, &limit);
    // The handler comes back after the limit is lifted; in the other order a write in between
    // could end the process.
    std::signal(SIGXFSZ, FOldHandler);
}

SmallFileSystem::SmallFileSystem(qint64 Bytes, qint64 Files) : FPath(makeTempDir("tmpfs")) {
    if (geteuid() != 0) {
        FWhyNot = QStringLiteral("mounting a small file system needs root");
        return;
    }
    QByteArray options = "size=" + QByteArray::number(Bytes);
    if (Files > 0) options += ",nr_inodes=" + QByteArray::number(Files);
    if (::mount("tmpfs", QFile::encodeName(FPath).constData(), "tmpfs", 0, options.constData()) !=
        0) {
        FWhyNot = QStringLiteral("cannot mount a tmpfs: %1").arg(std::strerror(errno));
        return;
    }
    FMounted = true;
}

SmallFileSystem::~SmallFileSystem() {
    // MNT_DETACH takes the mount out of the folder tree at once, even while a file on it is still
    // open.
    if (FMounted) ::umount2(QFile::encodeName(FPath).constData(), MNT_DETACH);
}

void SmallFileSystem::Fill() const {
    QFile fill(FPath + QStringLiteral("/fill"));
    if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'f');
    // The last block may be written in part, which still counts as progress; the loop ends at the
    // write that stores nothing.
    while (fill.write(block) > 0) {
    }
}

void SmallFileSystem::Unfill() const {
    QFile::remove(FPath + QStringLiteral("/fill"));
}

// Program becomes $0 of the script and Arguments become "$@", so no word needs quoting. Bytes are
// rounded up to whole blocks: 1025 gives (1025 + 1023) / 1024 = 2, a limit of 2048 bytes.
QStringList UnderFileSizeLimit(qint64 Bytes, const QString& Program, const QStringList& Arguments) {
    // ulimit -f counts blocks of 1024 bytes.
    QStringList words{
        QStringLiteral("-c"),
        QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg((Bytes + 1023) / 1024),
        Program};
    return words + Arguments;
}

} // namespace quillo::test
