// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's drawn rectangle over its picture view: the crop tool's rectangle with its eight
// handles and the picture outside it dimmed (Mode::Crop), or a box dragged anew each time and
// handed over when the button goes up (Mode::Box, for red eyes). It covers the view and follows
// its size (zooms); positions are turned into picture pixels at the view's zoom. When the shown
// picture changes size (an undo), the crop rectangle starts again on the new picture.
//
// Thread: UI thread only.
#include "imaging/crop_tool.h"

#include <QWidget>
#include <functional>

namespace quillo {

class TPictureView;

class CropOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Crop, Box };
    CropOverlay(TPictureView* View, Mode Kind);

    Mode mode() const { return FMode; }
    CropTool& tool() { return FTool; }
    const CropTool& tool() const { return FTool; }
    // The rectangle changed (Crop mode), after a drag step or a change of aspect.
    std::function<void()> OnChanged;
    // A box was dragged (Box mode), in picture pixels; never empty.
    std::function<void(const QRect&)> OnBox;

    // Between the view's pixels and the picture's.
    QPoint toPicture(QPoint At) const;
    QRect toView(const QRect& Picture) const;
    // Call after changing the tool's aspect or rectangle.
    void toolChanged();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void followView();
    int reach() const;

    TPictureView* FView;
    Mode FMode;
    CropTool FTool;
    bool FBoxDragging = false;
    QPoint FBoxFrom;
    QRect FBox; // the box being dragged, picture pixels
};

} // namespace quillo
