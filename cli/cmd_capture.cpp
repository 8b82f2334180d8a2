// SPDX-License-Identifier: GPL-3.0-or-later
// quillo-cli capture: a picture of the whole screen, or of the window in front, into an album,
// as the capture window takes it.
#include "album/album.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/helper.h"
#include "capture/capture_file.h"
#include "capture/screen_capture.h"
#include "cli/cli_albums.h"
#include "cli/command.h"
#include "imaging/rgb_image.h"

#include <QCoreApplication>

namespace quillo::cli {

namespace {

// Stands before the command constant because that constant stores its address. The body hands the
// picture on in steps: screen to QImage, to TRGBImage, to a temporary file, to the album. Each
// step that fails throws, so 0 is the only value returned.
int runCapture(const CliArguments& args);

const CliCommand CaptureCommand{
    .name = "capture",
    .arguments = "TITLE",
    .summary = "Add a picture of the whole screen (or of the window in front) to an album.",
    .options = {CliOption::flag("window", "only the window in front")},
    .run = runCapture,
    .order = 40};

int runCapture(const CliArguments& args) {
    const QString title = args.at(0);
    const bool window = args.isSet(QStringLiteral("window"));

    const CliAlbums albums;
    // Looked up before the screen is taken. The pointer is used until the file is added, so albums
    // has to stay in scope for the whole function.
    TAlbum* album = &albums.find(title);

    QImage picture;
    if (window) {
        const TScreenWindow target = CaptureForegroundWindow(0, &picture);
        // Tested before the picture, so that a missing window and a window without area get
        // different messages.
        if (!target.IsValid())
            throw Exception(
                QCoreApplication::translate("Cli", "There is no window in front to capture."));
        if (picture.isNull())
            throw Exception(
                QCoreApplication::translate("Cli", "The window in front has no area to capture."));
    } else {
        picture = CaptureDesktop();
    }
    TRGBImage image;
    // An empty picture of the whole screen is first noticed here; the window branch has already
    // dealt with its own.
    if (!image.AssignBitmap(picture))
        throw Exception(QCoreApplication::translate("Cli", "The screen picture is empty."));
    const QString file = SaveTempBitmap(image);
    // An empty name means that nothing was written, so the message can name only the folder.
    if (file.isEmpty())
        throw Exception(QCoreApplication::translate("Cli", "Cannot write the file \"%1\".")
                            .arg(GetTempFolder()));
    if (!AddTempFileToAlbum(*album, file, QStringLiteral("screen capture")))
        throw Exception(
            QCoreApplication::translate("Cli", "Cannot copy the picture into the album \"%1\".")
                .arg(title));
    out(QStringLiteral("%1x%2").arg(image.Width()).arg(image.Height()));
    return 0;
}

const CliRegistrar Registrar(CaptureCommand);

} // namespace

} // namespace quillo::cli
