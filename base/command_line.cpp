// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/command_line.h"

#include <QFileInfo>

namespace quillo {

// Sorts the arguments in a single pass in which the first matching test decides.
TCommandLine ParseArguments(const QStringList& Arguments) {
    TCommandLine result;
    for (const QString& arg : Arguments) {
        if (arg == QLatin1String("/U")) {
            // What was read before stays: "/S /U" sets both Silent and CloseRunning.
            result.CloseRunning = true;
            break;
        }
        // "/I:" keeps its path as typed and unchecked, while a bare file name must exist and is
        // made absolute.
        if (arg == QLatin1String("/S"))
            result.Silent = true;
        else if (arg.startsWith(QLatin1String("/I:"), Qt::CaseInsensitive))
            result.ImportFileName = arg.mid(3);
        else if (QFileInfo(arg).isFile() &&
                 arg.endsWith(QLatin1String(".alb"), Qt::CaseInsensitive))
            result.ImportFileName = QFileInfo(arg).absoluteFilePath();
        else if (QFileInfo(arg).isFile())
            result.Pictures << QFileInfo(arg).absoluteFilePath();
    }
    return result;
}

} // namespace quillo
