// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The road of a captured or scanned picture into an album: a 24-bit BMP in a fresh temporary
// file, handed to the album (which copies it into its folder), and the temporary file removed
// again whatever happened. Failures are returned, not logged: callers report them.
#include <QString>

namespace quillo {

class TAlbum;
class TAlbumImage;
class TRGBImage;

// Writes Picture as a 24-bit BMP to a new temporary file and returns its name; empty when it
// could not be written (nothing is left behind then). Dpi, when above 0, is the resolution the
// file records (a scan's); else the file says the screen's 96. Any thread.
QString SaveTempBitmap(const TRGBImage& Picture, int Dpi = 0);

// Adds File to Album with Caption and then removes File (and its name's placeholder) in every
// case, also when the album refuses it or throws. Returns the new picture, nullptr when the album
// could not take it. UI thread (the album's).
TAlbumImage* AddTempFileToAlbum(TAlbum& Album, const QString& File, const QString& Caption);

// Removes a file made by SaveTempBitmap without adding it anywhere. Any thread.
void RemoveTempBitmap(const QString& File);

} // namespace quillo
