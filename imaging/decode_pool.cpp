#include "imaging/decode_pool.h"

#include <QtConcurrent/qtconcurrenttask.h>

namespace quillo {

DecodePool& DecodePool::instance() {
    static DecodePool pool;
    return pool;
}

DecodePool::DecodePool() {
    FPool.setMaxThreadCount(MaxWorkers);
    FPool.setObjectName(QStringLiteral("DecodePool"));
}

DecodePool::~DecodePool() {
    FPool.clear();
    FPool.waitForDone();
}

void DecodePool::submit(std::function<void()> Job, int Priority) {
    FPool.start(
        [job = std::move(Job)] {
            try {
                job();
            } catch (...) {
                // A failing job must not take the worker (and the process) down.
            }
        },
        Priority);
}

void DecodePool::submitThumbnail(const QString& FileName, QSize Box, QObject* Context,
                                 std::function<void(const ThumbnailResult&)> Done, int Priority) {
    // The continuation runs on Context's thread, and not at all once Context is gone.
    QtConcurrent::task(
        [FileName, Box] { return LoadThumbnail(FileName, Box.width(), Box.height()); })
        .onThreadPool(FPool)
        .withPriority(Priority)
        .spawn()
        .then(Context, [done = std::move(Done)](const ThumbnailResult& result) { done(result); });
}

void DecodePool::cancelPending() {
    FPool.clear();
}

bool DecodePool::waitForDone(int Msecs) {
    return FPool.waitForDone(Msecs);
}

} // namespace quillo
