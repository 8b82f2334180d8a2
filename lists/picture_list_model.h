// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of a picture list: one row per entry, holding only its caption. Row i always
// shows the list's picture i; the list appends and removes rows together with its pictures.
// Tips and caption edits are forwarded to the list. Thread: UI thread only.
#include <QAbstractListModel>
#include <QStringList>

namespace quillo {

class TPictureList;

class TPictureListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TPictureListModel(TPictureList* List);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    // Appends one entry per caption, in one insertion.
    void AppendEntries(const QStringList& Captions);
    void RemoveEntry(int Row);
    void RemoveAll();
    void SetCaption(int Row, const QString& Caption);
    QString Caption(int Row) const { return FCaptions.value(Row); }

private:
    TPictureList* const FList;
    QStringList FCaptions;
};

} // namespace quillo
