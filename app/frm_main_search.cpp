// SPDX-License-Identifier: GPL-3.0-or-later
// Search commands of the main window: the album search over the album list, the picture search
// into the "Album Search" panel, locating a result in its album, and clearing the results.
#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "app/frm_album_viewer.h"
#include "app/frm_main.h"
#include "base/messagebox.h"
#include "controls/hot_label.h"
#include "lists/album_list.h"
#include "lists/frm_search_albums.h"
#include "lists/search_image.h"
#include "lists/search_list.h"
#include "lists/search_parameters.h"

#include <QItemSelectionModel>

namespace quillo {

void TfrmMain::actSearchAlbumsExecute() {
    if (!FAlbumList || FAlbumList->ItemCount() == 0) return;
    TAlbumSearchParameters parameters;
    if (!ShowAlbumSearch(parameters)) return;
    // From the entry after the current one, wrapping once: the current album is tested last.
    const int start = FAlbumList->ItemIndex();
    int index = start;
    for (;;) {
        ++index;
        if (index >= FAlbumList->ItemCount()) {
            index = -1;
        } else if (TAlbum* album = FAlbumList->AlbumAt(index);
                   album && parameters.AlbumMatches(*album)) {
            FAlbumList->SelectAlbum(album);
            FAlbumList->setFocus();
            return;
        }
        if (index == start) {
            ShowMessageBox(QStringLiteral("No album matching the criteria was found."),
                           TMsgKind::mkInformation);
            return;
        }
    }
}

void TfrmMain::actSearchPicturesExecute() {
    if (!FSearchList || !FAlbums) return;
    ShowSearchPanel();
    FSearchList->show();
    FSearchList->ShowPictureSearch(FAlbums.get(), CurrentAlbum());
    if (FSearchList->ItemCount() == 0) FSearchList->hide();
}

void TfrmMain::actFindPictureExecute() {
    if (!FSearchList || !FAlbums) return;
    const int index = FSearchList->ItemIndex();
    if (index < 0 || index >= FSearchList->ResultCount()) return;
    const TSearchImage* result = FSearchList->Result(index);
    TAlbum* album = result->Album();
    if (!album || FAlbums->IndexOf(album) < 0) return; // identity only: the album may be gone
    FAlbumList->SelectAlbum(album);
    const int picture = album->Images().IndexOf(result->Image());
    TPictureList* list = AlbumViewerList();
    if (picture < 0 || !list || picture >= list->ItemCount()) return;
    // The found picture is also selected, so that it stands out and the picture commands
    // apply to it.
    const QModelIndex entry = list->model()->index(picture, 0);
    list->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(entry);
    list->setFocus();
}

void TfrmMain::actClearSearchResultsExecute() {
    if (FSearchList) FSearchList->ClearResults();
}

} // namespace quillo
