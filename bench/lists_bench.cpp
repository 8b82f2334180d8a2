// Folder explorer benchmark: a folder of camera photos shown at the default thumbnail size.
//   lists_bench [--count N] [--corpus DIR] [--pause MS] [--no-vips]
// Makes DIR/../lists_bench_N/ with N links to the corpus photos (p00.jpg ...), then measures
//   - the time from SetFolder to the first screen of loaded thumbnails (scan pause as given,
//     20 ms per file by default, as the program ships),
//   - thumbnails per second while paging through the whole list (every entry drawn once),
//   - the process's peak resident memory,
// and the rate of vipsthumbnail (two processes, each on half of the files) on the same files.
// The links share the corpus files' cached bytes, for both sides alike; neither keeps decoded
// thumbnails between entries, so every entry is decoded in full.
#include "lists/image_explorer.h"
#include "album/picture_item.h"
#include "lists/search_thread.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <sys/resource.h>

using namespace quillo;

namespace {

long peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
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
    QString corpus = QStringLiteral("/tmp/imgbench/corpus");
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
    }
    const QString folder =
        QDir(corpus).absoluteFilePath(QStringLiteral("../lists_bench_%1").arg(count));
    const QStringList files = makeFolder(corpus, folder, count);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no photos in %s (run make-photo-corpus.sh)\n", qPrintable(corpus));
        return 1;
    }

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
    QElapsedTimer clock;
    clock.start();
    explorer.SetFolder(folder, false);
    // First screen: as many entries as fit, all loaded and drawn. The window paints when it
    // would on screen (no forced repaints: they would take the decoders' processor time).
    QList<int> first;
    while (clock.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        first = visibleRows(explorer);
        const bool full = !first.isEmpty() && (finished || first.last() + 1 < explorer.ItemCount());
        if (full && allLoaded(explorer, first)) break;
        QThread::msleep(5);
    }
    QCoreApplication::processEvents(); // the repaint that shows the last thumbnails
    const double firstScreen = clock.elapsed() / 1000.0;
    const int firstCount = int(first.size());
    while (!finished)
        QTest::qWait(20);
    const double scanTime = clock.elapsed() / 1000.0;

    // Page through the list: every page is drawn, then waited for.
    QElapsedTimer scroll;
    scroll.start();
    int loaded = 0;
    QScrollBar* bar = explorer.verticalScrollBar();
    for (int value = 0;; value += explorer.viewport()->height()) {
        bar->setValue(value);
        explorer.viewport()->repaint();
        const QList<int> rows = visibleRows(explorer);
        while (!allLoaded(explorer, rows))
            QTest::qWait(5);
        loaded += int(rows.size());
        if (value >= bar->maximum()) break;
    }
    const double scrollTime = scroll.elapsed() / 1000.0;
    const double rate = (loaded - firstCount) / scrollTime;

    std::printf("load average at the start     %s\n", qPrintable(loadAtStart));
    std::printf("entries                       %d\n", explorer.ItemCount());
    std::printf("scan pause per file           %d ms\n", pause);
    std::printf("first screen (%3d thumbnails) %.2f s\n", firstCount, firstScreen);
    std::printf("scan complete                 %.2f s\n", scanTime);
    std::printf("paging: %d thumbnails in %.2f s = %.1f / s\n", loaded, scrollTime, rate);
    // What the first screen costs at the paging rate (decoding only), and its floor from the
    // scanning thread's pause before each item.
    std::printf("first screen at that rate     %.2f s (scan pause alone: %.2f s)\n",
                firstCount / rate, (firstCount + 1) * pause / 1000.0);
    std::printf("peak memory                   %ld MB\n", peakRssMb());
    if (withVips) {
        const double vips = vipsRate(files, folder + QStringLiteral("_vips"));
        std::printf("vipsthumbnail, 2 processes    %.1f / s\n", vips);
        if (vips > 0)
            std::printf("ratio (ours / vips)           %.2f  (target >= 0.8)\n", rate / vips);
    }
    return 0;
}
