// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web album generator: turns a picture list into a static web site in Parameters.Folder
// (Index1.html..., details-0.html..., ThumbNails/, Photos/ and the template's own files).
//
// Thread: the caller's, any one thread: TPublishJob's worker in the program (never the UI
// thread), the main thread in quillo-cli. It touches no widget and no shared object; the
// picture work runs meanwhile as jobs on the process-wide decode pool (two workers for the
// whole program), and every job has ended or been dropped before the call returns. Pages are
// written and Progress is called on the calling thread in picture order, so the output does not
// depend on timing. Files already written stay when the run fails; nothing is deleted first.
// Every file is written below Parameters.Folder whatever the picture and template file names
// hold.
// Re-publishing is incremental: the photo and thumbnail of a picture are kept when the folder's
// record (TPublishRecord) shows them made from the same source file with the same parameters
// and thumbnail box; pages and template files are always written. A run that ends well then
// removes the files the record names as made by an earlier run and not by this one, so the
// folder equals a fresh run; nothing else in the folder is touched. The record names
// Parameters.Album as the album the folder's web album is made of.
#include "webalbum/images_list.h"
#include "webalbum/save_parameters.h"
#include "webalbum/template.h"

namespace quillo {

// Throws Exception (with the message for the user) on any failure; a template that cannot
// place pictures or has malformed page definitions fails before anything is written.
// A picture that cannot be read gets the failure mark as its thumbnail and its file copied as
// it is (not resized) as its photo; Unreadable, when given, receives those pictures' files.
void GenerateWebAlbum(const TTemplate& Template, const TImagesList& Pictures,
                      const TSaveParameters& Parameters, const TProgressFeedback& Progress,
                      QStringList* Unreadable = nullptr);

} // namespace quillo
