// SPDX-License-Identifier: GPL-3.0-or-later
// quillo-cli scan: one picture from a scanner into an album as "untitled", or the list of
// scanners with --list.
#include "album/album.h"
#include "album/albums.h"
#include "base/exception.h"
#include "capture/capture_file.h"
#include "capture/scanner.h"
#include "cli/cli_albums.h"
#include "cli/command.h"

#include <QCoreApplication>

namespace quillo::cli {

namespace {

// Builds a scan request from the options, has TScanner fill a temporary file and adds that file to
// the album. With --list it takes a separate path that needs no title and prints the devices
// instead. Errors from the scanner, a cancelled scan and a failed copy all become exceptions, so
// reaching the end of runScan means that the picture is in the album.
int runScan(const CliArguments& args);

const CliCommand ScanCommand{
    .name = "scan",
    .arguments = "TITLE",
    .summary = "Scan one picture into an album (the first scanner unless one is named); --list "
               "shows the scanners.",
    .options =
        {CliOption::value("device", "NAME", "the scanner (see --list)"),
         CliOption::value("resolution", "DPI", "the resolution in dots per inch").range(1, 100000),
         CliOption::value("mode", "MODE", "the scanner's mode (Color, Gray...)"),
         CliOption::value("area", "X,Y,W,H",
                          "the area to scan in millimetres from the scanner's top left corner")
             .matching(QStringLiteral("\\d+(\\.\\d+)?(,\\d+(\\.\\d+)?){3}"),
                       QStringLiteral("X,Y,W,H")),
         CliOption::flag("list", "prints the scanners").alone()},
    .run = runScan,
    .order = 41};

// An error text takes precedence over an empty list, so a failed search is not reported as "No
// scanner found." A tab follows the device name, which keeps the value for --device easy to cut
// out.
int listDevices() {
    QString error;
    const QList<TScanDevice> devices = TScanner::Devices(&error);
    if (!error.isEmpty()) throw Exception(error);
    if (devices.isEmpty()) throw Exception(QCoreApplication::translate("Cli", "No scanner found."));
    for (const TScanDevice& device : devices)
        out(QStringLiteral("%1\t%2 %3 (%4)")
                .arg(device.Name, device.Vendor, device.Model, device.Type));
    return 0;
}

int runScan(const CliArguments& args) {
    // Tested before the title is read, because --list is the command's other form and comes
    // without one.
    if (args.isSet(QStringLiteral("list"))) return listDevices();
    const QString title = args.at(0);
    TScanRequest request;
    // The request's own defaults serve as fallbacks, so an option that is not given leaves its
    // field unchanged.
    request.Device = args.valueOr(QStringLiteral("device"), request.Device);
    request.Mode = args.valueOr(QStringLiteral("mode"), request.Mode);
    request.Resolution = args.integer(QStringLiteral("resolution"), request.Resolution);
    if (const auto area = args.value(QStringLiteral("area"))) {
        // The option's pattern guarantees four unsigned numbers, so the indexes are valid:
        // "10,20,100,150" is an area 100 wide and 150 high at 10,20.
        const QStringList parts = area->split(QLatin1Char(','));
        const QRectF r(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(),
                       parts[3].toDouble());
        // The pattern lets a zero through, as in "10,20,0,150", so the size is tested here.
        if (r.width() <= 0 || r.height() <= 0)
            args.usageError(
                QCoreApplication::translate("Cli", "the area's width and height must be above 0"));
        request.Area = r;
    }

    // The album is looked up before the scan, so a wrong title does not cost a pass of the
    // scanner.
    const CliAlbums albums;
    TAlbum* album = &albums.find(title);

    const TScanResult result = TScanner::Scan(request);
    // Any status but ssDone ends the command; without an error text the scan counts as cancelled.
    if (result.Status != TScanStatus::ssDone)
        throw Exception(result.Error.isEmpty()
                            ? QCoreApplication::translate("Cli", "The scan was cancelled.")
                            : result.Error);
    if (!AddTempFileToAlbum(*album, result.FileName, QStringLiteral("untitled")))
        throw Exception(
            QCoreApplication::translate("Cli", "Cannot copy the picture into the album \"%1\".")
                .arg(title));
    out(QStringLiteral("%1x%2").arg(result.Size.width()).arg(result.Size.height()));
    return 0;
}

// Placed after ScanCommand so that the command is fully built when it is registered.
const CliRegistrar Registrar(ScanCommand);

} // namespace

} // namespace quillo::cli
