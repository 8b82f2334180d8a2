// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of a picture list: one row per entry. Row i always shows the list's picture i; the
// list appends and removes rows together with its pictures. The model keeps no copy of what a
// picture holds: caption and thumbnail are read from the picture when asked, and whoever changes
// them says so (PicturesChanged), the list for every thumbnail that arrives. Tips and caption
// edits are forwarded to the list. Thread: UI thread only.
#include <QAbstractListModel>
#include <functional>

namespace quillo {

class TPictureList;

class TPictureListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        // The picture's thumbnail as a QImage (null while none was asked for): the decoded
        // picture, or the hourglass while it loads. Reading it never starts a decode.
        ThumbnailRole = Qt::UserRole + 1,
    };

    explicit TPictureListModel(TPictureList* List);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    // Appends Count entries, in one insertion.
    void AppendEntries(int Count);
    // Removes entry Row; Remove, when given, takes its picture out of the collection between the
    // model's begin and end of the removal, so every row shows its own picture at both ends. The
    // entry goes also when Remove raises (after its picture left).
    void RemoveEntry(int Row, const std::function<void()>& Remove = {});
    void RemoveAll();
    // The pictures of rows First..Last changed what they show (Roles; empty: anything).
    void PicturesChanged(int First, int Last, const QList<int>& Roles = {});
    // The caption entry Row shows: its picture's; empty without one.
    QString Caption(int Row) const;

private:
    TPictureList* const FList;
    int FRows = 0;
};

} // namespace quillo
