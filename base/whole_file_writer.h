// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a file whole or not at all. The bytes go to a temporary file in the target's folder
// (QSaveFile), which replaces the target only after every write and the sync to disk have
// succeeded. Any failure (a full disk, a quota, an I/O error, a file size limit) removes the
// temporary file, leaves the old file as it was and is raised as quillo::Exception
// "Cannot create file \"NAME\". REASON" with the system's reason ("No space left on device").
//
// QSaveFile alone does not hold this promise: opened buffered it renames a file whose last
// write failed (the bytes were still in its buffer), and it takes a short write as success.
// Here the file is unbuffered and every write is repeated until it is complete or fails.
// Ownership: a writer that is destroyed before Commit() cancels the write.
// Thread: any, one thread per object.
#include "base/exception.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace quillo {

class WholeFileWriter {
public:
    // Opens the temporary file; raises when it cannot be made.
    explicit WholeFileWriter(const QString& FileName);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    const QString& FileName() const { return FFileName; }
    // Of the new file; an existing file's permissions are kept otherwise.
    void SetPermissions(QFileDevice::Permissions Permissions);
    // Writes all of Bytes; raises (and cancels the write) when that fails.
    void Write(QByteArrayView Bytes);
    // Syncs the data to disk and renames the temporary file over the target; raises when
    // either fails (the old file then stays).
    void Commit();
    // Drops what was written; the target stays as it was.
    void Cancel();
    // The file as a device, for code that writes to a QIODevice itself (QPdfWriter): each write
    // goes whole or fails, and the first failure is raised by Commit().
    QIODevice& Device() { return FDevice; }

    // Writes Bytes as the whole content of FileName, or raises.
    static void WriteFile(const QString& FileName, QByteArrayView Bytes);
    // The same for callers that report failures themselves: false with the message in *Error.
    static bool TryWriteFile(const QString& FileName, QByteArrayView Bytes, QString* Error);

private:
    class TDevice : public QIODevice {
    public:
        explicit TDevice(WholeFileWriter& Owner) : FOwner(Owner) {}
        QString Failure; // the system's reason of the first failed write

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* Data, qint64 Size) override;

    private:
        WholeFileWriter& FOwner;
    };

    [[noreturn]] void Fail(const QString& Reason);

    QString FFileName;
    QSaveFile FFile;
    bool FOpen = false;
    TDevice FDevice{*this};
};

// Writes all of Bytes to File, repeating short writes; false with the system's reason in
// *Reason when a write fails. A buffered File must still be flushed (and checked) afterwards.
bool WriteFully(QIODevice& File, QByteArrayView Bytes, QString* Reason);

// "Cannot create file \"NAME\". REASON": the message of a file that could not be written.
QString CannotCreateFileMessage(const QString& FileName, const QString& Reason);

// What WholeFileWriter raises: the message above, with the system's reason kept apart for
// callers that say it in words of their own.
class FileWriteError : public Exception {
public:
    FileWriteError(const QString& FileName, const QString& Reason)
        : Exception(CannotCreateFileMessage(FileName, Reason)), FReason(Reason) {}
    const QString& Reason() const noexcept { return FReason; }

private:
    QString FReason;
};

} // namespace quillo
