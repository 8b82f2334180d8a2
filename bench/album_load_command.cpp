// SPDX-License-Identifier: GPL-3.0-or-later
// "quillo-bench load-albums" (bench/album_load_bench.sh): fills a scratch albums root and times
// opening every album against merely reading every album file, in one process so both sides
// pay the same start-up.
#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "base/exception.h"
#include "cli/command.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

namespace quillo::cli {

namespace {

// Times two ways of getting at the same albums, reading each album.dat whole and constructing a
// TAlbums on the folder, and prints the medians with their ratio. Registrar receives BenchCommand,
// whose run entry leads to runBench(). That may first fill the folder through makeAlbums(), then
// takes both measurements in every round, each time followed by a timed pass over the pictures of
// all albums.
int runBench(const CliArguments& args);

const CliCommand BenchCommand{
    .name = "load-albums",
    .arguments = "ROOT",
    .summary = "Open every album under ROOT vs. read every album file.",
    .options = {CliOption::value("make", "ALBUMS,PICTURES",
                                 "first makes ALBUMS albums of PICTURES pictures each under ROOT")
                    .matching(QStringLiteral("\\d{1,6},\\d{1,7}"),
                              QStringLiteral("ALBUMS,PICTURES")),
                CliOption::value("runs", "N", "measured runs (7)").range(1, 1000)},
    .run = runBench};

void makeAlbums(const QString& root, int albums, int pictures) {
    QDir().mkpath(root);
    for (int a = 0; a < albums; ++a) {
        TAlbum album(root);
        album.BeginUpdate();
        // Four digits are a minimum: 7 gives Album 0007, 12345 gives Album 12345.
        album.CreateNew(QStringLiteral("Album %1").arg(a, 4, 10, QLatin1Char('0')));
        album.SetDescription(QStringLiteral("Pictures of the trip number %1").arg(a));
        album.SetKeywords(QStringLiteral("trip summer"));
        for (int p = 0; p < pictures; ++p) {
            auto* image = new TAlbumImage(&album);
            // The offset keeps the number at nine digits for each p the make option admits: 12
            // gives photo100000012.jpg.
            image->SetImageFileName(QStringLiteral("photo%1.jpg").arg(100000000 + p));
            image->SetCaption(QStringLiteral("IMG_%1").arg(p, 4, 10, QLatin1Char('0')));
            image->SetPlace(QStringLiteral("Beach"));
            album.Images().Add(image);
        }
        album.EndUpdate();
    }
}

qint64 readAllFiles(const QString& root) {
    qint64 bytes = 0;
    for (const QString& name :
         QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        // root must end in a slash, which runBench() adds, since the name is appended directly.
        QFile file(root + name + QStringLiteral("/album.dat"));
        if (file.open(QIODevice::ReadOnly)) bytes += file.readAll().size();
    }
    return bytes;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // v must not be empty; the lower bound of 1 on the runs option sees to that. Seven values give
    // index 3, the true middle, and four give index 2, the upper of the two middle ones.
    return v[v.size() / 2];
}

int runBench(const CliArguments& args) {
    const QString root = QDir(args.at(0)).absolutePath() + QLatin1Char('/');
    const int runs = args.integer(QStringLiteral("runs"), 7);
    // For 20,500 the sections are 20 and 500. The option's pattern limits them to six and seven
    // digits, so both fit an int.
    if (const auto make = args.value(QStringLiteral("make")))
        makeAlbums(root, make->section(QLatin1Char(','), 0, 0).toInt(),
                   make->section(QLatin1Char(','), 1, 1).toInt());
    else if (!QFileInfo(root).isDir())
        args.usageError(QStringLiteral("the folder \"%1\" does not exist").arg(args.at(0)));
    std::vector<double> readMs, loadMs, picturesMs;
    int albums = 0;
    qint64 bytes = 0;
    // The default of 7 makes 8 rounds, of which r = 1 to 7 are kept.
    for (int r = 0; r < runs + 1; ++r) { // the first round warms the page cache
        QElapsedTimer t;
        t.start();
        bytes = readAllFiles(root);
        const double read = static_cast<double>(t.nsecsElapsed()) / 1e6;
        t.restart();
        auto collection = std::make_unique<TAlbums>(root);
        const double load = static_cast<double>(t.nsecsElapsed()) / 1e6;
        albums = collection->Count();
        // Picture objects are made when an album is first shown; for the record, what making
        // all of them at once would add.
        t.restart();
        for (int i = 0; i < albums; ++i)
            collection->Items(i)->Images().Count();
        const double pictures = static_cast<double>(t.nsecsElapsed()) / 1e6;
        collection.reset(); // freeing is not part of loading
        if (r > 0) {
            readMs.push_back(read);
            loadMs.push_back(load);
            picturesMs.push_back(pictures);
        }
    }
    const double read = median(readMs), load = median(loadMs);
    out(QStringLiteral("albums: %1, album file bytes: %2").arg(albums).arg(bytes));
    out(QStringLiteral("read album files: %1 ms (median of %2)").arg(read, 0, 'f', 2).arg(runs));
    out(QStringLiteral("LoadAlbums:       %1 ms").arg(load, 0, 'f', 2));
    // With 12 ms of reading and 30 ms of loading this prints 2.50; the picture objects are not in
    // it.
    out(QStringLiteral("ratio: %1").arg(load / read, 0, 'f', 2));
    out(QStringLiteral("then showing every album once (all picture objects): %1 ms")
            .arg(median(picturesMs), 0, 'f', 2));
    return 0;
}

// Has to stay below BenchCommand: these objects are initialised in order of definition, so the
// command is complete when Registrar receives it.
const CliRegistrar Registrar(BenchCommand);

} // namespace

} // namespace quillo::cli
