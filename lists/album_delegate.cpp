// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/album_delegate.h"

#include "album/album.h"
#include "controls/palette_colours.h"

#include "lists/album_list.h"
#include "lists/album_list_model.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace quillo {

// Paints an album row in layers: fill, icon, shortened title, then the focus frame. paint takes
// the selection from the style option, but the current row, the keyboard focus and the column
// width from FList; Background turns selection, current row and focus into the fill colour.
// sizeHint uses the same column width, so the title area and the row agree.
TAlbumDelegate::TAlbumDelegate(TAlbumList* List) : QStyledItemDelegate(List), FList(List) {}

QColor TAlbumDelegate::Background(const QPalette& Palette, bool Selected, bool Current,
                                  bool HasFocus) {
    if (!Selected) return Palette.color(QPalette::Base);
    if (!HasFocus) {
        // A light grey; under a dark palette the base tinted towards the highlight, which the
        // text colour still reads on.
        if (!IsDarkPalette(Palette)) return QColor(0xEE, 0xE8, 0xE8);
        const QColor base = Palette.color(QPalette::Base);
        const QColor tint = Mixed(base, Palette.color(QPalette::Highlight), 0.35);
        // Where the highlight tint leaves the text below kMinTextContrast, the base is mixed with
        // the text colour instead.
        return ContrastRatio(Palette.color(QPalette::Text), tint) >= kMinTextContrast
                   ? tint
                   : Mixed(base, Palette.color(QPalette::Text), 0.12);
    }
    return Current ? Palette.color(QPalette::Highlight) : Palette.color(QPalette::Midlight);
}

void TAlbumDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    // A row without an album stays unpainted, and the Damaged call below can rely on a non-null
    // album.
    if (!FList->Model()->Album(index.row())) return;
    const QRect rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool current = FList->currentIndex() == index;
    const bool focus = FList->hasFocus();
    const QColor fill = Background(option.palette, selected, current, focus);
    painter->save();
    painter->fillRect(rect, fill);
    const QVariant icon = index.data(Qt::DecorationRole);
    const bool damaged = FList->Model()->Album(index.row())->Damaged();
    if (damaged)
        FList->style()
            ->standardIcon(QStyle::SP_MessageBoxWarning)
            .paint(painter, QRect(rect.left() + 2, rect.top(), 16, 16));
    else if (icon.canConvert<QIcon>())
        icon.value<QIcon>().paint(painter, QRect(rect.left() + 2, rect.top(), 16, 16));
    // The same three conditions that make Background return the highlight colour, so fill and text
    // colour change together.
    const bool highlighted = selected && current && focus;
    painter->setPen(option.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    // With the row at x 0 and a column of 200, the title runs from 24 to 199, 176 pixels; the icon
    // ends at 17.
    const QRect textRect(QPoint(rect.left() + 24, rect.top() + 2),
                         QPoint(rect.left() + FList->columnWidth(0) - 1, rect.bottom()));
    const QString title = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                        Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
    if (current && focus) {
        painter->setPen(fill);
        // A one-pixel pen draws one pixel beyond the given width and height, hence the -1s.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        QStyleOptionFocusRect fr;
        fr.QStyleOption::operator=(option);
        // Set after the base assignment, which would overwrite it.
        fr.rect = rect;
        fr.backgroundColor = fill;
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, painter, view);
    }
    painter->restore();
}

// 17 pixels hold the 16-pixel icon; a font 20 high gives 23.
QSize TAlbumDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(FList->columnWidth(0), qMax(17, option.fontMetrics.height() + 3));
}

} // namespace quillo
