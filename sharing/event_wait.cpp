#include "sharing/event_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace quillo {

void WaitProcessingEvents(int Milliseconds) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        QThread::msleep(static_cast<unsigned long>(Milliseconds));
        return;
    }
    QEventLoop wait;
    QTimer::singleShot(Milliseconds, &wait, &QEventLoop::quit);
    wait.exec();
}

} // namespace quillo
