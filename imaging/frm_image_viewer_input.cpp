// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmImageViewer: keys, the mouse wheel and dragging, fullscreen and the slideshow. The window
// sees keys and mouse events before its controls: the scroll box would take the arrows, the page
// keys and the wheel for itself.
#include "base/globals.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/picture_view.h"
#include "imaging/viewer_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>

namespace quillo {

namespace {

// Pixels the scroll box moves per timer tick while an arrow key is held.
constexpr int kArrowStep = 16;

// +1 for a zoom-in key, -1 for a zoom-out key, 0 for any other. The keypad keys are handled
// here and not only as shortcuts: on X11 a shortcut bound to the keypad modifier never fires.
int zoomKeyStep(const QKeyEvent* Key) {
    const Qt::KeyboardModifiers m = Key->modifiers();
    if (m & (Qt::AltModifier | Qt::MetaModifier)) return 0;
    const bool keypad = (m & Qt::KeypadModifier) && !(m & Qt::ControlModifier);
    const bool control = m & Qt::ControlModifier;
    switch (Key->key()) {
    case Qt::Key_Plus:
        return keypad || control ? 1 : 0;
    case Qt::Key_Equal: // Ctrl+= is Ctrl++ without Shift
        return control ? 1 : 0;
    case Qt::Key_Minus:
        return keypad || control ? -1 : 0;
    default:
        return 0;
    }
}

} // namespace

bool TfrmImageViewer::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type t = Event->type();
    if (!Watched->isWidgetType()) return QDialog::eventFilter(Watched, Event);
    auto* widget = static_cast<QWidget*>(Watched);
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && widget->window() == this) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (t == QEvent::KeyRelease) {
            if (!key->isAutoRepeat()) FHeldKeys.erase(key->key());
            return false;
        }
        return HandleKey(key);
    }
    if (sbMain && (widget == imgMain || widget == sbMain->viewport())) {
        switch (t) {
        case QEvent::Wheel:
            return HandleWheel(widget, static_cast<QWheelEvent*>(Event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return HandleDrag(static_cast<QMouseEvent*>(Event));
        default:
            break;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

bool TfrmImageViewer::HandleKey(QKeyEvent* Event) {
    if (HandleToolKey(Event)) return true;
    if (const int step = zoomKeyStep(Event)) {
        (step > 0 ? actZoomIn : actZoomOut)->trigger();
        return true;
    }
    if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    switch (Event->key()) {
    case Qt::Key_Escape:
        if (FSlideshow)
            StopSlideshow();
        else if (windowState() & Qt::WindowFullScreen)
            ToggleFullScreen();
        else
            close();
        return true;
    case Qt::Key_F11:
        ToggleFullScreen();
        return true;
    case Qt::Key_F5:
        StartSlideshow();
        return true;
    case Qt::Key_Space:
        if (!FSlideshow) return false;
        PauseSlideshow(tmrSlideshow.isActive());
        return true;
    case Qt::Key_PageUp:
        Run([this] { ShowPrevious(); });
        return true;
    case Qt::Key_PageDown:
        Run([this] { ShowNext(); });
        return true;
    case Qt::Key_Home:
        Run([this] { ShowFirst(); });
        return true;
    case Qt::Key_End:
        Run([this] { ShowLast(); });
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        FHeldKeys.insert(Event->key());
        return true;
    default:
        return false;
    }
}

bool TfrmImageViewer::HandleWheel(QWidget* Over, QWheelEvent* Event) {
    if (!(Event->modifiers() & Qt::ControlModifier)) return false; // the scroll box scrolls
    const int delta = Event->angleDelta().y();
    if (delta == 0) return true;
    QWidget* viewport = sbMain->viewport();
    const QPoint at = Over->mapTo(viewport, Event->position().toPoint());
    // The picture point under the cursor, as a fraction of the picture, stays under it.
    const QSize before = imgMain->size();
    const QPoint inPicture = imgMain->mapFrom(viewport, at);
    const double fx = before.width() > 0 ? double(inPicture.x()) / before.width() : 0;
    const double fy = before.height() > 0 ? double(inPicture.y()) / before.height() : 0;
    Run([this, delta] { SetZoom(FZoom + (delta > 0 ? 10 : -10)); });
    const QSize after = imgMain->size();
    sbMain->horizontalScrollBar()->setValue(int(fx * after.width()) - at.x());
    sbMain->verticalScrollBar()->setValue(int(fy * after.height()) - at.y());
    return true;
}

bool TfrmImageViewer::HandleDrag(QMouseEvent* Event) {
    QScrollBar* h = sbMain->horizontalScrollBar();
    QScrollBar* v = sbMain->verticalScrollBar();
    const QPoint at = Event->globalPosition().toPoint();
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        if (Event->button() != Qt::LeftButton) return false;
        FDragging = true;
        FDragFrom = at;
        FDragScroll = QPoint(h->value(), v->value());
        imgMain->setCursor(Qt::ClosedHandCursor);
        return true;
    case QEvent::MouseMove:
        if (!FDragging) {
            FullScreenHeaderFollows(at);
            return false;
        }
        // The picture follows the mouse: dragging right shows more of the left.
        h->setValue(FDragScroll.x() - (at.x() - FDragFrom.x()));
        v->setValue(FDragScroll.y() - (at.y() - FDragFrom.y()));
        return true;
    case QEvent::MouseButtonRelease:
        if (!FDragging || Event->button() != Qt::LeftButton) return false;
        FDragging = false;
        imgMain->unsetCursor();
        return true;
    default:
        return false;
    }
}

void TfrmImageViewer::ToggleFullScreen() {
    const bool full = !(windowState() & Qt::WindowFullScreen);
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    pnlClient->setVisible(!full);
    // Moves without a button held tell when the mouse reaches the top edge.
    imgMain->setMouseTracking(full);
    sbMain->viewport()->setMouseTracking(full);
}

void TfrmImageViewer::FullScreenHeaderFollows(QPoint Global) {
    if (!(windowState() & Qt::WindowFullScreen)) return;
    const int y = mapFromGlobal(Global).y();
    // The commands come back while the mouse is at the top edge and go when it moves away
    // down the picture.
    if (y <= 2)
        pnlClient->show();
    else if (pnlClient->isVisible() && y > pnlClient->height() + 16)
        pnlClient->hide();
}

void TfrmImageViewer::StartSlideshow() {
    if (!FPictureList || FPictureList->ItemCount() < 2) return;
    TOptions* o = Options;
    const int seconds =
        std::clamp(o ? o->Option(OptionKey::SlideshowInterval).AsInteger() : 4, 1, 3600);
    tmrSlideshow.setInterval(seconds * 1000);
    FSlideshow = true;
    tmrSlideshow.start();
}

void TfrmImageViewer::StopSlideshow() {
    FSlideshow = false;
    tmrSlideshow.stop();
}

void TfrmImageViewer::PauseSlideshow(bool Paused) {
    if (!FSlideshow) return;
    if (Paused)
        tmrSlideshow.stop();
    else
        tmrSlideshow.start();
}

void TfrmImageViewer::SlideshowAdvance() {
    if (!FSlideshow) return;
    if (!FPictureList || FIndex >= FPictureList->ItemCount() - 1) {
        StopSlideshow();
        return;
    }
    // As Page Down: the picture after the new one is decoded ahead.
    Run([this] { ShowNext(); });
}

void TfrmImageViewer::tmrSelectionTimer() {
    if (FHeldKeys.empty() || !sbMain) return;
    const auto held = [this](int k) { return FHeldKeys.count(k) > 0; };
    QScrollBar* h = sbMain->horizontalScrollBar();
    QScrollBar* v = sbMain->verticalScrollBar();
    if (held(Qt::Key_Right))
        h->setValue(h->value() + kArrowStep);
    else if (held(Qt::Key_Left))
        h->setValue(h->value() - kArrowStep);
    if (held(Qt::Key_Down))
        v->setValue(v->value() + kArrowStep);
    else if (held(Qt::Key_Up))
        v->setValue(v->value() - kArrowStep);
}

} // namespace quillo
