// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/decode_pool.h"

#include <QCoreApplication>
#include <QPointer>

namespace quillo {

DecodePool& DecodePool::instance() {
    static DecodePool pool;
    return pool;
}

DecodePool::DecodePool() : FPool(TPictureWorkers::Pool()) {}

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
    // Delivery is always a queued call on the application object, and the context is checked on
    // its own thread. (A future continuation bound to the context would run synchronously inside
    // this call when the job finished before it was attached, and would read the context pointer
    // on the worker while the context may be going away.)
    Q_ASSERT(Context && Context->thread() == QCoreApplication::instance()->thread());
    submit(
        [FileName, Box, guard = QPointer<QObject>(Context), done = std::move(Done)] {
            ThumbnailResult result = LoadThumbnail(FileName, Box.width(), Box.height());
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app,
                    [guard, done, result = std::move(result)] {
                        if (guard) done(result);
                    },
                    Qt::QueuedConnection);
        },
        Priority);
}

void DecodePool::cancelPending() {
    FPool.clear();
}

bool DecodePool::waitForDone(int Msecs) {
    return FPool.waitForDone(Msecs);
}

} // namespace quillo
