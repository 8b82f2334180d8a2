// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading files that come from outside (pictures, templates) only when they are regular files.
// Opening a FIFO for reading waits for a writer forever, and reading a device gives nothing or
// never ends; the file is opened without waiting and its type checked on the open descriptor,
// so nothing can be swapped in between.
//
// Thread: any.
#include <QFile>
#include <QString>

namespace quillo {

enum class TRegularOpen { Opened, Failed, NotRegular };

// Opens FileName read-only into File (closed first) when it is a regular file. Error receives
// the system's reason ("Permission denied") or "not a regular file".
TRegularOpen OpenRegularFile(QFile& File, const QString& FileName, QString* Error = nullptr);

// Copies a regular file to Target through a temporary file renamed over it, so a failure never
// leaves a half-written target. False, with the reason in Error, otherwise.
bool CopyRegularFile(const QString& Source, const QString& Target, QString* Error = nullptr);
// The same between names given as the file system's own bytes (names that are not UTF-8).
bool CopyRegularFile(const QByteArray& Source, const QByteArray& Target, QString* Error = nullptr);

} // namespace quillo
