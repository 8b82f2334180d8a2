// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Get from Scanner or Camera...": the scanner chooser, then one scan with a progress window,
// then the picture into an album as "untitled". The scanned picture goes from the device
// straight into a temporary file; the clipboard is never touched.
// A cancelled chooser, no scanner, a cancelled or failed scan: nothing is added (failures are
// logged, the chooser itself says when it found no scanner).
// Thread: UI thread.
#include "capture/scan_types.h"

#include <QString>

class QWidget;

namespace quillo {

class TAlbum;
class TAlbumImage;
class TPictureList;

class TScanImage {
public:
    explicit TScanImage(QWidget* Owner) : FOwner(Owner) {}

    // Shows the chooser, preselecting and then remembering the choice. False when cancelled.
    bool SelectSource();
    // Scans with the chosen device and options (the remembered ones without SelectSource).
    // Returns the temporary file the caller owns (see RemoveTempBitmap); empty when nothing came.
    QString Acquire();

    const TScanRequest& Request() const { return FRequest; }

    // The whole command: choose, scan, add to Album as "untitled" and make the new last entry
    // of List (the list showing Album, or nullptr) the current one, scrolled into view. Returns the
    // new picture or nullptr. Throws quillo::Exception when the album refuses the picture.
    static TAlbumImage* AcquireToAlbum(QWidget* Owner, TAlbum& Album, TPictureList* List);

private:
    QWidget* FOwner;
    TScanRequest FRequest;
};

} // namespace quillo
