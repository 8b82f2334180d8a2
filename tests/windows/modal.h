// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Driving modal windows from a test: the action runs inside the window's own event loop, as
// soon as a window of type W is the active modal window. A window that is still open after the
// bounded wait is closed, so a faulty window fails its test instead of hanging the binary.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace quillo::test {

// Returns the poll, which a caller whose action refers to its own locals deletes before they go
// (a poll still waiting would otherwise act on the next test's window).
template <class W> QPointer<QTimer> onModal(std::function<void(W*)> action, int timeoutMs = 5000) {
    // Owned by the application, so a poll still waiting when the test ends is freed with it.
    auto* timer = new QTimer(qApp);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, clock, timeoutMs] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop(); // the action may open further modal windows
            action(w);
            timer->deleteLater();
            return;
        }
        if (clock.elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
    return timer;
}

} // namespace quillo::test
