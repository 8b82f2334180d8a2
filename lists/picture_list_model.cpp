// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/picture_list_model.h"

#include "album/picture_item.h"
#include "lists/picture_list.h"

#include <QMimeData>
#include <QUrl>

namespace quillo {

TPictureListModel::TPictureListModel(TPictureList* List) : QAbstractListModel(List), FList(List) {}

int TPictureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FCaptions.size());
}

QVariant TPictureListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FCaptions.at(index.row());
    case Qt::ToolTipRole:
        return FList->GetInfoTip(index.row());
    default:
        return {};
    }
}

bool TPictureListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    QString caption = value.toString();
    FList->CaptionEdited(index.row(), caption);
    SetCaption(index.row(), caption);
    return true;
}

Qt::ItemFlags TPictureListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

QStringList TPictureListModel::mimeTypes() const {
    return {QStringLiteral("text/uri-list")};
}

QMimeData* TPictureListModel::mimeData(const QModelIndexList& indexes) const {
    QList<QUrl> urls;
    for (const QModelIndex& index : indexes)
        if (TPictureItem* p = FList->Picture(index.row()))
            urls << QUrl::fromLocalFile(p->FileName());
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

Qt::DropActions TPictureListModel::supportedDragActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

void TPictureListModel::AppendEntries(const QStringList& Captions) {
    if (Captions.isEmpty()) return;
    const int first = int(FCaptions.size());
    beginInsertRows(QModelIndex(), first, first + int(Captions.size()) - 1);
    FCaptions += Captions;
    endInsertRows();
}

void TPictureListModel::RemoveEntry(int Row) {
    if (Row < 0 || Row >= FCaptions.size()) return;
    beginRemoveRows(QModelIndex(), Row, Row);
    FCaptions.removeAt(Row);
    endRemoveRows();
}

void TPictureListModel::RemoveAll() {
    if (FCaptions.isEmpty()) return;
    beginResetModel();
    FCaptions.clear();
    endResetModel();
}

void TPictureListModel::SetCaption(int Row, const QString& Caption) {
    if (Row < 0 || Row >= FCaptions.size() || FCaptions.at(Row) == Caption) return;
    FCaptions[Row] = Caption;
    const QModelIndex i = index(Row);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

} // namespace quillo
