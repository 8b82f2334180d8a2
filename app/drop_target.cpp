// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drop_target.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace quillo {

TDropTarget::TDropTarget(QAbstractItemView* View, TDragOver Over, TDragDrop Drop)
    : QObject(View), FOver(std::move(Over)), FDrop(std::move(Drop)) {
    View->setAcceptDrops(true);
    View->viewport()->setAcceptDrops(true);
    View->viewport()->installEventFilter(this);
}

void TDropTarget::AcceptFiles(TFilesOver Over, TFilesDrop Drop) {
    FFilesOver = std::move(Over);
    FFilesDrop = std::move(Drop);
}

bool TDropTarget::filesOver(const QMimeData* Data, const QPoint& Pos) const {
    return FFilesOver && FFilesDrop && Data && Data->hasUrls() && FFilesOver(Data->urls(), Pos);
}

bool TDropTarget::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::DragEnter: {
        // Whether the position suits is decided while the pointer moves.
        auto* e = static_cast<QDragEnterEvent*>(Event);
        if (e->source() || (FFilesDrop && e->mimeData() && e->mimeData()->hasUrls()))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(Event);
        const QPoint pos = e->position().toPoint();
        if (e->source() ? FOver(e->source(), pos) : filesOver(e->mimeData(), pos)) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(Event);
        QObject* source = e->source();
        const QPoint pos = e->position().toPoint();
        if (source ? !FOver(source, pos) : !filesOver(e->mimeData(), pos)) {
            e->ignore();
            return true;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        // Run once the drag has ended: the drop may copy many files behind a progress window,
        // which must not happen inside the platform's drag loop. The drag's data is gone by
        // then: the addresses are copied.
        if (source) {
            QTimer::singleShot(0, this, [this, src = QPointer<QObject>(source), pos] {
                if (src) FDrop(src, pos);
            });
        } else {
            QTimer::singleShot(
                0, this, [this, urls = e->mimeData()->urls(), pos] { FFilesDrop(urls, pos); });
        }
        return true;
    }
    case QEvent::DragLeave:
        return true;
    default:
        return QObject::eventFilter(Watched, Event);
    }
}

} // namespace quillo
