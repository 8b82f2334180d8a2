// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/picture_search.h"

#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "base/progress.h"
#include "lists/search_image.h"
#include "lists/search_list.h"
#include "lists/search_parameters.h"

#include <QCoreApplication>

namespace quillo {

namespace {
// Runs a search over one album, all albums or the present results, and leaves the matches in the
// list. RunPictureSearch first counts the pictures as the base for the percentage, then tests
// them; Done runs on across albums, so with 200 pictures in total the 51st shows 25 percent. A
// stop is checked before each picture.
void searchAlbum(const TSearchParameters& Parameters, TAlbum& Album, int Total, int& Done,
                 TSearchList& List) {
    for (int a = 0; a < Album.Images().Count() && !ProgressStopped(); ++a) {
        SetProgress(Total > 0 ? Done * 100 / Total : 0);
        ++Done;
        TAlbumImage* image = Album.Image(a);
        if (Parameters.Matches(*image)) List.AddResult(image, &Album);
    }
}
} // namespace

int RunPictureSearch(const TSearchParameters& Parameters, TSearchScope Scope, TAlbums& Albums,
                     TAlbum* CurrentAlbum, TSearchList& List) {
    // Has to come before the final SyncItems, which drops results whose album is not in the list's
    // collection.
    List.SetAlbums(&Albums);
    int total = 0;
    switch (Scope) {
    case TSearchScope::ssSelectedAlbum:
        total = CurrentAlbum ? CurrentAlbum->Images().Count() : 0;
        break;
    case TSearchScope::ssLatestResults:
        total = List.ResultCount();
        break;
    case TSearchScope::ssAllAlbums:
        for (int i = 0; i < Albums.Count(); ++i)
            total += Albums.Items(i)->Images().Count();
        break;
    }
    {
        ProgressGuard progress(QCoreApplication::translate("Lists", "Searching images..."), true);
        int done = 0;
        switch (Scope) {
        case TSearchScope::ssSelectedAlbum:
            List.ClearResults();
            if (CurrentAlbum) searchAlbum(Parameters, *CurrentAlbum, total, done, List);
            break;
        case TSearchScope::ssLatestResults:
            // Only a kept result advances i, because a removal moves the next one into its place:
            // if B of A, B, C fails, C is tested at index 1 too. After a stop, the results not yet
            // tested stay in the list.
            for (int i = 0; i < List.ResultCount() && !ProgressStopped();) {
                SetProgress(i * 100 / List.ResultCount());
                TAlbumImage* image = List.Result(i)->Image(); // nullptr: freed
                if (image && Parameters.Matches(*image))
                    ++i;
                else
                    List.RemoveResult(i);
            }
            break;
        case TSearchScope::ssAllAlbums:
            List.ClearResults();
            for (int i = 0; i < Albums.Count() && !ProgressStopped(); ++i)
                searchAlbum(Parameters, *Albums.Items(i), total, done, List);
            break;
        }
    }
    List.SyncItems();
    return List.ResultCount();
}

} // namespace quillo
