#pragma once
// "Search Albums": asks for a text and the album fields to look in.
// Thread: UI thread only.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quillo {

struct TAlbumSearchParameters;

class TfrmSearchAlbums : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSearchAlbums(QWidget* Parent = nullptr);
    ~TfrmSearchAlbums() override;

    // The dialog while one is open, else nullptr.
    static TfrmSearchAlbums* Instance();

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
