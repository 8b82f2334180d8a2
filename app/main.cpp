// The desktop program: seeds the random generator, builds the main window and runs the event
// loop. See TfrmMain for the start-up and shutdown order.
#include "app/desktop_message_box.h"
#include "app/frm_main.h"
#include "app/frm_progress.h"
#include "base/command_line.h"
#include "base/globals.h"
#include "base/message_handler.h"
#include "base/outside_names.h"
#include "base/program_files.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <cstdlib>

int main(int argc, char** argv) {
    quillo::InstallMessageHandler();
    QApplication app(argc, argv);
    QApplication::setApplicationName(quillo::ProgramName);
    // Window managers and the desktop's task list match the windows to the installed entry.
    QApplication::setDesktopFileName(quillo::ApplicationId);
    // The installed icon when the theme has it, else the same picture built in.
    QApplication::setWindowIcon(
        QIcon::fromTheme(quillo::ApplicationId, QIcon(QStringLiteral(":/app/quillo.svg"))));
    // Closing the main window ends the program; closing a dialog before it is shown must not.
    QApplication::setQuitOnLastWindowClosed(false);
    std::srand(unsigned(QDateTime::currentMSecsSinceEpoch()));

    // From the bytes: a file name that is not UTF-8 still names its file (an alias).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << quillo::PathFromOutside(argv[i]);
    quillo::InstallDesktopMessageBoxes(quillo::ParseArguments(arguments).Silent);
    quillo::InstallProgressWindow();

    auto* frmMain = new quillo::TfrmMain;
    if (!frmMain->FormCreate(arguments)) {
        const int code = frmMain->ExitCode();
        delete frmMain;
        return code;
    }
    // album viewer window and quick start window: created here, hidden
    const int code = QApplication::exec();
    delete frmMain;
    return code;
}
