// SPDX-License-Identifier: GPL-3.0-or-later
// Folder explorer benchmark: a folder of camera photos shown at the default thumbnail size.
//   lists_bench [--count N] [--corpus DIR] [--pause MS] [--no-vips] [--cache]
// Makes DIR/../lists_bench_N/ with N links to the corpus photos (p00.jpg ...), then measures
//   - the time from SetFolder to the first screen of loaded thumbnails (scan pause as given,
//     20 ms per file by default, as the program ships),
//   - thumbnails per second while paging through the whole list (every entry drawn once),
//   - the process's peak resident memory,
// and the rate of vipsthumbnail (two processes, each on half of the files) on the same files.
// The links share the corpus files' cached bytes, for both sides alike; neither keeps decoded
// thumbnails between entries, so every entry is decoded in full.
// --cache: the folder is visited through the shared thumbnail cache
// (DIR/../lists_bench_N_cache/thumbnails), first with an empty cache, then again by a new
// process of this benchmark (--warm: the cache as the first visit left it), as a user opens the
// folder another day; both visits' figures, their ratios and both processes' peak memory are
// printed. Without either option the cache is off, as before.
#include "album/picture_item.h"
#include "imaging/thumbnail_cache.h"
#include "lists/image_explorer.h"
#include "lists/search_thread.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace quillo;

namespace {

long peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

long currentRssMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    return QString::fromLatin1(statm.readAll()).section(' ', 1, 1).toLong() * 4096 / (1024 * 1024);
}

QStringList makeFolder(const QString& corpus, const QString& folder, int count) {
    QDir src(corpus);
    const QStringList photos = src.entryList({QStringLiteral("p*.jpg")}, QDir::Files, QDir::Name);
    if (photos.isEmpty()) return {};
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString link = folder + QStringLiteral("/img%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(link))
            QFile::link(src.absoluteFilePath(photos[i % photos.size()]), link);
        files << link;
    }
    return files;
}

// Runs the event loop until Done() holds (checked every 5 ms, at most ten minutes). The loop
// sleeps only while no event waits, as the program's does: a decode's result is taken at once.
void waitUntil(const std::function<bool()>& Done) {
    if (Done()) return;
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (Done()) loop.quit();
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
}

// The rows whose entries intersect the viewport.
QList<int> visibleRows(TPictureList& list) {
    QList<int> rows;
    const QRect view = list.viewport()->rect();
    for (int i = 0; i < list.ItemCount(); ++i)
        if (list.visualRect(list.model()->index(i, 0)).intersects(view)) rows << i;
    return rows;
}

bool allLoaded(TPictureList& list, const QList<int>& rows) {
    for (int r : rows)
        if (TPictureItem* p = list.Picture(r); !p || !p->Loaded()) return false;
    return true;
}

