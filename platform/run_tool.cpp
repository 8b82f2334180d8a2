// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_tool.h"

#include "platform/platform_log.h"

#include <QProcess>
#include <QStandardPaths>

namespace quillo {

// Resolves the tool on PATH, runs it and blocks the calling thread until it ends or is killed. A
// missing tool, a timeout and a nonzero status all come back as the same false.
bool RunTool(const QString& Program, const QStringList& Arguments, QByteArray* Output,
             int TimeoutMs) {
    const QString path = QStandardPaths::findExecutable(Program);
    if (path.isEmpty()) return false;
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!Output) process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, Arguments);
    if (!process.waitForFinished(TimeoutMs)) {
        qCWarning(lcPlatform) << Program << "did not finish within" << TimeoutMs << "ms; stopped";
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    // Filled even when the status then makes the result false; untouched when the tool was missing
    // or killed.
    if (Output) *Output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace quillo
