// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/album_list_model.h"

#include "album/album.h"
#include "lists/album_list.h"

#include <algorithm>

namespace quillo {

// Holds a sorted copy of albums and captions and serves it to the view. Only Rebuild establishes
// the order; SetCaption changes text in place, so rows keep their numbers until the next Rebuild.
// setData hands an edit to the list, which may change the album and these entries, and then stores
// the caption that comes back.
TAlbumListModel::TAlbumListModel(TAlbumList* List) : QAbstractListModel(List), FList(List) {
    FCollator.setCaseSensitivity(Qt::CaseSensitive);
}

int TAlbumListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FEntries.size());
}

QVariant TAlbumListModel::data(const QModelIndex& index, int role) const {
    // Turns away invalid and out-of-range indexes before FEntries is subscripted.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& e = FEntries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return e.Caption;
    case Qt::ToolTipRole:
        return FList->GetInfoTip(e.Album);
    case Qt::DecorationRole:
        return e.Album ? e.Album->Icon() : QIcon();
    default:
        return {};
    }
}

bool TAlbumListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    TAlbum* album = FEntries[size_t(index.row())].Album;
    QString caption = value.toString();
    FList->AlbumEdited(album, caption);
    // The edit may have rebuilt the entries; find the album again.
    SetCaption(RowOf(album), caption);
    // Also returned for a refused title; the row then simply keeps its old caption.
    return true;
}

Qt::ItemFlags TAlbumListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDropEnabled |
           Qt::ItemNeverHasChildren;
}

void TAlbumListModel::Rebuild(const std::vector<TAlbum*>& Albums) {
    beginResetModel();
    FEntries.clear();
    FEntries.reserve(Albums.size());
    for (TAlbum* album : Albums)
        FEntries.push_back({album, album->Title()});
    // Stable, so albums with equal captions stay in the order in which they were passed in.
    std::stable_sort(FEntries.begin(), FEntries.end(), [this](const Entry& a, const Entry& b) {
        return FCollator.compare(a.Caption, b.Caption) < 0;
    });
    endResetModel();
}

void TAlbumListModel::SetCaption(int Row, const QString& Caption) {
    // Accepts the -1 of RowOf, and an equal caption emits no signal, so storing the same rename
    // twice notifies the view once.
    if (Row < 0 || Row >= rowCount() || FEntries[size_t(Row)].Caption == Caption) return;
    FEntries[size_t(Row)].Caption = Caption;
    const QModelIndex i = index(Row);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

TAlbum* TAlbumListModel::Album(int Row) const {
    return Row >= 0 && Row < rowCount() ? FEntries[size_t(Row)].Album : nullptr;
}

QString TAlbumListModel::Caption(int Row) const {
    return Row >= 0 && Row < rowCount() ? FEntries[size_t(Row)].Caption : QString();
}

// Compares addresses only and never reads through Album, so a pointer whose row has gone just
// gives -1.
int TAlbumListModel::RowOf(const TAlbum* Album) const {
    for (size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].Album == Album) return int(i);
    return -1;
}

} // namespace quillo
