// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/crop_tool.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace quillo {

namespace {

// Turns presses and moves in picture pixels into a crop rectangle, and cuts a picture to such a
// rectangle. A press records the pointer, the rectangle and the part taken; each move then
// computes the rectangle afresh from that record, so rounding does not build up over a drag, and a
// release ends it. Corner drags and new rectangles grow from a fixed anchor, while edges have
// their own calculation. Changes of aspect or orientation refit the current rectangle instead.
// Right and bottom are computed as position plus size, one past the last pixel, so coordinates run
// from 0 up to the full width or height.
int rounded(double V) {
    return int(std::lround(V));
}

bool isCorner(CropTool::Handle H) {
    return H == CropTool::Handle::TopLeft || H == CropTool::Handle::TopRight ||
           H == CropTool::Handle::BottomLeft || H == CropTool::Handle::BottomRight;
}

// A rectangle moved inside Bounds (it is no larger than Bounds).
QRect keptInside(QRect R, QSize Bounds) {
    // R must fit in Bounds: a larger one would give std::clamp an upper limit below its lower one,
    // which is undefined.
    R.moveLeft(std::clamp(R.left(), 0, Bounds.width() - R.width()));
    R.moveTop(std::clamp(R.top(), 0, Bounds.height() - R.height()));
    return R;
}

} // namespace

// An empty size is raised to 1 x 1, so that the divisions by a side and the clamps to 1 or more
// stay valid. A square picture counts as landscape.
CropTool::CropTool(QSize Picture)
    : FPicture(Picture.expandedTo(QSize(1, 1))), FRect(QPoint(0, 0), FPicture),
      FPortrait(Picture.height() > Picture.width()) {}

QStringList CropTool::aspectNames() {
    return {QCoreApplication::translate("CropTool", "Free"),
            QCoreApplication::translate("CropTool", "Original"),
            QStringLiteral("1:1"),
            QStringLiteral("3:2"),
            QStringLiteral("4:3"),
            QStringLiteral("16:9")};
}

double CropTool::ratio() const {
    double landscape = 0;
    switch (FAspect) {
    case CropAspect::Free:
        return 0;
    case CropAspect::Original:
        // Longer side over shorter, whichever way the picture lies, so that the orientation alone
        // decides the final ratio: 3000 x 4000 gives 4/3 here and 3/4 when portrait.
        landscape = double(std::max(FPicture.width(), FPicture.height())) /
                    std::min(FPicture.width(), FPicture.height());
        break;
    case CropAspect::Square:
        return 1;
    case CropAspect::ThreeTwo:
        landscape = 3.0 / 2.0;
        break;
    case CropAspect::FourThree:
        landscape = 4.0 / 3.0;
        break;
    case CropAspect::SixteenNine:
        landscape = 16.0 / 9.0;
        break;
    }
    return FPortrait ? 1 / landscape : landscape;
}

// Does not count as choosing a rectangle: FChosen stays as it was, so a press inside the starting
// rectangle still begins a new one.
void CropTool::setAspect(CropAspect Aspect) {
    FAspect = Aspect;
    FRect = fitted(FRect);
}

void CropTool::setPortrait(bool Portrait) {
    FPortrait = Portrait;
    FRect = fitted(FRect);
}

void CropTool::setRect(const QRect& Rect) {
    FChosen = true;
    const QRect inside = Rect.intersected(QRect(QPoint(0, 0), FPicture));
    // A rectangle that misses the picture altogether falls back to the whole picture.
    FRect = fitted(inside.isEmpty() ? QRect(QPoint(0, 0), FPicture) : inside);
}

QRect CropTool::fitted(QRect Rect) const {
    const double r = ratio();
    if (r <= 0) return keptInside(Rect, FPicture);
    // The same area at the new ratio, around the same centre, no larger than the picture.
    const double area = double(Rect.width()) * Rect.height();
    // From w * h = area and w / h = r follows w = sqrt(area * r). The whole of a 4000 x 3000
    // picture at 1:1 gives 3464 x 3464, which the height then cuts to 3000 x 3000. The second cut
    // only shrinks w, so the first limit still holds.
    double w = std::sqrt(area * r), h = w / r;
    if (w > FPicture.width()) w = FPicture.width(), h = w / r;
    if (h > FPicture.height()) h = FPicture.height(), w = h * r;
    const int iw = std::clamp(rounded(w), 1, FPicture.width());
    // Taken from the rounded width rather than from h, so that the two whole numbers match the
    // ratio as closely as they can.
    const int ih = std::clamp(rounded(iw / r), 1, FPicture.height());
    const QPoint centre = Rect.center();
    return keptInside(QRect(centre.x() - iw / 2, centre.y() - ih / 2, iw, ih), FPicture);
}

