// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/print_job.h"

#include "base/exception.h"
#include "base/progress.h"
#include "capture/capture_log.h"
#include "capture/page_painter.h"
#include "imaging/decode_pool.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QThread>
#include <chrono>
#include <deque>
#include <future>
#include <memory>

namespace quillo {

namespace {

// A picture being read on a worker for one cell of the range.
struct PendingPicture {
    int Page = 0;
    std::shared_future<TPlacedPicture> Result;
};

std::shared_future<TPlacedPicture> readOnWorker(const TPrintCell& Cell, const TPageMapping& Mapping,
                                                int MaxPpi) {
    // The task shares ownership of the promise and copies the cell and mapping, so it can finish
    // even when Run has already left by an exception.
    auto promise = std::make_shared<std::promise<TPlacedPicture>>();
    std::shared_future<TPlacedPicture> future = promise->get_future().share();
    // Printing goes before thumbnails that wait for a worker.
    DecodePool::instance().submit(
        [promise, Cell, Mapping, MaxPpi] {
            promise->set_value(ReadPlacedPicture(Cell, Mapping, MaxPpi));
        },
        100);
    return future;
}

// Waits for a picture; the event loop keeps turning (repaints, progress) but takes no input.
TPlacedPicture wait(const std::shared_future<TPlacedPicture>& Result) {
    QCoreApplication* app = QCoreApplication::instance();
    // Events are handled only on the application's own thread, which wakes every 20 ms for them;
    // elsewhere this just blocks.
    const bool pump = app && QThread::currentThread() == app->thread();
    while (Result.wait_for(std::chrono::milliseconds(pump ? 20 : 1000)) !=
           std::future_status::ready)
        if (pump) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return Result.get();
}

} // namespace

TPrintJob::TPrintJob(const TPrintLayout& Layout, int LayoutPpiX, int LayoutPpiY)
    : FLayout(Layout), FPpiX(LayoutPpiX), FPpiY(LayoutPpiY) {}

void TPrintJob::PrepareDevice(QPagedPaintDevice& Device, const TPageSetup& Setup) {
    // The setup's own margins keep the layout valid for a printer with hardware margins (a
    // printer refuses a layout with smaller ones, and would then keep its old page and paint
    // from its margins); full page mode makes the paper's corner the origin all the same.
    QPageLayout layout = Setup.ToPageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    Device.setPageLayout(layout);
}

void TPrintJob::Run(QPagedPaintDevice& Device, int First, int Last) {
    ProgressGuard progress(QCoreApplication::translate("Capture", "Printing the pictures..."),
                           false);
    FFailures = TPrintFailures();
    const int count = Last - First + 1;
    if (First < 1 || count < 1) return;

    const TPageSetup::TPixels layoutPixels = FLayout.PageSetup().Pixels(FPpiX, FPpiY);
    const TPageMapping mapping =
        TPageMapping::ForDevice(FPpiX, FPpiY, Device.logicalDpiX(), Device.logicalDpiY(),
                                FLayout.PageSetup().MarginLeft, FLayout.PageSetup().MarginTop,
                                layoutPixels.PrintableWidth(), layoutPixels.PrintableHeight());

    // Every cell of the range in drawing order; pictures are read a few cells ahead.
    std::deque<std::pair<int, TPrintCell>> cells;
    for (int page = First; page <= Last; ++page)
        for (const TPrintCell& cell : FLayout.Cells(page, FPpiX, FPpiY))
            cells.emplace_back(page, cell);
    std::deque<PendingPicture> reading;
    auto readAhead = [&] {
        while (!cells.empty() && int(reading.size()) < ReadAhead) {
            reading.push_back(
                {cells.front().first, readOnWorker(cells.front().second, mapping, FMaxPpi)});
            cells.pop_front();
        }
    };
    readAhead();

    QPainter painter;
    if (!painter.begin(&Device))
        throw Exception(QCoreApplication::translate(
            "Capture", "The pictures cannot be printed: the printer or file could not be opened."));
    for (int page = First; page <= Last; ++page) {
        const int position = page - First + 1;
        SetProgressText(QCoreApplication::translate("Capture", "Printing page %1 (%2 out of %3)...")
                            .arg(page)
                            .arg(position)
                            .arg(count));
        DrawPage(painter, FLayout, page, FPpiX, FPpiY, mapping, [&](const TPrintCell& cell) {
            // Cells come in the order they were queued.
            readAhead();
            if (reading.empty() || reading.front().Page != page) return TPlacedPicture();
            TPlacedPicture picture = wait(reading.front().Result);
            reading.pop_front();
            readAhead();
            if (!picture.Ok() && !picture.Error.isEmpty()) {
                // Counted, not one warning each: an album may hold many thousand such files.
                qCDebug(lcCapture) << "printing:" << picture.Error << "in" << cell.FileName;
                if (FFailures.Count++ == 0) {
                    FFailures.FirstFile = cell.FileName;
                    FFailures.FirstError = picture.Error;
                }
            }
            return picture;
        });
        SetProgress(position * 100 / count);
        if (OnPage) OnPage(page, position, count);
        if (page != Last && !Device.newPage()) {
            painter.end();
            throw Exception(QCoreApplication::translate(
                "Capture", "The pictures cannot be printed: a new page could not be started."));
        }
    }
    if (!painter.end())
        throw Exception(QCoreApplication::translate(
            "Capture",
            "The pictures cannot be printed: the printer or file could not be written."));
}

} // namespace quillo
