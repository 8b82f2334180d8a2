// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/whole_file_writer.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quillo {

// Sends bytes to a QSaveFile by two routes, Write() and the QIODevice from Device(), which both
// end in WriteFully(). Write() raises a failure at once through Fail(), while the device can only
// return -1 and keeps the reason until Commit() raises it. FOpen is true from a successful open
// until Commit() or Cancel() and gates both routes.
QString CannotCreateFileMessage(const QString& FileName, const QString& Reason) {
    return QCoreApplication::translate("WholeFileWriter", "Cannot create file \"%1\". %2")
        .arg(FileName, Reason);
}

WholeFileWriter::WholeFileWriter(const QString& FileName) : FFileName(FileName), FFile(FileName) {
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileWriteError(FFileName, FFile.errorString());
    FOpen = true;
    FDevice.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 WholeFileWriter::TDevice::writeData(const char* Data, qint64 Size) {
    // After one failure later writes are refused, so Failure keeps the first reason.
    if (!Failure.isEmpty() || !FOwner.FOpen) return -1;
    if (WriteFully(FOwner.FFile, QByteArrayView(Data, Size), &Failure)) return Size;
    if (Failure.isEmpty()) Failure = FOwner.FFile.errorString();
    return -1;
}

WholeFileWriter::~WholeFileWriter() {
    Cancel();
}

void WholeFileWriter::SetPermissions(QFileDevice::Permissions Permissions) {
    // After Commit() or Cancel() this does nothing, where Write() would raise.
    if (FOpen && !FFile.setPermissions(Permissions)) Fail(FFile.errorString());
}

void WholeFileWriter::Fail(const QString& Reason) {
    // Cancel() clears FOpen before the throw, so the destructor that runs later finds nothing left
    // to cancel.
    Cancel();
    throw FileWriteError(FFileName, Reason);
}

void WholeFileWriter::Write(QByteArrayView Bytes) {
    if (!FOpen)
        throw FileWriteError(FFileName, QCoreApplication::translate("WholeFileWriter", "Not open"));
    QString reason;
    if (!WriteFully(FFile, Bytes, &reason)) Fail(reason);
}

bool WriteFully(QIODevice& File, QByteArrayView Bytes, QString* Reason) {
    const char* data = Bytes.data();
    // Empty Bytes skip the loop and count as success without touching File.
    qint64 left = Bytes.size();
    // A short write (the disk filled during it) is followed by one that fails with the reason.
    while (left > 0) {
        const qint64 written = File.write(data, left);
        // Zero counts as a failure too: left would not shrink and the loop might never end.
        if (written <= 0) {
            if (Reason) *Reason = File.errorString();
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

void WholeFileWriter::Commit() {
    if (!FOpen)
        throw FileWriteError(FFileName, QCoreApplication::translate("WholeFileWriter", "Not open"));
    if (!FDevice.Failure.isEmpty()) Fail(FDevice.Failure);
    // QSaveFile syncs too but ignores the result: a delayed write error (EIO, a quota on a
    // network file system) must cancel the rename.
    if (::fdatasync(FFile.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        Fail(QString::fromLocal8Bit(std::strerror(errno)));
    // Cleared before commit(), so that the destructor's Cancel() does not call commit() a second
    // time when this one fails.
    FOpen = false;
    if (!FFile.commit()) throw FileWriteError(FFileName, FFile.errorString());
}

void WholeFileWriter::Cancel() {
    if (!FOpen) return;
    FOpen = false;
    FFile.cancelWriting();
    FFile.commit(); // after cancelWriting this only removes the temporary file
}

void WholeFileWriter::WriteFile(const QString& FileName, QByteArrayView Bytes) {
    WholeFileWriter writer(FileName);
    writer.Write(Bytes);
    writer.Commit();
}

bool WholeFileWriter::TryWriteFile(const QString& FileName, QByteArrayView Bytes, QString* Error) {
    try {
        WriteFile(FileName, Bytes);
        return true;
    } catch (const Exception& e) {
        // Only quillo::Exception is turned into false; other exceptions pass through. Error may be
        // null and is left alone on success.
        if (Error) *Error = e.message();
        return false;
    }
}

} // namespace quillo
