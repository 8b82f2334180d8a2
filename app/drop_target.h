#pragma once
// Makes an item view a drop target run by two handlers: Over answers whether the entries
// dragged from Source may be dropped at Pos (viewport coordinates), Drop does it. Only drags
// started inside this program are considered; the view's own drop handling is bypassed. A
// drop is always a copy, so the source view never removes what was dragged. Drop runs from
// the event loop right after the drag has ended (not at all when the source is gone by then).
// Ownership: a child of the view. Thread: UI thread only.
#include <QObject>
#include <QPoint>
#include <functional>

class QAbstractItemView;

namespace quillo {

class TDropTarget : public QObject {
    Q_OBJECT
public:
    using TDragOver = std::function<bool(QObject* Source, const QPoint& Pos)>;
    using TDragDrop = std::function<void(QObject* Source, const QPoint& Pos)>;

    TDropTarget(QAbstractItemView* View, TDragOver Over, TDragDrop Drop);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TDragOver FOver;
    TDragDrop FDrop;
};

} // namespace quillo
