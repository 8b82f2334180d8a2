// SPDX-License-Identifier: GPL-3.0-or-later
// "quillo-bench op": times one picture operation inside the process, for bench/imaging_bench.sh.
#include "cli/command.h"
#include "imaging/image_filter.h"
#include "imaging/rgb_image.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>

namespace quillo::cli {

namespace {

// Times one picture operation and reports load, operation and write times on standard error. The
// static CliCommand ties the name "op" to runBenchOp, and the registrar built from it makes the
// command known before main runs. runBenchOp loads the input by the route the operation needs,
// changes the picture in memory and then writes OUT if one was named. One clock runs throughout,
// and each phase is the difference between two of its readings.
int runBenchOp(const CliArguments& args);

// Must stay above benchOpCommand: statics in one source file are initialised in order, and the
// summary there joins this list.
const QStringList kOperations{"none",    "decode", "resize",   "gauss",     "rotate",    "jpeg",
                              "quarter", "thumb",  "thumb-qt", "grayscale", "autolevels"};

const CliCommand benchOpCommand{
    .name = "op",
    .arguments = "OP IN [OUT]",
    .summary = "reads IN, runs OP (" + kOperations.join(QStringLiteral(", ")) +
               "), writes OUT (.raw = plain pixels, else by extension); times on standard error",
    .run = runBenchOp};
const CliRegistrar registerBenchOp(benchOpCommand);

// The toolkit's own reduced JPEG decode, to compare with the loader's.
bool thumbWithToolkitReader(const QString& FileName, TRGBImage& Image) {
    // size() takes the dimensions without decoding the pixels, and the scaled size has to be set
    // before read() for the JPEG decoder to work at a reduced scale.
    QImageReader reader(FileName);
    const QSize full = reader.size();
    const QSize fit = TRGBImage::FitSize(full.width(), full.height(), 128, 128);
    reader.setScaledSize(fit);
    QImage image;
    return reader.read(&image) && Image.AssignBitmap(image);
}

bool writeRaw(const TRGBImage& Image, const QString& FileName) {
    QFile file(FileName);
    // Writes the pixel bytes with no header, so a reader must know the size and layout; a short
    // write counts as failure.
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(Image.Pixels()), qint64(Image.ByteCount())) ==
               qint64(Image.ByteCount());
}

int runBenchOp(const CliArguments& args) {
    const QString op = args.at(0), in = args.at(1), outName = args.at(2);
    if (!kOperations.contains(op))
        args.usageError(QStringLiteral("unknown operation \"%1\": one of %2")
                            .arg(op, kOperations.join(QStringLiteral(", "))));
    // These two encode as part of the timed operation, so they cannot do without a target file.
    if ((op == QLatin1String("jpeg") || op == QLatin1String("quarter")) && outName.isEmpty())
        args.usageError(QStringLiteral("%1 writes OUT").arg(op));
    // Returns before the clock starts and before IN is opened, so such a run costs little more
    // than starting the process.
    if (op == QLatin1String("none")) return 0;
    QElapsedTimer clock;
    clock.start();
    TRGBImage image;
    bool ok = false;
    if (op == QLatin1String("thumb"))
        ok = image.LoadFittedFromFile(in, 128, 128);
    else if (op == QLatin1String("thumb-qt"))
        ok = thumbWithToolkitReader(in, image);
    else
        ok = image.LoadFromFile(in);
    const qint64 loaded = clock.nsecsElapsed();
    if (!ok) {
        err(QStringLiteral("Cannot read the picture \"%1\".").arg(in));
        return 1;
    }
    // "decode", "thumb" and "thumb-qt" match no branch here: their work was the load, so ok stays
    // true and their operation time is close to zero.
    if (op == QLatin1String("resize"))
        ok = image.Resize(1024, 768);
    else if (op == QLatin1String("gauss"))
        ok = image.GaussianBlur(1.0);
    else if (op == QLatin1String("grayscale"))
        image.GrayScale();
    else if (op == QLatin1String("autolevels"))
        ok = ApplyImageFilter(image, op);
    else if (op == QLatin1String("rotate"))
        image.Rotate(12.5 * 3.1415926 / 180);
    else if (op == QLatin1String("jpeg"))
        ok = !outName.isEmpty() && image.SaveAsJPG(outName);
    else if (op == QLatin1String("quarter")) { // decode, turn, encode: what a lossless turn saves
        image.QuickRotate(TQuickTurn::Clockwise);
        ok = !outName.isEmpty() && image.SaveAsJPG(outName);
    }
    const qint64 operated = clock.nsecsElapsed();
    // "jpeg" and "quarter" have already written OUT above, so their write time is close to zero.
    if (ok && !outName.isEmpty() && op != QLatin1String("jpeg") && op != QLatin1String("quarter"))
        ok = outName.endsWith(QLatin1String(".raw")) ? writeRaw(image, outName)
                                                     : image.SaveToFile(outName);
    const qint64 written = clock.nsecsElapsed();
    // Readings are cumulative nanoseconds: loaded 42000000 and operated 55500000 print as load
    // 42.0 ms and operation 13.5 ms. Width and height are those after the operation.
    err(QStringLiteral("%1 %2x%3 load %4 ms, %5 %6 ms, write %7 ms")
            .arg(op)
            .arg(image.Width())
            .arg(image.Height())
            .arg(loaded / 1e6, 0, 'f', 1)
            .arg(op)
            .arg((operated - loaded) / 1e6, 0, 'f', 1)
            .arg((written - operated) / 1e6, 0, 'f', 1));
    return ok ? 0 : 1;
}

} // namespace

} // namespace quillo::cli
