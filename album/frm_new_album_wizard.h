#pragma once
// "New Photo Album Wizard": four pages (welcome, properties, pictures folder, finish) that edit
// an album not yet on disk, and optionally pick a folder whose pictures are to be copied in.
// The album is not owned. Thread: UI thread only.
#include <QDialog>

namespace quillo {

class TAlbum;

class TfrmNewAlbumWizard : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewAlbumWizard(TAlbum* Album, QWidget* Parent = nullptr);
    ~TfrmNewAlbumWizard() override;
};

// Shows the wizard for Album modally; false at once while one is open. True when it closed
// with Finish; PicturesFolder is then the chosen pictures folder with a trailing '/', or empty.
bool RunNewAlbumWizard(TAlbum* Album, QString& PicturesFolder);

} // namespace quillo
