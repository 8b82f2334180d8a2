// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "base/translations.h"
#include "controls/palette_colours.h"
#include "platform/desktop_colour_scheme.h"
#include "version.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QLocale>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* HelpText =
    "Usage: quillo [/S] [/I:ARCHIVE] [FILE]...\n"
    "  or:  quillo /U\n"
    "The Quillo photo album manager: browse folders as thumbnails, gather pictures into\n"
    "albums, describe and edit them, and pass albums on as web sites, archives, e-mail,\n"
    "discs or prints. Only one instance runs; a second start brings it to the front.\n"
    "\n"
    "Options:\n"
    "  /S            silent start: no window; the program ends after the command line's work\n"
    "  /I:ARCHIVE    import the album archive ARCHIVE (.alb) at start-up\n"
    "  /U            close the running instance and end\n"
    "  FILE.alb      an album archive: imported, like /I:FILE.alb\n"
    "  FILE          a picture: opened in the viewer\n"
    "  --help        print this help and end\n"
    "  --version     print the version and end\n"
    "\n"
    "quillo-cli does the same work from scripts (see quillo-cli --help).\n";

// "--help" and "--version" as the first argument answer on standard output and end before any
// window, display connection or instance handover exists. Returns the exit status, or -1 when
// the start-up goes on. A failed write is a failure: status 1 with the system's reason.
int answerInformationSwitch(int argc, char** argv) {
    if (argc < 2) return -1;
    const char* text = nullptr;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        text = HelpText;
    } else if (std::strcmp(argv[1], "--version") == 0) {
        text = "quillo " QUILLO_VERSION "\n";
    } else {
        return -1;
    }
    errno = 0;
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "quillo: the output could not be written: %s\n",
                     error != 0 ? std::strerror(error) : "write error");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const int status = answerInformationSwitch(argc, argv); status >= 0) return status;
    quillo::InstallMessageHandler();
    QApplication app(argc, argv);
    QApplication::setApplicationName(quillo::ProgramName);
    // The system's language before any text is made.
    quillo::InstallTranslations(QCoreApplication::applicationDirPath(), QLocale::system());
    // Window managers and the desktop's task list match the windows to the installed entry.
    QApplication::setDesktopFileName(quillo::ApplicationId);
    // The installed icon when the theme has it, else the same picture built in.
    QApplication::setWindowIcon(
        QIcon::fromTheme(quillo::ApplicationId, QIcon(QStringLiteral(":/app/quillo.svg"))));
    // Qt 6.4 reports no light/dark preference of the desktop: the portal's is asked for, and a
    // desktop that prefers dark colours while the platform theme's palette is light gets the
    // program's dark palette. No portal, or a dark palette already: nothing changes.
    if (quillo::DesktopColourScheme() == quillo::ColourScheme::Dark &&
        !quillo::IsDarkPalette(QApplication::palette()))
        QApplication::setPalette(quillo::DarkPalette());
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
