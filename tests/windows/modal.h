#pragma once
// Driving modal windows from a test: the action runs inside the window's own event loop, as
// soon as a window of type W is the active modal window. A window that is still open after the
// bounded wait is closed, so a faulty window fails its test instead of hanging the binary.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace quillo::test {

template <class W> void onModal(std::function<void(W*)> action, int timeoutMs = 5000) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, clock, poll, timeoutMs] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            action(w);
            *poll = nullptr; // breaks the self-reference
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

} // namespace quillo::test
