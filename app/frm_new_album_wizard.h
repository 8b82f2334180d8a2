// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "New Photo Album Wizard": four pages (welcome, properties, pictures folder, finish) that edit
// an album not yet on disk, and optionally pick a folder whose pictures are to be copied in.
// The properties page is filled from the album the first time it is shown; a name or keywords
// the album refuses are reported when the field is left and put back. "Finish" applies title,
// description, keywords and type in this order; the first refused value is shown in a warning
// box and the wizard stays open. The album is not owned. Thread: UI thread only.
#include "base/only_instance.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace quillo {

class TAlbum;
class TExGroupBox;
class TImageExplorer;

class TfrmNewAlbumWizard : public QDialog, public TOnlyInstance<TfrmNewAlbumWizard> {
    Q_OBJECT
public:
    explicit TfrmNewAlbumWizard(TAlbum* Album, QWidget* Parent = nullptr);
    ~TfrmNewAlbumWizard() override;

    TAlbum* Album() const { return FAlbum; }
    // The preview of the selected folder; owned by pnlFolderPreview.
    TImageExplorer* ImageExplorer() const { return FImageExplorer; }
    // The selected tree folder with a trailing '/' while "Add pictures" is ticked and it is an
    // existing folder; empty otherwise.
    QString PicturesFolder() const;

    QLabel* lblCaptionText = nullptr;
    QStackedWidget* pcMain = nullptr;
    QWidget* tsWelcome = nullptr;
    QWidget* tsProperties = nullptr;
    QWidget* tsImages = nullptr;
    QWidget* tsFinish = nullptr;
    QLineEdit* edtTitle = nullptr;
    QPlainTextEdit* mmDescription = nullptr;
    QPlainTextEdit* mmKeywords = nullptr;
    QComboBox* cbAlbumType = nullptr;
    QCheckBox* cbAddPictures = nullptr;
    QTreeView* stvBrowser = nullptr;
    TExGroupBox* egbFolderPreview = nullptr;
    QWidget* pnlFolderPreview = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void done(int Result) override;

private:
    QWidget* NewWelcomePage();
    QWidget* NewPropertiesPage();
    QWidget* NewImagesPage();
    QWidget* NewFinishPage();
    void ShowPage(int Index);
    void UpdateStepCaption();
    void LoadProperties();
    // Runs Store; a refusal is shown in a warning box, Restore puts the album's value back and
    // the focus returns to Field.
    bool LeaveField(QWidget* Field, const std::function<void()>& Store,
                    const std::function<void()>& Restore);
    bool LeaveTitle();
    bool LeaveKeywords();
    bool LeaveFocusedField();
    bool Apply();
    void btnNextClick();
    void btnBackClick();
    void cbAddPicturesClick();
    void StartPreview();
    void StopPreview();
    QString SelectedFolder() const;

    TAlbum* FAlbum;
    TImageExplorer* FImageExplorer = nullptr;
    QFileSystemModel* FFolderModel = nullptr;
    bool FPropertiesLoaded = false;
    bool FLeaving = false; // a refused value is being reported
    bool FClosing = false;
};

// Shows the wizard for Album modally; false at once while one is open or without an album.
// True when it closed with Finish; PicturesFolder is then the chosen pictures folder with a
// trailing '/', or empty (always empty after Cancel).
bool RunNewAlbumWizard(TAlbum* Album, QString& PicturesFolder);

} // namespace quillo
