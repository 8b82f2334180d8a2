// SPDX-License-Identifier: GPL-3.0-or-later
// quillo-bench: timing helpers over the core classes for the scripts of bench/, kept out of the
// shipped quillo-cli. Each *_command.cpp file here declares and registers its commands.
#include "cli/command.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    quillo::cli::guardStandardStreams();
    QCoreApplication app(argc, argv);
    quillo::cli::quietDebugLogging();
    return quillo::cli::runProgram(QStringLiteral("quillo-bench"),
                                   QCoreApplication::arguments().mid(1));
}
