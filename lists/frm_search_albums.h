// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Search Albums": asks for a text and the album fields to look in.
// Thread: UI thread only.
#include "base/only_instance.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quillo {

struct TAlbumSearchParameters;

class TfrmSearchAlbums : public QDialog, public TOnlyInstance<TfrmSearchAlbums> {
    Q_OBJECT
public:
    explicit TfrmSearchAlbums(QWidget* Parent = nullptr);
    ~TfrmSearchAlbums() override;

    QLineEdit* edtText = nullptr;
    QCheckBox* cbTitle = nullptr;
    QCheckBox* cbDescription = nullptr;
    QCheckBox* cbKeywords = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog modally. Returns true, with Parameters filled, only when it was closed with
// "OK" and the text is not empty; false at once while one is already open.
bool ShowAlbumSearch(TAlbumSearchParameters& Parameters);

} // namespace quillo
