// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the album list: one row per album, holding the album (not owned) and its
// caption, kept sorted by caption in the locale's case-sensitive order. Entry order is not
// collection order: every lookup goes through the entry's album.
// Thread: UI thread only.
#include <QAbstractListModel>
#include <QCollator>
#include <vector>

namespace quillo {

class TAlbum;
class TAlbumList;

class TAlbumListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TAlbumListModel(TAlbumList* List);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces the entries by Albums with their titles, sorted by caption.
    void Rebuild(const std::vector<TAlbum*>& Albums);
    // Sets the caption of Row without sorting again.
    void SetCaption(int Row, const QString& Caption);
    TAlbum* Album(int Row) const;
    QString Caption(int Row) const;
    int RowOf(const TAlbum* Album) const;

private:
    struct Entry {
        TAlbum* Album;
        QString Caption;
    };
    TAlbumList* const FList;
    std::vector<Entry> FEntries;
    QCollator FCollator;
};

} // namespace quillo
