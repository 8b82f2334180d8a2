// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/picture_view.h"

#include "imaging/view_scaler.h"
#include "imaging/viewer_zoom.h"

#include <QPaintEvent>
#include <QPainter>

namespace quillo {

// Draws a picture at a zoom from two sources, the full picture and a preview. A change of picture
// or zoom ends in relayout, which fits the widget to the zoomed size and asks for a repaint;
// paintEvent then renders magnified parts directly, or draws from a reduced copy made on first
// need. That copy is reused while its zoom matches, so code that changes the pixels must drop it.
TPictureView::TPictureView(QWidget* Parent) : QWidget(Parent) {
    // Qt no longer clears the background, so paintEvent has to cover the whole exposed area; hence
    // its closing white fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
}

void TPictureView::SetPicture(const TRGBImage* Full, std::shared_ptr<const TRGBImage> Preview,
                              QSize FullSize) {
    FFull = Full && Full->HasImage() ? Full : nullptr;
    FPreview = std::move(Preview);
    FFullSize = FFull ? QSize(FFull->Width(), FFull->Height()) : FullSize;
    FViewImage = QImage();
    FViewZoom = 0;
    pictureChanged();
    relayout();
}

// The reduced copy is kept, since a preview shows the same pixels. With a null Full the old size
// stays, so the preview keeps its layout.
void TPictureView::SetFull(const TRGBImage* Full) {
    FFull = Full && Full->HasImage() ? Full : nullptr;
    if (FFull) FFullSize = QSize(FFull->Width(), FFull->Height());
    pictureChanged();
    relayout();
}

void TPictureView::FullChanged() {
    // reducedCopy prefers the preview, so keeping it would bring back the picture from before the
    // edit.
    FPreview.reset();
    if (FFull) FFullSize = QSize(FFull->Width(), FFull->Height());
    FViewImage = QImage();
    FViewZoom = 0;
    pictureChanged();
    relayout();
}

void TPictureView::pictureChanged() {
    const TRGBImage* shown = FFull ? FFull : FPreview.get();
    FSpace = shown ? shown->Metadata().ColorSpace() : QColorSpace();
    emit PictureChanged();
}

void TPictureView::SetLiveFilter(std::function<void(QImage&)> Filter) {
    FLiveFilter = std::move(Filter);
    update();
}

void TPictureView::SetZoom(int Percent) {
    if (Percent == FZoom) return;
    FZoom = Percent;
    relayout();
}

bool TPictureView::Honours(int Percent) const {
    if (FFull) return true;
    if (!FPreview || Percent >= 100) return false;
    // The preview is an exact reduction of the file's pixels: while it is at least as large as
    // the target, reducing it further gives what reducing the full picture would, far faster.
    const QSize target = ZoomedSize(FFullSize, Percent);
    // Both sides must suffice: for a target of 1000 x 750, a preview of 1200 x 700 fails on its
    // height.
    return FPreview->Width() >= target.width() && FPreview->Height() >= target.height();
}

void TPictureView::relayout() {
    const QSize size = (FFull || FPreview) ? ZoomedSize(FFullSize, FZoom) : QSize(0, 0);
    if (size != this->size()) setFixedSize(size);
    update();
}

const QImage* TPictureView::reducedCopy() {
    if (FViewZoom == FZoom && !FViewImage.isNull()) return &FViewImage;
    const QSize target = ZoomedSize(FFullSize, FZoom);
    if (target.isEmpty() || !Honours(FZoom)) return nullptr;
    // The preview is the cheaper source whenever it is large enough.
    const bool previewSuffices =
        FPreview && FPreview->Width() >= target.width() && FPreview->Height() >= target.height();
    // Never null here: Honours has passed, so without a sufficient preview there is a full
    // picture.
    const TRGBImage* source = previewSuffices ? FPreview.get() : FFull;
    TRGBImage copy = ScalePicture(*source, target.width(), target.height());
    copy.SetMetadata(source->Metadata());
    FViewImage = copy.ToDisplayImage();
    FViewZoom = FZoom;
    return FViewImage.isNull() ? nullptr : &FViewImage;
}

void TPictureView::paintEvent(QPaintEvent* Event) {
    QPainter painter(this);
    const QRect area = Event->rect();
    if (FZoom >= 100 && FFull) {
        QImage part = RenderMagnified(*FFull, FZoom, area);
        ConvertToDisplayColours(part, FSpace);
        if (FLiveFilter) FLiveFilter(part);
        painter.drawImage(area.topLeft(), part);
        return;
    }
    if (FZoom < 100) {
        if (const QImage* copy = reducedCopy()) {
            if (FLiveFilter) {
                // The filter works on a copy of the exposed part; run on the kept image, it would
                // be applied again at each repaint.
                QImage part = copy->copy(area);
                FLiveFilter(part);
                painter.drawImage(area.topLeft(), part);
                return;
            }
            painter.drawImage(area.topLeft(), *copy, area);
            return;
        }
    }
    // Nothing that can be shown at this zoom (unreadable, or the full picture not handed over).
    painter.fillRect(area, Qt::white);
}

} // namespace quillo
