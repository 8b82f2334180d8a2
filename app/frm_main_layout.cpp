// TfrmMain: panes, splitters, view state, status texts, folder view and sorting.
#include "app/frm_main.h"

#include <QResizeEvent>

namespace quillo {

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
}

TPictureList* TfrmMain::AlbumViewerList() const {
    return nullptr;
}

TAlbum* TfrmMain::CurrentAlbum() const {
    return nullptr;
}

} // namespace quillo
