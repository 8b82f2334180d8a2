// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Album Image Properties": edits the name (caption), place, date, keywords and description of
// the picture selected in a picture list of an album, and steps through the list with two arrow
// buttons. Each arrow first saves the picture it leaves; the first picture's left arrow goes to
// the last, the last picture's right arrow to the first. The selection it moves to stays after
// the dialog closes. A refused value is shown in a warning box; the values set before it stay.
// List and album are not owned and must outlive the dialog. Thread: UI thread only.
#include "base/only_instance.h"

#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillo {

class TAlbum;
class TAlbumImage;
class TPictureList;
class TSkinButton;

class TfrmAlbumImageProperties : public QDialog, public TOnlyInstance<TfrmAlbumImageProperties> {
    Q_OBJECT
public:
    TfrmAlbumImageProperties(TPictureList* List, TAlbum* Album, QWidget* parent = nullptr);
    ~TfrmAlbumImageProperties() override;

    // The list's selected picture, or nullptr.
    TAlbumImage* CurrentPicture() const;
    // Fills the controls from the current picture; nothing without one.
    void LoadPicture();
    // Writes the controls into the current picture and renames its list entry.
    void SavePicture();

    QLabel* imgIcon = nullptr;
    QLabel* lblPhotoCaption = nullptr;
    QLabel* lblAlbumName = nullptr;
    QLabel* lblAdded = nullptr;
    TSkinButton* sbLeft = nullptr;
    TSkinButton* sbRight = nullptr;
    QLineEdit* edtTitle = nullptr;
    QLineEdit* edtPlace = nullptr;
    QDateTimeEdit* dtpDate = nullptr;
    QLineEdit* edtKeywords = nullptr;
    QPlainTextEdit* mmDescription = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MoveTo(int Target);
    void edtTitleChange();
    void sbLeftClick();
    void sbRightClick();
    void btnOkClick();

    TPictureList* FList;
    TAlbum* FAlbum;
    QDateTime FLoadedDate; // the picker's value as loaded, to tell an edit from a round trip
};

// Shows the dialog for the selected picture of List modally; does nothing while one is open
// or without a list or an album.
void ShowPictureProperties(TAlbum* Album, TPictureList* List);

} // namespace quillo
