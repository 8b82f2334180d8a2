#pragma once
// "Image Search": asks for a text in chosen picture fields, a date window and a size
// condition, and searches all albums, the selected album or the latest results into a results
// list (RunPictureSearch). The dialog stays open after a search to show its summary.
// The list, the collection and the album are not owned. Thread: UI thread only.
#include <QDialog>

namespace quillo {

class TAlbum;
class TAlbums;
class TSearchList;

class TfrmSearchImages : public QDialog {
    Q_OBJECT
public:
    // CurrentAlbum may be null ("Search in selected album" is then disabled).
    TfrmSearchImages(TSearchList* List, TAlbums* Albums, TAlbum* CurrentAlbum,
                     QWidget* Parent = nullptr);
    ~TfrmSearchImages() override;
};

} // namespace quillo
