// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/checkpoint.h"

#include <QFile>

namespace quillo {

// Looks up the log path once per process, but opens and closes the file on each call, so every
// line is written out before start-up continues.
void Checkpoint(const char* Name) {
    static const QString log = qEnvironmentVariable("QUILLO_CHECKPOINT_LOG");
    if (log.isEmpty()) return;
    QFile file(log);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(QByteArray(Name) + '\n');
}

} // namespace quillo
