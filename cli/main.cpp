// SPDX-License-Identifier: GPL-3.0-or-later
// quillo-cli: a thin command line over the core classes, for scripting and tests. Each
// cli/cmd_*.cpp file declares and registers its commands (cli/command.h).
#include "base/message_handler.h"
#include "base/outside_names.h"
#include "base/translations.h"
#include "cli/command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    quillo::InstallMessageHandler();
    quillo::cli::guardStandardStreams();
    // Printing draws text (the contact sheet's captions), which takes a GUI application; the
    // offscreen platform serves it without a display. Every other command stays headless.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "print") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    quillo::cli::quietDebugLogging();
    quillo::InstallTranslations(QCoreApplication::applicationDirPath(), QLocale::system());
    // From the bytes: a file name that is not UTF-8 still names its file (an alias).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << quillo::PathFromOutside(argv[i]);
    return quillo::cli::runProgram(QStringLiteral("quillo-cli"), arguments);
}
