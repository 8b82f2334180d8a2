// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a picture list entry: the style draws the caption, the selection and the focus below an
// empty icon area of the thumbnail box; the delegate then draws the frame (silver, or the
// highlight colour when selected) and the thumbnail the model carries
// (TPictureListModel::ThumbnailRole) centred inside it. Drawing asks for nothing: the list asks
// for the thumbnails of the entries it shows. Thread: UI thread only.
#include <QStyledItemDelegate>

namespace quillo {

class TPictureList;

class TPictureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TPictureDelegate(TPictureList* List);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The frame of an entry whose icon area is IconRect (the thumbnail box plus one pixel on
    // every side): centred horizontally, starting at the icon area's top.
    static QRect FrameRect(const QRect& IconRect, int ThumbWidth, int ThumbHeight);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TPictureList* const FList;
};

} // namespace quillo
