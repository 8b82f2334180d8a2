// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search commands of the main window: the album search over the album list, the picture
// search into the "Album Search" panel, locating a result in its album, and clearing the
// results. Errors go out as Exception; the window's command runner shows them.
// It owns nothing: TSearchCommandTargets asks the window for the collection and its lists each
// time, since they come and go with the window's start and shutdown.
// Thread: UI thread only.
#include <functional>

namespace quillo {

class TAlbum;
class TAlbumList;
class TAlbums;
class TPictureList;
class TSearchList;

struct TSearchCommandTargets {
    std::function<TAlbums*()> Albums;            // the collection, or null
    std::function<TAlbumList*()> AlbumList;      // the album list, or null
    std::function<TSearchList*()> SearchResults; // the search results list, or null
    std::function<TPictureList*()> AlbumViewer;  // the album viewer's list, or null
    std::function<TAlbum*()> Album;              // the album shown, or null
    std::function<void()> ShowSearchPanel;       // shows the "Album Search" panel
};

class TSearchCommands {
public:
    explicit TSearchCommands(TSearchCommandTargets Targets);

    // "Search Albums...": selects the next album after the current one (wrapping) that matches.
    void actSearchAlbumsExecute();
    // "Search Pictures...": the "Image Search" dialog over the results list.
    void actSearchPicturesExecute();
    // "Find Picture": shows the current result's album and picture.
    void actFindPictureExecute();
    void actClearSearchResultsExecute();

private:
    TSearchCommandTargets F;
};

} // namespace quillo
