// SPDX-License-Identifier: GPL-3.0-or-later
// TSearchCommands: the album search, the picture search and its results.
#include "app/search_commands.h"

#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "base/messagebox.h"
#include "lists/album_list.h"
#include "lists/frm_search_albums.h"
#include "lists/picture_list.h"
#include "lists/search_image.h"
#include "lists/search_list.h"
#include "lists/search_parameters.h"

#include <QCoreApplication>
#include <QItemSelectionModel>

namespace quillo {

TSearchCommands::TSearchCommands(TSearchCommandTargets Targets) : F(std::move(Targets)) {}

void TSearchCommands::actSearchAlbumsExecute() {
    TAlbumList* albumList = F.AlbumList();
    if (!albumList || albumList->ItemCount() == 0) return;
    TAlbumSearchParameters parameters;
    if (!ShowAlbumSearch(parameters)) return;
    // From the entry after the current one, wrapping once: the current album is tested last.
    const int start = albumList->ItemIndex();
    int index = start;
    for (;;) {
        ++index;
        if (index >= albumList->ItemCount()) {
            index = -1;
        } else if (TAlbum* album = albumList->AlbumAt(index);
                   album && parameters.AlbumMatches(*album)) {
            albumList->SelectAlbum(album);
            albumList->setFocus();
            return;
        }
        if (index == start) {
            ShowMessageBox(
                QCoreApplication::translate("App", "No album matching the criteria was found."),
                TMsgKind::mkInformation);
            return;
        }
    }
}

void TSearchCommands::actSearchPicturesExecute() {
    TSearchList* results = F.SearchResults();
    TAlbums* albums = F.Albums();
    if (!results || !albums) return;
    F.ShowSearchPanel();
    results->show();
    results->ShowPictureSearch(albums, F.Album());
    if (results->ItemCount() == 0) results->hide();
}

void TSearchCommands::actFindPictureExecute() {
    TSearchList* results = F.SearchResults();
    TAlbums* albums = F.Albums();
    if (!results || !albums) return;
    const int index = results->ItemIndex();
    if (index < 0 || index >= results->ResultCount()) return;
    const TSearchImage* result = results->Result(index);
    TAlbum* album = result->Album();
    if (!album || albums->IndexOf(album) < 0) return; // identity only: the album may be gone
    F.AlbumList()->SelectAlbum(album);
    const int picture = album->Images().IndexOf(result->Image());
    TPictureList* list = F.AlbumViewer();
    if (picture < 0 || !list || picture >= list->ItemCount()) return;
    // The found picture is also selected, so that it stands out and the picture commands
    // apply to it.
    const QModelIndex entry = list->model()->index(picture, 0);
    list->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(entry);
    list->setFocus();
}

void TSearchCommands::actClearSearchResultsExecute() {
    if (TSearchList* results = F.SearchResults()) results->ClearResults();
}

} // namespace quillo
