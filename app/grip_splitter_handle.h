// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A splitter handle painted flat in the window colour. When a grip source is set and visible,
// three grip dots are drawn centred across the handle: at the vertical centre of the source
// (mapped into the handle) and 5 pixels above and below it, so the handle between the two
// main panes points at the splitter of the left pane. Thread: UI thread only.
#include <QPointer>
#include <QSplitterHandle>

namespace quillo {

class TGripSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    TGripSplitterHandle(Qt::Orientation Orientation, QSplitter* Parent);

    // The widget whose vertical centre carries the dots (not owned; may go away).
    void SetGripSource(QWidget* Source);
    QWidget* GripSource() const { return FGripSource; }

    // Draws one grip dot of nine pixels around (X, Y).
    static void DrawDot(QPainter& Painter, int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> FGripSource;
};

} // namespace quillo
