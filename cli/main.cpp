// quillo-cli: a thin command line over the core classes, for scripting and tests. Each
// cli/cmd_*.cpp file declares and registers its commands (cli/command.h).
#include "cli/command.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    quillo::cli::guardStandardStreams();
    QCoreApplication app(argc, argv);
    quillo::cli::quietDebugLogging();
    return quillo::cli::runProgram(QStringLiteral("quillo-cli"),
                                   QCoreApplication::arguments().mid(1));
}
