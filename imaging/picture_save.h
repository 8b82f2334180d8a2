// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing an edited picture so that it stays the same photo: its metadata, orientation and
// colour profile are carried from the file it was read from, and a JPEG saved as JPEG after
// quarter turns and flips alone (or none) is transformed without decoding (no loss), written
// back over itself or copied elsewhere; cropped as well, it keeps its blocks where the crop lies
// on them (lossless_jpeg.h); an unedited copy is the same bytes and file time.
// The target is replaced atomically: a failed write leaves the old file.
// Thread: any; the files must not be written by anyone else meanwhile.
#include "imaging/edit_trail.h"
#include "imaging/rgb_image.h"

#include <QString>

namespace quillo {

// Writes Image to Target in the format of Target's extension. Trail tells what was done to the
// pixels of Trail.FileName, whose metadata the written file receives. Throws the "Cannot save
// a file. Unsupported file extension." error for an extension that is not writable (like
// TRGBImage::SaveToFile), and the several-pages refusal (imaging/picture_pages.h) when
// Trail.FileName holds more than one page; false when the picture is empty or the file could
// not be written. Why, when given, receives the reason of a failed write.
bool SaveEditedPicture(const TRGBImage& Image, const QString& Target, const TEditTrail& Trail,
                       QString* Why = nullptr);

// "Error saving the file." followed by the reason, when there is one.
QString SaveFailure(const QString& Why);

} // namespace quillo
