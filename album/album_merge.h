// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brings into an album what another program wrote into its album file since the album last
// read or wrote it. Base is the file as the album knew it, Theirs the file as it is now, both
// read into detached albums. A property the album has not changed since Base takes Theirs'
// value; pictures Theirs added are appended in their order, pictures Theirs removed leave the
// album, and the album's own additions, removals and changes stay. Pictures are told apart by
// their file names, which are unique in an album folder.
// The caller keeps Ours from writing while it runs (TAlbum's loading state).
// Thread: the thread that owns the album.
namespace quillo {

class TAlbum;

// True when anything of Ours changed.
bool MergeAlbumChanges(TAlbum& Ours, const TAlbum& Base, const TAlbum& Theirs);

} // namespace quillo