double vipsRate(const QStringList& files, const QString& outDir) {
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (vips.isEmpty()) return 0;
    QDir().mkpath(outDir);
    QElapsedTimer t;
    t.start();
    QProcess halves[2];
    for (int k = 0; k < 2; ++k) {
        QStringList args{QStringLiteral("--size"), QStringLiteral("64x64"), QStringLiteral("-o"),
                         outDir + QStringLiteral("/%s.jpg")};
        for (int i = k; i < files.size(); i += 2)
            args << files[i];
        halves[k].start(vips, args);
    }
    for (QProcess& p : halves)
        p.waitForFinished(-1);
    return files.size() / (t.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int count = 2000;
    int pause = 20;
    bool withVips = true;
    bool withCache = false;
    bool warm = false;
    // The photos: --corpus, else the corpus folder QUILLO_BENCH_CORPUS names
    // (bench/bench_paths.sh).
    QString corpus = qEnvironmentVariable("QUILLO_BENCH_CORPUS") + QStringLiteral("/corpus");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--count") && i + 1 < args.size())
            count = args[++i].toInt();
        else if (args[i] == QLatin1String("--corpus") && i + 1 < args.size())
            corpus = args[++i];
        else if (args[i] == QLatin1String("--pause") && i + 1 < args.size())
            pause = args[++i].toInt();
        else if (args[i] == QLatin1String("--no-vips"))
            withVips = false;
        else if (args[i] == QLatin1String("--cache"))
            withCache = true;
        else if (args[i] == QLatin1String("--warm"))
            withCache = warm = true;
    }
    const QString folder =
        QDir(corpus).absoluteFilePath(QStringLiteral("../lists_bench_%1").arg(count));
    const QStringList files = makeFolder(corpus, folder, count);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no photos in %s (run make-photo-corpus.sh)\n", qPrintable(corpus));
        return 1;
    }

    const QString cacheRoot = folder + QStringLiteral("_cache/thumbnails");
    if (!warm) QDir(cacheRoot).removeRecursively();
    SetSharedThumbnailCache(withCache ? std::make_shared<const TThumbnailCache>(cacheRoot)
                                      : nullptr);

    TImageExplorer explorer;
    explorer.resize(800, 600);
    explorer.SetExtensions(QStringLiteral(".jpg"));
    explorer.SearchThread()->SetItemPause(pause);
    bool finished = false;
    explorer.OnFinished = [&](TPictureList*) { finished = true; };
    explorer.show();
    // The window is up and drawn before the folder is chosen, as in the program: first-use
    // costs of showing a window (fonts) are not part of the first screen.
    explorer.repaint();
    QCoreApplication::processEvents();

    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QString loadAtStart = loadavg.open(QIODevice::ReadOnly)
                                    ? QString::fromLatin1(loadavg.readAll()).section(' ', 0, 2)
                                    : QStringLiteral("?");
    std::printf("load average at the start     %s\n", qPrintable(loadAtStart));
    std::printf("scan pause per file           %d ms\n", pause);

    struct Visit {
        double FirstScreen = 0, ScanTime = 0, ScrollTime = 0, AllTime = 0, Rate = 0;
        int FirstCount = 0, Loaded = 0, Decodes = 0;
        long PeakMb = 0, NowMb = 0;
    };
    // One visit of the folder; Recursive differs between visits so that the folder is scanned
    // again (a second request of the same folder only reports the end).
    int visits = 0;
    const auto visit = [&](bool Recursive) {
        Visit v;
        finished = false;
        const int decodesBefore = ThumbnailDecodeCount();
        QElapsedTimer clock;
        clock.start();
        explorer.SetFolder(folder, Recursive);
        // First screen: as many entries as fit, all loaded and drawn. The window paints when it
        // would on screen (no forced repaints: they would take the decoders' processor time).
        QList<int> first;
        waitUntil([&] {
            first = visibleRows(explorer);
            const bool full =
                !first.isEmpty() && (finished || first.last() + 1 < explorer.ItemCount());
            return full && allLoaded(explorer, first);
        });
        QCoreApplication::processEvents(); // the repaint that shows the last thumbnails
        v.FirstScreen = clock.elapsed() / 1000.0;
        v.FirstCount = int(first.size());
        while (!finished)
            QTest::qWait(20);
        v.ScanTime = clock.elapsed() / 1000.0;

        // Page through the list: every page is drawn, then waited for.
        QElapsedTimer scroll;
        scroll.start();
        QScrollBar* bar = explorer.verticalScrollBar();
        for (int value = 0;; value += explorer.viewport()->height()) {
            bar->setValue(value);
            explorer.viewport()->repaint();
            const QList<int> rows = visibleRows(explorer);
            waitUntil([&] { return allLoaded(explorer, rows); });
            v.Loaded += int(rows.size());
            if (value >= bar->maximum()) break;
        }
        v.ScrollTime = scroll.elapsed() / 1000.0;
        v.AllTime = clock.elapsed() / 1000.0;
        v.Rate = (v.Loaded - v.FirstCount) / v.ScrollTime;
        v.Decodes = ThumbnailDecodeCount() - decodesBefore;
        v.PeakMb = peakRssMb();
        v.NowMb = currentRssMb();
        bar->setValue(0);

        std::printf("-- visit %d\n", ++visits);
        std::printf("entries                       %d\n", explorer.ItemCount());
        std::printf("first screen (%3d thumbnails) %.2f s\n", v.FirstCount, v.FirstScreen);
        std::printf("scan complete                 %.2f s\n", v.ScanTime);
        std::printf("paging: %d thumbnails in %.2f s = %.1f / s\n", v.Loaded, v.ScrollTime, v.Rate);
        std::printf("all thumbnails loaded         %.2f s (%d pictures decoded)\n", v.AllTime,
                    v.Decodes);
        // What the first screen costs at the paging rate (decoding only), and its floor from
        // the scanning thread's pause before each item.
        std::printf("first screen at that rate     %.2f s (scan pause alone: %.2f s)\n",
                    v.FirstCount / v.Rate, (v.FirstCount + 1) * pause / 1000.0);
        std::printf("peak memory                   %ld MB (resident now %ld MB)\n", v.PeakMb,
                    v.NowMb);
        return v;
    };

    const Visit cold = visit(false);
    const double rate = cold.Rate;
    if (warm) {
        // Read by the first process.
        std::printf("figures %.3f %.3f %ld\n", cold.FirstScreen, cold.AllTime, cold.PeakMb);
        return 0;
    }
    if (withCache) {
        std::fflush(stdout);
        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--warm"), QStringLiteral("--count"), QString::number(count),
                      QStringLiteral("--corpus"), corpus, QStringLiteral("--pause"),
                      QString::number(pause), QStringLiteral("--no-vips")});
        second.waitForFinished(-1);
        QStringList figures;
        for (const QString& line :
             QString::fromLocal8Bit(second.readAllStandardOutput()).split('\n')) {
            if (line.startsWith(QLatin1String("figures ")))
                figures = line.split(' ');
            else if (!line.startsWith(QLatin1String("load average")) &&
                     !line.startsWith(QLatin1String("scan pause")) && !line.isEmpty())
                std::printf("%s\n", qPrintable(line.startsWith(QLatin1String("-- visit"))
                                                   ? QStringLiteral("-- second visit, new process")
                                                   : line));
        }
        if (figures.size() == 4) {
            const double first = figures[1].toDouble(), all = figures[2].toDouble();
            std::printf("-- second visit (shared cache warm) against the first\n");
            std::printf("first screen                  %.1f x faster (target >= 10)\n",
                        cold.FirstScreen / first);
            std::printf("all thumbnails                %.1f x faster (target >= 10)\n",
                        cold.AllTime / all);
            std::printf("peak memory                   %ld MB -> %s MB\n", cold.PeakMb,
                        qPrintable(figures[3]));
        }
    }
    if (withVips) {
        const double vips = vipsRate(files, folder + QStringLiteral("_vips"));
        std::printf("vipsthumbnail, 2 processes    %.1f / s\n", vips);
        if (vips > 0)
            std::printf("ratio (ours / vips)           %.2f  (target >= 0.8)\n", rate / vips);
    }
    return 0;
}
