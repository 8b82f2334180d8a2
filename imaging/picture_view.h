// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// imgMain of the image viewer: the picture at a zoom, inside the viewer's scroll box. The
// widget has the zoomed picture's size, but only the exposed part is ever drawn, so no
// zoomed copy of a magnified picture exists: at 100 % and above each paint reads the few
// picture pixels it shows; below 100 % one box-filtered copy of the zoomed size is kept.
// Until the full picture has been decoded, a preview (a reduced decode) stands in for it, but
// only at zooms it holds enough pixels for (Honours): it is never scaled up. The owner hands
// the full picture over before it sets a zoom the preview cannot honour.
// What is drawn goes through the picture's colour profile to sRGB (ToDisplayImage): the reduced
// copy once when made, the magnified parts as they are painted.
//
// Thread: UI thread only. The full picture is not owned and must outlive its use here (the
// viewer calls SetFull again whenever it changes or goes).
#include "imaging/rgb_image.h"

#include <QColorSpace>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace quillo {

class TPictureView : public QWidget {
    Q_OBJECT
public:
    explicit TPictureView(QWidget* Parent = nullptr);

    // Shows a picture of FullSize pixels, from Full when given, else from Preview; both may be
    // missing (an unreadable picture shows nothing). Drops the reduced copy.
    void SetPicture(const TRGBImage* Full, std::shared_ptr<const TRGBImage> Preview,
                    QSize FullSize);
    // The full picture arrived; the preview is kept for the reduced copy while it suffices.
    void SetFull(const TRGBImage* Full);
    // The full picture's pixels changed (an edit): the preview no longer shows it.
    void FullChanged();
    void SetZoom(int Percent);
    int Zoom() const { return FZoom; }
    QSize PictureSize() const { return FFullSize; }
    // True when the view can show the picture at Percent from what it holds: the full picture,
    // or a preview at least as large as the zoomed picture. Otherwise it paints white.
    bool Honours(int Percent) const;
    // True when what the view paints at its zoom is exact (Honours the current zoom).
    bool Exact() const { return Honours(FZoom); }
    // What the view shows now: the full picture, else the preview, else null.
    const TRGBImage* Shown() const { return FFull ? FFull : FPreview.get(); }
    bool HasFull() const { return FFull != nullptr; }

    // A change of colours drawn over the picture without touching it (the live preview of an
    // adjustment): applied to each painted part, in screen colours. An empty function: none.
    void SetLiveFilter(std::function<void(QImage&)> Filter);

signals:
    // The picture shown was replaced, arrived whole, or was edited (not a zoom change).
    void PictureChanged();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void relayout();
    void pictureChanged();
    const QImage* reducedCopy();

    const TRGBImage* FFull = nullptr;
    std::shared_ptr<const TRGBImage> FPreview;
    QSize FFullSize;
    QColorSpace FSpace; // the shown picture's, from its profile; invalid: taken as sRGB
    int FZoom = 100;
    QImage FViewImage; // the reduced copy below 100 %, in screen colours
    int FViewZoom = 0; // zoom FViewImage was made for; 0: none
    std::function<void(QImage&)> FLiveFilter;
};

} // namespace quillo
