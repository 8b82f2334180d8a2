// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/crop_overlay.h"

#include "imaging/picture_view.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

// Half the side of a drawn handle, and how far from it a press still takes it, in view pixels.
constexpr int kHandleRadius = 4;
constexpr int kHandleReach = 8;

// The pointer over each part of the rectangle says what a drag there does.
Qt::CursorShape cursorFor(CropTool::Handle Part) {
    switch (Part) {
    case CropTool::Handle::Inside:
        return Qt::SizeAllCursor;
    case CropTool::Handle::Left:
    case CropTool::Handle::Right:
        return Qt::SizeHorCursor;
    case CropTool::Handle::Top:
    case CropTool::Handle::Bottom:
        return Qt::SizeVerCursor;
    case CropTool::Handle::TopLeft:
    case CropTool::Handle::BottomRight:
        return Qt::SizeFDiagCursor;
    case CropTool::Handle::TopRight:
    case CropTool::Handle::BottomLeft:
        return Qt::SizeBDiagCursor;
    case CropTool::Handle::None:
        break;
    }
    return Qt::CrossCursor;
}

} // namespace

// The overlay is a child of the view and shares its coordinates. It needs the event filter because
// Qt does not resize a child with its parent, and show() because a child added to a visible parent
// stays hidden.
CropOverlay::CropOverlay(TPictureView* View, Mode Kind)
    : QWidget(View), FView(View), FMode(Kind), FTool(View->PictureSize()) {
    setObjectName(QStringLiteral("shpCrop"));
    // Without tracking, moves arrive only while a button is down, and the pointer's shape could
    // not follow what it hovers over.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    View->installEventFilter(this);
    followView();
    show();
}

// Scales each axis by picture size over widget size: with 4000 picture pixels shown on 1000, x 100
// becomes 400. The result can equal the picture's width or height, or lie outside it when a drag
// leaves the widget, so the drags cut it to the picture.
QPoint CropOverlay::toPicture(QPoint At) const {
    const QSize picture = FTool.picture();
    if (width() <= 0 || height() <= 0) return {};
    return QPoint(int(std::lround(double(At.x()) * picture.width() / width())),
                  int(std::lround(double(At.y()) * picture.height() / height())));
}

// Scales both outer edges, then subtracts 1 because QRect's second point is the last pixel inside:
// at half size, x 100 with width 200 gives edges 50 and 150, so pixels 50 to 149.
QRect CropOverlay::toView(const QRect& Picture) const {
    const QSize picture = FTool.picture();
    const auto x = [&](int V) { return int(std::lround(double(V) * width() / picture.width())); };
    const auto y = [&](int V) { return int(std::lround(double(V) * height() / picture.height())); };
    return QRect(
        QPoint(x(Picture.x()), y(Picture.y())),
        QPoint(x(Picture.x() + Picture.width()) - 1, y(Picture.y() + Picture.height()) - 1));
}

// Keeps the grip about the same size on screen at any zoom: 8 view pixels are 32 picture pixels
// when 4000 are shown on 1000. On a strongly enlarged picture it stays at least 1.
int CropOverlay::reach() const {
    const int side = std::max(width(), 1);
    return std::max(1, int(std::lround(double(kHandleReach) * FTool.picture().width() / side)));
}

void CropOverlay::followView() {
    if (FView->PictureSize() != FTool.picture() && !FView->PictureSize().isEmpty()) {
        // Only the aspect is carried over. The orientation comes from the new picture's shape, and
        // a crop drag in progress ends.
        CropTool fresh(FView->PictureSize());
        fresh.setAspect(FTool.aspect());
        FTool = fresh;
        FBox = QRect();
        if (OnChanged) OnChanged();
    }
    setGeometry(FView->rect());
    update();
}

void CropOverlay::toolChanged() {
    update();
    if (OnChanged) OnChanged();
}

bool CropOverlay::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FView && Event->type() == QEvent::Resize) followView();
    return QWidget::eventFilter(Watched, Event);
}

void CropOverlay::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return;
    const QPoint at = toPicture(Event->position().toPoint());
    if (FMode == Mode::Box) {
        FBoxDragging = true;
        FBoxFrom = at;
        FBox = QRect();
    } else {
        FTool.press(at, reach());
    }
    update();
}

void CropOverlay::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint at = toPicture(Event->position().toPoint());
    if (FMode == Mode::Box) {
        if (!FBoxDragging) return;
        // The press and the pointer are corners between pixels, as for the crop rectangle.
        const QPoint low(std::min(FBoxFrom.x(), at.x()), std::min(FBoxFrom.y(), at.y()));
        const QPoint high(std::max(FBoxFrom.x(), at.x()), std::max(FBoxFrom.y(), at.y()));
        // A drag from (10, 10) to (30, 25) gives 20 x 15 pixels, and one along a straight line
        // gives an empty box.
        FBox = QRect(low, QSize(high.x() - low.x(), high.y() - low.y()))
                   .intersected(QRect(QPoint(0, 0), FTool.picture()));
        update();
        return;
    }
    if (!FTool.dragging()) {
        // Reached only between drags, so the pointer keeps the shape of the part that was taken.
        setCursor(cursorFor(FTool.handleAt(at, reach())));
        return;
    }
    FTool.moveTo(at);
    toolChanged();
}

void CropOverlay::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return;
    if (FMode == Mode::Box) {
        if (!FBoxDragging) return;
        FBoxDragging = false;
        // The drag's state is cleared before the callback, which thus finds no box in progress.
        const QRect box = FBox;
        FBox = QRect();
        update();
        if (!box.isEmpty() && OnBox) OnBox(box);
        return;
    }
    FTool.release();
    toolChanged();
}

void CropOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FMode == Mode::Box) {
        if (FBox.isEmpty()) return;
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawRect(toView(FBox));
        return;
    }
    const QRect r = toView(FTool.rect());
    // The picture outside the rectangle dimmed, the rectangle outlined, its handles drawn.
    QRegion outside(rect());
    // The region splits into rectangles that do not overlap, so the translucent fill darkens no
    // pixel twice.
    outside -= QRegion(r);
    for (const QRect& part : outside)
        painter.fillRect(part, QColor(0, 0, 0, 120));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r);
    const int xs[] = {r.left(), r.center().x(), r.right()};
    const int ys[] = {r.top(), r.center().y(), r.bottom()};
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The 3 x 3 grid of points without its centre gives the eight handles.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                painter.drawRect(xs[i] - kHandleRadius, ys[j] - kHandleRadius, 2 * kHandleRadius,
                                 2 * kHandleRadius);
}

} // namespace quillo