QRect CropTool::fromAnchor(QPoint Anchor, QPoint At) const {
    const int W = FPicture.width(), H = FPicture.height();
    Anchor = QPoint(std::clamp(Anchor.x(), 0, W), std::clamp(Anchor.y(), 0, H));
    At = QPoint(std::clamp(At.x(), 0, W), std::clamp(At.y(), 0, H));
    const int dx = At.x() - Anchor.x(), dy = At.y() - Anchor.y();
    // Towards the pointer; from an anchor on the far edge, away from it.
    const bool right = Anchor.x() == W ? false : Anchor.x() == 0 || dx >= 0;
    const bool down = Anchor.y() == H ? false : Anchor.y() == 0 || dy >= 0;
    // The directions chosen above leave at least one pixel of room on each axis, so the minimum
    // size of 1 below still fits in the picture.
    const int roomW = right ? W - Anchor.x() : Anchor.x();
    const int roomH = down ? H - Anchor.y() : Anchor.y();
    int w = std::min(std::abs(dx), roomW), h = std::min(std::abs(dy), roomH);
    // At 3:2, a pointer 300 across and 100 down gives 300 x 200: the side that is too short grows.
    // With only 150 of room below, that becomes 225 x 150.
    if (const double r = ratio(); r > 0) {
        // The rectangle of the aspect that reaches the pointer, cut to the room there is.
        if (w >= h * r)
            h = rounded(w / r);
        else
            w = rounded(h * r);
        if (w > roomW) w = roomW, h = rounded(w / r);
        if (h > roomH) h = roomH, w = rounded(h * r);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return QRect(right ? Anchor.x() : Anchor.x() - w, down ? Anchor.y() : Anchor.y() - h, w, h);
}

QRect CropTool::resizedEdge(Handle Edge, QPoint At) const {
    const QRect& p = FPressRect;
    const int W = FPicture.width(), H = FPicture.height();
    const int left = p.x(), top = p.y(), right = p.x() + p.width(), bottom = p.y() + p.height();
    // The edge moves by the pointer's offset since the press, so a press slightly beside it causes
    // no jump.
    const QPoint d = At - FPressAt;
    const bool horizontal = Edge == Handle::Left || Edge == Handle::Right;
    // The moving edge, never past the opposite one nor out of the picture.
    int a = left, b = right, c = top, e = bottom; // the rectangle [a, b) x [c, e)
    if (Edge == Handle::Left) a = std::clamp(left + d.x(), 0, right - 1);
    if (Edge == Handle::Right) b = std::clamp(right + d.x(), left + 1, W);
    if (Edge == Handle::Top) c = std::clamp(top + d.y(), 0, bottom - 1);
    if (Edge == Handle::Bottom) e = std::clamp(bottom + d.y(), top + 1, H);
    const double r = ratio();
    if (r <= 0) return QRect(a, c, b - a, e - c);
    // The other side follows the ratio, around the rectangle's middle on that axis.
    if (horizontal) {
        int w = b - a, h = rounded(w / r);
        if (h > H) h = H, w = rounded(h * r);
        // The height limit may have shortened w, so the left edge is set again from the right one,
        // which must not move.
        if (Edge == Handle::Left) a = b - w;
        const int mid = (top + bottom) / 2;
        const int y = std::clamp(mid - h / 2, 0, H - h);
        return QRect(a, y, w, h);
    }
    int h = e - c, w = rounded(h * r);
    if (w > W) w = W, h = rounded(w / r);
    if (Edge == Handle::Top) c = e - h;
    const int mid = (left + right) / 2;
    const int x = std::clamp(mid - w / 2, 0, W - w);
    return QRect(x, c, w, h);
}

// Edges are taken along their whole length, not only at the drawn middles, and two near edges make
// a corner, which is why corners are tested first. With edges at 0 and 10 and a reach of 8, x 4
// takes the left edge and x 5, a tie, the right one.
CropTool::Handle CropTool::handleAt(QPoint At, int Reach) const {
    const int left = FRect.x(), top = FRect.y();
    const int right = left + FRect.width(), bottom = top + FRect.height();
    const auto near = [Reach](int A, int B) { return std::abs(A - B) <= Reach; };
    const bool inX = At.x() >= left - Reach && At.x() <= right + Reach;
    const bool inY = At.y() >= top - Reach && At.y() <= bottom + Reach;
    if (!inX || !inY) return Handle::None;
    // On a rectangle too small to tell its edges apart, the nearer one; on a tie the right or
    // bottom one, so that it can grow.
    const bool l = near(At.x(), left) &&
                   (!near(At.x(), right) || std::abs(At.x() - left) < std::abs(At.x() - right));
    const bool r = near(At.x(), right) && !l;
    const bool t = near(At.y(), top) &&
                   (!near(At.y(), bottom) || std::abs(At.y() - top) < std::abs(At.y() - bottom));
    const bool b = near(At.y(), bottom) && !t;
    if (t && l) return Handle::TopLeft;
    if (t && r) return Handle::TopRight;
    if (b && l) return Handle::BottomLeft;
    if (b && r) return Handle::BottomRight;
    if (l) return Handle::Left;
    if (r) return Handle::Right;
    if (t) return Handle::Top;
    if (b) return Handle::Bottom;
    return FRect.contains(At) ? Handle::Inside : Handle::None;
}

void CropTool::press(QPoint At, int Reach) {
    FPressAt = At;
    FPressRect = FRect;
    FDrag = handleAt(At, Reach);
    if (FDrag == Handle::Inside && !FChosen) FDrag = Handle::None;
    // Must be noted before the switch, which turns None into BottomRight so that dragging() is
    // true for a new rectangle too.
    FNew = FDrag == Handle::None;
    const int left = FRect.x(), top = FRect.y();
    const int right = left + FRect.width(), bottom = top + FRect.height();
    switch (FDrag) {
    case Handle::None:
        FDrag = Handle::BottomRight; // a new rectangle grows from the press towards the pointer
        FAnchor = At;
        break;
    case Handle::TopLeft:
        FAnchor = QPoint(right, bottom);
        break;
    case Handle::TopRight:
        FAnchor = QPoint(left, bottom);
        break;
    case Handle::BottomLeft:
        FAnchor = QPoint(right, top);
        break;
    case Handle::BottomRight:
        FAnchor = QPoint(left, top);
        break;
    // Edges and Inside work from FPressRect and need no anchor.
    default:
        break;
    }
}

void CropTool::moveTo(QPoint At) {
    // A plain click where a new rectangle could start changes nothing and does not count as
    // choosing one.
    if (FDrag == Handle::None || (FNew && At == FPressAt)) return;
    FChosen = true;
    if (FNew) {
        FRect = fromAnchor(FAnchor, At);
        return;
    }
    if (FDrag == Handle::Inside) {
        FRect = keptInside(FPressRect.translated(At - FPressAt), FPicture);
        return;
    }
    if (isCorner(FDrag)) {
        // The corner follows the pointer by as much as it moved (no jump to it).
        const QPoint corner(
            FAnchor.x() == FPressRect.x() ? FPressRect.x() + FPressRect.width() : FPressRect.x(),
            FAnchor.y() == FPressRect.y() ? FPressRect.y() + FPressRect.height() : FPressRect.y());
        // With the corner at x 300, a press at 303 and a move to 320 put it at 317. Dragged past
        // the anchor, the rectangle flips to the other side, whereas an edge stops one pixel
        // short.
        FRect = fromAnchor(FAnchor, corner + (At - FPressAt));
        return;
    }
    FRect = resizedEdge(FDrag, At);
}

void CropTool::release() {
    FDrag = Handle::None;
    FNew = false;
}

bool CropPicture(TRGBImage& Image, const QRect& Rect) {
    if (!Image.HasImage() || Rect.isEmpty() ||
        !QRect(0, 0, Image.Width(), Image.Height()).contains(Rect))
        return false;
    TRGBImage cut;
    if (!cut.CreateBlank(Rect.width(), Rect.height())) return false;
    // Rows are packed at 3 bytes a pixel. In a picture 100 wide, a cut at (10, 5) starts at byte 5
    // * 300 + 30 = 1530. The std::size_t casts come before the multiplications, so large pictures
    // do not overflow int.
    const std::size_t from = std::size_t(Image.Width()) * 3, to = std::size_t(Rect.width()) * 3;
    for (int y = 0; y < Rect.height(); ++y)
        std::memcpy(cut.Pixels() + std::size_t(y) * to,
                    Image.Pixels() + std::size_t(Rect.y() + y) * from + std::size_t(Rect.x()) * 3,
                    to);
    cut.SetMetadata(Image.Metadata());
    Image = std::move(cut);
    return true;
}

QRect SnapToBlocks(const QRect& Rect, QSize Block) {
    if (Block.isEmpty()) return Rect;
    // Integer division rounds down for positions of 0 or more: with blocks of 16, x 35 and width
    // 50 become x 32 and width 53, and the right edge stays at 85.
    const int x = Rect.x() / Block.width() * Block.width();
    const int y = Rect.y() / Block.height() * Block.height();
    return QRect(x, y, Rect.x() + Rect.width() - x, Rect.y() + Rect.height() - y);
}

} // namespace quillo
