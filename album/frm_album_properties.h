// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Photo Album Properties": edits an album's title, description, keywords and type, and shows
// its creation date and picture count. Nothing reaches the album before "OK", which applies
// title, description, keywords and type in this order; the first refused value is shown in a
// warning box, the dialog stays open, and the values applied before it stay applied.
// The album is not owned. Thread: UI thread only.
#include "base/only_instance.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillo {

class TAlbum;

class TfrmAlbumProperties : public QDialog, public TOnlyInstance<TfrmAlbumProperties> {
    Q_OBJECT
public:
    explicit TfrmAlbumProperties(QWidget* parent = nullptr);
    ~TfrmAlbumProperties() override;

    TAlbum* Album() const { return FAlbum; }
    // Fills the controls from Album; does nothing for the album already loaded.
    void SetAlbum(TAlbum* Album);

    QLabel* imgIcon = nullptr;
    QLabel* lblAlbumName = nullptr;
    QLabel* lblCreated = nullptr;
    QLineEdit* edtTitle = nullptr;
    QPlainTextEdit* mmDescription = nullptr;
    QPlainTextEdit* mmKeywords = nullptr;
    QComboBox* cbAlbumType = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void RefreshAlbumName();
    void ShowTypeIcon(int Index);
    void edtTitleChange();
    void cbAlbumTypeChange();
    void btnOkClick();

    TAlbum* FAlbum = nullptr;
};

// Shows the dialog for Album modally; does nothing while one is open or without an album.
// Returns true when the user closed it with "OK".
bool ShowAlbumProperties(TAlbum* Album);

} // namespace quillo
