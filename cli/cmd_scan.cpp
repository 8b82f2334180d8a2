// quillo-cli scan: one picture from a scanner into an album as "untitled", or the list of
// scanners with --list.
#include "album/album.h"
#include "album/albums.h"
#include "base/exception.h"
#include "capture/capture_file.h"
#include "capture/scanner.h"
#include "cli/command.h"

namespace quillo::cli {

namespace {

int runScan(const QStringList& args);

const CliCommand ScanCommand{
    "scan", "scan TITLE [--device NAME] [--resolution DPI] [--mode MODE] | scan --list",
    "Scan one picture into an album (the first scanner unless one is named); --list shows the "
    "scanners.",
    runScan, 41};

int listDevices() {
    QString error;
    const QList<TScanDevice> devices = TScanner::Devices(&error);
    if (!error.isEmpty()) throw Exception(error);
    for (const TScanDevice& device : devices)
        out(QStringLiteral("%1\t%2 %3 (%4)")
                .arg(device.Name, device.Vendor, device.Model, device.Type));
    return 0;
}

int runScan(const QStringList& args) {
    TScanRequest request;
    QString title;
    bool list = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--list")) {
            list = true;
        } else if (arg == QLatin1String("--device") && hasValue) {
            request.Device = args[++i];
        } else if (arg == QLatin1String("--mode") && hasValue) {
            request.Mode = args[++i];
        } else if (arg == QLatin1String("--resolution") && hasValue) {
            bool ok = false;
            request.Resolution = args[++i].toInt(&ok);
            if (!ok || request.Resolution <= 0) return usageError(ScanCommand);
        } else if (arg.startsWith(QLatin1String("--")) || !title.isEmpty()) {
            return usageError(ScanCommand);
        } else {
            title = arg;
        }
    }
    if (list) return title.isEmpty() ? listDevices() : usageError(ScanCommand);
    if (title.isEmpty()) return usageError(ScanCommand);

    TAlbums albums;
    TAlbum* album = albums.FindByTitle(title);
    if (!album) throw Exception(QStringLiteral("Album \"%1\" not found.").arg(title));

    const TScanResult result = TScanner::Scan(request);
    if (result.Status != TScanStatus::ssDone)
        throw Exception(result.Error.isEmpty() ? QStringLiteral("The scan was cancelled.")
                                               : result.Error);
    if (!AddTempFileToAlbum(*album, result.FileName, QStringLiteral("untitled")))
        throw Exception(
            QStringLiteral("Cannot copy the picture into the album \"%1\".").arg(title));
    out(QStringLiteral("%1x%2").arg(result.Size.width()).arg(result.Size.height()));
    return 0;
}

const CliRegistrar Registrar(ScanCommand);

} // namespace

} // namespace quillo::cli
