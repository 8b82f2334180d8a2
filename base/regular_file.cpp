// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/regular_file.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillo {

namespace {
TRegularOpen failed(QString* Error, const QString& Reason, TRegularOpen Result) {
    if (Error) *Error = Reason;
    return Result;
}
} // namespace

// Descriptor ownership passes to File only when File.open() succeeds; until then each failing path
// closes it here.
TRegularOpen OpenRegularFile(QFile& File, const QString& FileName, QString* Error) {
    File.close();
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the type check follows
    // on the descriptor.
    const int fd =
        ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(Error, QString::fromLocal8Bit(std::strerror(errno)), TRegularOpen::Failed);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(Error, QCoreApplication::translate("RegularFile", "not a regular file"),
                      TRegularOpen::NotRegular);
    }
    // AutoCloseHandle makes File close the descriptor, which QFile otherwise leaves to the caller.
    if (!File.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(Error, File.errorString(), TRegularOpen::Failed);
    }
    return TRegularOpen::Opened;
}

bool CopyRegularFile(const QString& Source, const QString& Target, QString* Error) {
    return CopyRegularFile(QFile::encodeName(Source), QFile::encodeName(Target), Error);
}

bool CopyRegularFile(const QByteArray& Source, const QByteArray& Target, QString* Error) {
    const auto why = [Error](const QString& Reason) {
        if (Error) *Error = Reason;
        return false;
    };
    // Reads errno when called, so no other system call may come between the failure and this.
    const auto system = [&] { return why(QString::fromLocal8Bit(std::strerror(errno))); };
    const int in = ::open(Source.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return system();
    const auto closeIn = qScopeGuard([in] { ::close(in); });
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode))
        return why(QCoreApplication::translate("RegularFile", "not a regular file"));
    // The temporary file lies in the target's own folder because rename() cannot cross file
    // systems. mkostemp() replaces the X's in this buffer, which then holds the real name for
    // rename() and unlink().
    QByteArray temporary = Target + ".XXXXXX";
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0) return system();
    // mkostemp() creates the file for its owner only; fchmod() sets the mode regardless of the
    // umask. If it fails, the copy loop is skipped and the cleanup below runs.
    bool written = ::fchmod(out, 0644) == 0;
    char buffer[64 * 1024];
    while (written) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Zero bytes is the end of the file and a success; a negative count is a read error.
            written = got == 0;
            break;
        }
        // write() may take less than asked: of 65536 bytes it may accept 40000, and the next pass
        // writes the remaining 25536 from that offset.
        for (ssize_t done = 0; written && done < got;) {
            const ssize_t put = ::write(out, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            written = put > 0;
            if (written) done += put;
        }
    }
    // Saved before close() can change errno, so a failed read or write keeps its own reason.
    const int error = errno;
    if (::close(out) != 0 && written) written = false;
    if (written && ::rename(temporary.constData(), Target.constData()) == 0) return true;
    const int failure = written ? errno : error;
    ::unlink(temporary.constData());
    // unlink() may have changed errno, which system() turns into the message.
    errno = failure;
    return system();
}

} // namespace quillo
