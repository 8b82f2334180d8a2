// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes an item view a drop target run by two handlers: Over answers whether the entries
// dragged from Source may be dropped at Pos (viewport coordinates), Drop does it. Drags started
// inside this program go to these; drags of files from other programs (text/uri-list) only to
// the handlers given with AcceptFiles. The view's own drop handling is bypassed. A drop is
// always a copy, so the source never removes what was dragged. Drop runs from the event loop
// right after the drag has ended (not at all when the source is gone by then).
// Ownership: a child of the view. Thread: UI thread only.
#include <QList>
#include <QObject>
#include <QPoint>
#include <QUrl>
#include <functional>

class QAbstractItemView;
class QMimeData;

namespace quillo {

class TDropTarget : public QObject {
    Q_OBJECT
public:
    using TDragOver = std::function<bool(QObject* Source, const QPoint& Pos)>;
    using TDragDrop = std::function<void(QObject* Source, const QPoint& Pos)>;

    using TFilesOver = std::function<bool(const QList<QUrl>& Urls, const QPoint& Pos)>;
    using TFilesDrop = std::function<void(const QList<QUrl>& Urls, const QPoint& Pos)>;

    TDropTarget(QAbstractItemView* View, TDragOver Over, TDragDrop Drop);
    // Takes file addresses dragged from other programs (a file manager) as well.
    void AcceptFiles(TFilesOver Over, TFilesDrop Drop);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool filesOver(const QMimeData* Data, const QPoint& Pos) const;

    TDragOver FOver;
    TDragDrop FDrop;
    TFilesOver FFilesOver;
    TFilesDrop FFilesDrop;
};

} // namespace quillo
