// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one scheduler of thumbnail decodes in the process. It owns the queue of waiting requests,
// hands at most MaxRunning() of them at a time to the decode pool (imaging/decode_pool.h) and
// delivers each result value to whoever asked, unless the ticket was cancelled first.
//
// Order: a waiting request is chosen when a decode slot frees up, not when it was queued. Those
// touched in the latest pass go first (a list asks for the entries it shows, in one pass), in
// the order they were touched (top left first); requests touched in earlier passes wait behind
// them.
//
// Threads: every member, and every delivery, on the UI thread. The decode itself runs on a pool
// worker over a copy of the request (DecodeThumbnail) and shares nothing; its result comes back
// as a queued call. After Cancel the delivery never comes, even for a decode already running.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace quillo {

class TThumbnailCache;

// What a decode needs, copied to the worker. An empty box asks for the pixel size only.
struct ThumbnailRequest {
    QString FileName;
    QSize Box; // in device pixels
    // The shared thumbnail cache to read and fill (imaging/thumbnail_cache.h); null: decode
    // only. Lists pass SharedThumbnailCache().
    std::shared_ptr<const TThumbnailCache> Cache;
    // The thumbnail's device pixel ratio: it is drawn in a box of Box / PixelRatio (the failure
    // mark keeps its size there).
    qreal PixelRatio = 1;
};

// What comes back: the box-sized thumbnail (white, the picture centred; the failure mark when the
// picture could not be read) and the picture's full pixel size (invalid on failure).
struct ThumbnailOutcome {
    QImage Thumbnail;
    QSize ImageSize;
    QString Error; // empty on success
};

// The decode of one request: a plain function, safe on any thread.
ThumbnailOutcome DecodeThumbnail(const ThumbnailRequest& Request);

// The pixel size of FileName as stored in the file, read from its header only; invalid when the
// file is not a picture the program reads. Any thread.
QSize ReadPictureSize(const QString& FileName);

class ThumbnailScheduler {
public:
    using Delivery = std::function<void(const ThumbnailOutcome&)>;
    class Ticket;

    static ThumbnailScheduler& instance();

    // Queues Request; Done is called on the UI thread with its outcome, unless the ticket is
    // cancelled first. The caller keeps the ticket to touch or cancel it.
    std::shared_ptr<Ticket> Schedule(ThumbnailRequest Request, Delivery Done);
    // Asked for again: a waiting request moves to the latest pass's place.
    void Touch(Ticket& T);
    // Never delivered; a waiting request leaves the queue.
    void Cancel(Ticket& T);
    // A list starts asking for the entries it shows: requests touched from now on go before all
    // that wait.
    void BeginPass() { ++FPass; }

    // Decodes handed to the pool and not yet delivered; the highest count since ResetPeak.
    int Running() const { return FRunning; }
    int PeakRunning() const { return FPeak; }
    void ResetPeak() { FPeak = FRunning; }
    // At most this many decodes at once (the pool's worker count unless tests or benchmarks
    // lower it; 0 holds every request back).
    int MaxRunning() const { return FMaxRunning; }
    void SetMaxRunning(int N);

private:
    ThumbnailScheduler();
    void pump();
    void finished(const std::shared_ptr<Ticket>& T, const ThumbnailOutcome& Outcome);

    std::vector<std::shared_ptr<Ticket>> FWaiting;
    quint64 FPass = 0;
    quint64 FOrder = 0;
    int FRunning = 0;
    int FPeak = 0;
    int FMaxRunning;
};

class ThumbnailScheduler::Ticket {
public:
    enum class State { Waiting, Running, Delivered, Cancelled };
    State state() const { return FState; }
    // True until the outcome was delivered or the ticket cancelled.
    bool pending() const { return FState == State::Waiting || FState == State::Running; }

private:
    friend class ThumbnailScheduler;
    ThumbnailRequest FRequest;
    Delivery FDone;
    State FState = State::Waiting;
    quint64 FPass = 0;
    quint64 FOrder = 0;
};

} // namespace quillo
