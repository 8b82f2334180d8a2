// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture work of a web album: one thumbnail and one photo per source picture.
//
// Thread: any; MakePictureFiles touches only its request's files and its own image buffers, so
// the generator runs it as jobs on the process-wide decode pool, which decodes at most two
// pictures at once.
#include "imaging/picture_texts.h"
#include "webalbum/save_parameters.h"
#include "webalbum/web_album_pages.h"

#include <QSize>
#include <QString>

namespace quillo {

struct TPictureRequest {
    QString Source;
    QString ThumbPath;
    QString PhotoPath;
    int BoxWidth = 120;
    int BoxHeight = 90;
    // The thumbnail file is made for a box Density times as large (sharp on high-density
    // screens); the thumbnail size handed back stays the one fitted into the box itself.
    int Density = 1;
    TSaveParameters Parameters;
    // The album's words for the picture, written into both files.
    TPictureTexts Texts;
};

// The picture's size shrunk into the box, never enlarged; integer arithmetic of the program's
// fitting rule (width first, then height).
QSize FitSize(QSize Picture, int BoxWidth, int BoxHeight);

// Size of the photo the parameters ask for, given the source's size.
QSize PhotoTargetSize(QSize Source, const TSaveParameters& Parameters, bool* Copy);

// Writes the thumbnail and the photo of one picture, each in the format its path's extension
// names. The source is decoded once, at the smallest scale that still covers both outputs. A
// photo whose path names the source's own format may be a byte copy; one of another format is
// always encoded (full size unless resized). Both files carry the source's metadata with the
// request's texts as their words, no camera serial number and, unless the parameters keep the
// location, no GPS position. A picture that cannot be read gets a placeholder
// thumbnail of the (density-scaled) box's size and, as its photo, a byte copy where the photo
// keeps the source's format, else the placeholder; its photo size comes back invalid. Throws
// Exception when a file cannot be written.
TPictureSizes MakePictureFiles(const TPictureRequest& Request);

} // namespace quillo
