#include "base/regular_file.h"

#include <QSaveFile>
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

TRegularOpen OpenRegularFile(QFile& File, const QString& FileName, QString* Error) {
    File.close();
    const int fd =
        ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(Error, QString::fromLocal8Bit(std::strerror(errno)), TRegularOpen::Failed);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(Error, QStringLiteral("not a regular file"), TRegularOpen::NotRegular);
    }
    if (!File.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(Error, File.errorString(), TRegularOpen::Failed);
    }
    return TRegularOpen::Opened;
}

bool CopyRegularFile(const QString& Source, const QString& Target, QString* Error) {
    QFile in;
    if (OpenRegularFile(in, Source, Error) != TRegularOpen::Opened) return false;
    QSaveFile out(Target);
    if (!out.open(QIODevice::WriteOnly)) {
        if (Error) *Error = out.errorString();
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0) {
            if (Error) *Error = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (got == 0) break;
        if (out.write(buffer, got) != got) {
            if (Error) *Error = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        if (Error) *Error = out.errorString();
        return false;
    }
    return true;
}

} // namespace quillo
