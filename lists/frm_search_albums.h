#pragma once
// "Search Albums": asks for a text and the album fields to look in.
// Thread: UI thread only.
#include <QDialog>

namespace quillo {

struct TAlbumSearchParameters;

class TfrmSearchAlbums : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSearchAlbums(QWidget* Parent = nullptr);
    ~TfrmSearchAlbums() override;
};

// Shows the dialog modally. Returns true, with Parameters filled, only when it was closed with
// "OK" and the text is not empty; false at once while one is already open.
bool ShowAlbumSearch(TAlbumSearchParameters& Parameters);

} // namespace quillo
