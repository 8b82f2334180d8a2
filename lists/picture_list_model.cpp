// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/picture_list_model.h"

#include "album/picture_item.h"
#include "lists/picture_list.h"

#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>

namespace quillo {

// Answers the view from FRows, the model's own row count, and from the picture the list returns
// for a row. The count is kept apart from the collection's, so a picture can exist before
// AppendEntries gives it a row. The count changes between Qt's begin and end calls, which let
// views and selections adjust; changed content is announced through PicturesChanged instead.
TPictureListModel::TPictureListModel(TPictureList* List) : QAbstractListModel(List), FList(List) {}

int TPictureListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : FRows;
}

QVariant TPictureListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Caption(index.row());
    case Qt::ToolTipRole:
        return FList->GetInfoTip(index.row());
    case ThumbnailRole:
        if (const TPictureItem* p = FList->Picture(index.row())) return p->Thumbnail();
        return {};
    default:
        return {};
    }
}

bool TPictureListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    QString caption = value.toString();
    // CaptionEdited takes the caption by reference and may replace it, so it has to run before
    // SetCaption.
    FList->CaptionEdited(index.row(), caption);
    // What the list kept (the edit, or the caption it set back) is the picture's caption.
    TPictureItem* p = FList->Picture(index.row());
    if (!p) return false;
    p->SetCaption(caption);
    PicturesChanged(index.row(), index.row(), {Qt::DisplayRole, Qt::EditRole});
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

void TPictureListModel::AppendEntries(int Count) {
    if (Count <= 0) return;
    // Qt expects the last row inclusive: with 10 rows and Count 3 the new rows are 10 to 12.
    beginInsertRows(QModelIndex(), FRows, FRows + Count - 1);
    FRows += Count;
    endInsertRows();
}

void TPictureListModel::RemoveEntry(int Row, const std::function<void()>& Remove) {
    if (Row < 0 || Row >= FRows) return;
    beginRemoveRows(QModelIndex(), Row, Row);
    // Runs on return and also when Remove throws, so a begun removal is closed either way. The
    // count drops first because views may read rowCount during endRemoveRows.
    const auto end = qScopeGuard([this] {
        --FRows;
        endRemoveRows();
    });
    if (Remove) Remove();
}

void TPictureListModel::RemoveAll() {
    if (FRows == 0) return;
    beginResetModel();
    FRows = 0;
    endResetModel();
}

void TPictureListModel::PicturesChanged(int First, int Last, const QList<int>& Roles) {
    // With 5 rows, a range of 3 to 9 becomes 3 to 4. Without rows Last becomes -1 and nothing is
    // emitted.
    First = std::max(First, 0);
    Last = std::min(Last, FRows - 1);
    if (First > Last) return;
    emit dataChanged(index(First), index(Last), Roles);
}

QString TPictureListModel::Caption(int Row) const {
    // The collection may already hold a picture at Row that has no entry yet; its caption is not
    // shown.
    const TPictureItem* p = Row < FRows ? FList->Picture(Row) : nullptr;
    return p ? p->Caption() : QString();
}

} // namespace quillo
