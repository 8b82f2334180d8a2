// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/picture_delegate.h"

#include "lists/picture_list.h"
#include "lists/picture_list_model.h"

#include <QApplication>
#include <QPainter>

namespace quillo {

// The list is also the QObject parent, so it deletes the delegate; FList is only borrowed.
TPictureDelegate::TPictureDelegate(TPictureList* List) : QStyledItemDelegate(List), FList(List) {}

// Both paint and sizeHint go through here, so the measured entry and the drawn one have the same
// layout.
void TPictureDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The style reserves room for an icon only with this flag. The icon itself is left null below,
    // so the area stays empty for paint to fill.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(FList->ThumbWidth() + 2, FList->ThumbHeight() + 2);
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationAlignment = Qt::AlignCenter;
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    option->icon = QIcon();
}

// With a thumbnail width of 100 and an icon area 120 wide, left is (120 - 101) / 2 = 9 and the
// frame is 102 wide, leaving 9 pixels on the right.
QRect TPictureDelegate::FrameRect(const QRect& IconRect, int ThumbWidth, int ThumbHeight) {
    const int left = IconRect.left() + (IconRect.width() - (ThumbWidth + 1)) / 2;
    const int top = IconRect.top() + (IconRect.height() - (ThumbHeight + 1)) / 2;
    return QRect(left, top, ThumbWidth + 2, ThumbHeight + 2);
}

void TPictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* view = opt.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);

    const int w = FList->ThumbWidth();
    const int h = FList->ThumbHeight();
    // Must use the same opt as the drawing above, or the frame would not sit in the area the style
    // left free.
    const QRect icon = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, view);
    const QRect frame = FrameRect(icon, w, h);
    const bool selected = opt.state & QStyle::State_Selected;
    // The view goes on to draw other entries with this painter, so the pen and brush are put back
    // at the end.
    painter->save();
    painter->setPen(selected ? opt.palette.color(QPalette::Highlight) : QColor(0xC0, 0xC0, 0xC0));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, hence the
    // -1.
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    // Without its border the frame is exactly ThumbWidth by ThumbHeight.
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    const QImage thumb = index.data(TPictureListModel::ThumbnailRole).value<QImage>();
    if (!thumb.isNull()) {
        // Centred in device pixels, so that a thumbnail decoded at the device size lands on
        // whole device pixels and is drawn unscaled.
        const qreal ratio = thumb.devicePixelRatio();
        // At ratio 1.5 a 100 wide box has 150 device pixels; a 121 pixel thumbnail gets left = 29
        // / 2 = 14, drawn at 14 / 1.5 = 9.33, which is why the position is a QPointF.
        const int left = (qRound(inner.width() * ratio) - thumb.width()) / 2;
        const int top = (qRound(inner.height() * ratio) - thumb.height()) / 2;
        painter->drawImage(QPointF(inner.left() + left / ratio, inner.top() + top / ratio), thumb);
    }
    painter->restore();
}

QSize TPictureDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* view = opt.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), view);
}

} // namespace quillo
