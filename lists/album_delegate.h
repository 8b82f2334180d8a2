// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws one whole row of the album list: background by selection and focus, the album's
// 16 x 16 type icon, and its title shortened with an ellipsis to the column.
// Thread: UI thread only.
#include <QStyledItemDelegate>

namespace quillo {

class TAlbumList;

class TAlbumDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TAlbumDelegate(TAlbumList* List);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The row's background: selected and current -> highlight; selected -> 3-D light; either
    // of those without keyboard focus on the list -> $EEE8E8 (RGB), under a dark palette the
    // base tinted towards the highlight; otherwise the base colour.
    static QColor Background(const QPalette& Palette, bool Selected, bool Current, bool HasFocus);

private:
    TAlbumList* const FList;
};

} // namespace quillo
