// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared steps of the ways albums come into being: a free album name, and filling an album with
// copies of the pictures of a folder tree.
// Thread: UI thread only (the progress window lets pending input through, which is how Stop is
// noticed).
#include <QString>
#include <QStringList>
#include <functional>

namespace quillo {

class TAlbum;
class TAlbums;

// Base when no album of the collection is called so (ASCII letters compared without regard to
// case); else the first free of Base + " 1", Base + " 2", ...
QString UniqueAlbumName(const TAlbums& Albums, const QString& Base);

// Copies every picture (by PictureExtensions) of Folder and its subfolders into Album, captioned
// with the file name without its extension, under one update bracket (the album file is written
// once), with the progress window and its Stop button. Album's own folder is never entered, nor
// folders whose names begin with '.'; pictures that cannot be read are left out (named in Failed
// when given). A copy that cannot be written (a full disk) stops the add and raises with the
// system's reason; what was copied before stays listed. Stop keeps what was added. Returns the
// number of pictures added.
int AddPicturesFromFolder(TAlbum& Album, const QString& Folder, QStringList* Failed = nullptr);

// Runs Steps inside one update bracket of Album, so its file is written once, at the end; when a
// step throws, what was done before is still written and the error goes on; when the album file
// cannot be written, the bracket's newest copies are given up until it can (TAlbum::
// SaveKeepingListed), so no copy stays unlisted. Brackets do not
// nest: Steps must not open one of their own (AddPicturesFromFolder does).
void WithinUpdate(TAlbum& Album, const std::function<void()>& Steps);

} // namespace quillo
