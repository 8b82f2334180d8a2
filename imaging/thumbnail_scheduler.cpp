// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/thumbnail_scheduler.h"

#include "Source/resources.h"
#include "imaging/decode_pool.h"
#include "imaging/imaging_log.h"
#include "imaging/refused_picture.h"
#include "imaging/thumbnail.h"
#include "imaging/thumbnail_cache.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

namespace quillo {

namespace {

// Setting the ratio before painting makes the painter work in device-independent units, so the
// mark is placed in a logical box. A 200 x 150 box at ratio 2 is 100 x 75 there, and the 32-unit
// mark goes to (34, 21); whole coordinates keep it off half units.
QImage failureThumbnail(QSize box, qreal ratio) {
    QImage image(box, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    const QSizeF size = image.deviceIndependentSize();
    QPainter p(&image);
    p.drawImage(QPointF(int(size.width() - 32) / 2, int(size.height() - 32) / 2),
                LoadImageResource(TResource::ThumbnailFailed, ratio));
    return image;
}

} // namespace

QSize ReadPictureSize(const QString& FileName) {
    // The refusal check comes before PictureSize, so a refused picture yields an invalid size
    // without being looked into.
    if (IsRefusedPicture(FileName)) return QSize();
    return PictureSize(FileName); // upright, as the picture is shown
}

ThumbnailOutcome DecodeThumbnail(const ThumbnailRequest& Request) {
    ThumbnailOutcome outcome;
    const QSize box = Request.Box;
    // With an empty box the cache is not consulted and Thumbnail stays null; an invalid size is
    // what turns into the error.
    if (box.width() <= 0 || box.height() <= 0) {
        outcome.ImageSize = ReadPictureSize(Request.FileName);
        if (!outcome.ImageSize.isValid())
            outcome.Error =
                QCoreApplication::translate("Imaging", "cannot read \"%1\"").arg(Request.FileName);
        return outcome;
    }
    const ThumbnailResult result =
        LoadThumbnailThroughCache(Request.Cache.get(), Request.FileName, box.width(), box.height());
    if (result.Ok) {
        outcome.Thumbnail = result.Boxed(box.width(), box.height());
        outcome.Thumbnail.setDevicePixelRatio(Request.PixelRatio);
        outcome.ImageSize = result.ImageSize;
    } else {
        outcome.Thumbnail = failureThumbnail(box, Request.PixelRatio);
        outcome.Error = result.Error;
    }
    return outcome;
}

ThumbnailScheduler& ThumbnailScheduler::instance() {
    // Never destroyed: decodes may still come back while the process ends.
    static auto* scheduler = new ThumbnailScheduler;
    return *scheduler;
}

ThumbnailScheduler::ThumbnailScheduler() : FMaxRunning(DecodePool::MaxWorkers) {}

std::shared_ptr<ThumbnailScheduler::Ticket> ThumbnailScheduler::Schedule(ThumbnailRequest Request,
                                                                         Delivery Done) {
    auto ticket = std::make_shared<Ticket>();
    ticket->FRequest = std::move(Request);
    ticket->FDone = std::move(Done);
    // A new ticket joins the current pass as if just touched. FOrder grows with each schedule or
    // touch, so no two tickets compare equal in pump().
    ticket->FPass = FPass;
    ticket->FOrder = ++FOrder;
    FWaiting.push_back(ticket);
    // This may start the decode at once, but its result comes back as a queued call, so Done
    // cannot run before the caller holds the ticket.
    pump();
    return ticket;
}

void ThumbnailScheduler::Touch(Ticket& T) {
    // Once a ticket has left the queue its place no longer matters.
    if (T.FState != Ticket::State::Waiting) return;
    T.FPass = FPass;
    T.FOrder = ++FOrder;
}

// A running decode is not interrupted: it keeps its slot until finished() sees the Cancelled state
// and skips the delivery. A ticket already delivered keeps its state.
void ThumbnailScheduler::Cancel(Ticket& T) {
    if (T.FState == Ticket::State::Waiting) {
        auto i = std::find_if(FWaiting.begin(), FWaiting.end(),
                              [&](const std::shared_ptr<Ticket>& w) { return w.get() == &T; });
        if (i != FWaiting.end()) FWaiting.erase(i);
    }
    if (T.pending()) T.FState = Ticket::State::Cancelled;
    T.FDone = nullptr; // what it captured may be going away
}

void ThumbnailScheduler::SetMaxRunning(int N) {
    // Lowering the limit stops nothing that runs; pump() just starts no more until FRunning has
    // fallen below it. A negative N counts as 0.
    FMaxRunning = std::max(0, N);
    pump();
}

void ThumbnailScheduler::pump() {
    while (FRunning < FMaxRunning && !FWaiting.empty()) {
        // First: touched in the latest pass, then touched earlier in that pass.
        auto best = std::min_element(
            FWaiting.begin(), FWaiting.end(),
            [](const std::shared_ptr<Ticket>& a, const std::shared_ptr<Ticket>& b) {
                // With waiting tickets of pass 2, order 5 and pass 3, orders 7 and 9, the choice
                // goes 7, 9, 5.
                return a->FPass != b->FPass ? a->FPass > b->FPass : a->FOrder < b->FOrder;
            });
        std::shared_ptr<Ticket> ticket = std::move(*best);
        FWaiting.erase(best);
        ticket->FState = Ticket::State::Running;
        FPeak = std::max(FPeak, ++FRunning);
        // The worker gets a copy of the request; the ticket stays in the UI thread's hands (the
        // job only carries it back in the queued call).
        DecodePool::instance().submit([request = ticket->FRequest, ticket]() mutable {
            ThumbnailOutcome outcome = DecodeThumbnail(request);
            // Without an application object no event loop could carry the outcome back, so it is
            // dropped.
            QCoreApplication* app = QCoreApplication::instance();
            if (!app) return;
            QMetaObject::invokeMethod(
                app,
                [ticket = std::move(ticket), outcome = std::move(outcome)] {
                    ThumbnailScheduler::instance().finished(ticket, outcome);
                },
                Qt::QueuedConnection);
        });
    }
}

void ThumbnailScheduler::finished(const std::shared_ptr<Ticket>& T,
                                  const ThumbnailOutcome& Outcome) {
    // The slot is freed for cancelled tickets too, since their decode took one all the same.
    --FRunning;
    if (!Outcome.Error.isEmpty()) qCInfo(lcImaging, "thumbnail: %s", qPrintable(Outcome.Error));
    if (T->FState == Ticket::State::Running) {
        // State and callback are settled before the call, so Done may itself cancel this ticket or
        // schedule another: Cancel then clears an FDone already moved from, not the function being
        // run.
        T->FState = Ticket::State::Delivered;
        Delivery done = std::move(T->FDone);
        if (done) done(Outcome);
    }
    // Pumping after the delivery lets touches and cancels made in Done count in the next choice.
    pump();
}

} // namespace quillo
