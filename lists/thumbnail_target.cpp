#include "lists/thumbnail_target.h"

#include "lists/list_message.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>

namespace quillo {

namespace {
QMutex g_lock;
QHash<TThumbnailTarget*, QObject*>& windows() {
    static QHash<TThumbnailTarget*, QObject*> w;
    return w;
}
} // namespace

TThumbnailTarget::~TThumbnailTarget() {
    UnregisterWindow();
}

void TThumbnailTarget::RegisterWindow(QObject* Window) {
    QMutexLocker lock(&g_lock);
    windows().insert(this, Window);
}

void TThumbnailTarget::UnregisterWindow() {
    QMutexLocker lock(&g_lock);
    windows().remove(this);
}

bool TThumbnailTarget::Alive(const TThumbnailTarget* Target) {
    QMutexLocker lock(&g_lock);
    return windows().contains(const_cast<TThumbnailTarget*>(Target));
}

bool TThumbnailTarget::PostThumbnailReady(TThumbnailTarget* Target, TPictureItem* Item) {
    // Posting under the lock keeps the window alive until the event is queued; Qt drops the
    // event if the window is destroyed before it is delivered.
    QMutexLocker lock(&g_lock);
    QObject* window = windows().value(Target);
    if (!window) return false;
    QCoreApplication::postEvent(window, new TListMessage(WM_THUMBNAILREADY, Item));
    return true;
}

} // namespace quillo
