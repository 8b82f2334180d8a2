// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture list that the publishing commands hand to the web album generator: one record per
// picture of an album, in album order. Shared by the desktop commands and the command line so
// that both publish the same texts. Thread: UI thread (it reads the album's pictures, which
// only the UI thread may touch).
#include "webalbum/images_list.h"

namespace quillo {

class TAlbum;

enum class TImagesListTexts {
    WithAlbumTexts, // Title and Description are the album's name and description
    NoAlbumTexts    // both stay empty (the CD job)
};

// FileName and URL: the picture's file; Caption; Date: the file's modification date as a short
// date in the system's locale (today when the file is missing); Title: the picture's
// description; Keywords; Place.
TImagesList ImagesListOfAlbum(const TAlbum& Album,
                              TImagesListTexts Texts = TImagesListTexts::WithAlbumTexts);

} // namespace quillo
