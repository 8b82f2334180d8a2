// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running a picture search into a results list, with the progress window ("Searching
// images...", with Stop). Stopping keeps the results found so far.
// Thread: UI thread only.
class QString;

namespace quillo {

class TAlbum;
class TAlbums;
class TSearchList;
struct TSearchParameters;

enum class TSearchScope { ssAllAlbums, ssSelectedAlbum, ssLatestResults };

// Returns the number of results afterwards. ssSelectedAlbum needs CurrentAlbum (nothing is
// searched without it).
int RunPictureSearch(const TSearchParameters& Parameters, TSearchScope Scope, TAlbums& Albums,
                     TAlbum* CurrentAlbum, TSearchList& List);

} // namespace quillo
