// SPDX-License-Identifier: GPL-3.0-or-later
// Main window: "Capture Screen or Window..." and "Get from Scanner or Camera...".
#include "album/album.h"
#include "app/frm_main.h"
#include "capture/frm_capture_screen.h"
#include "capture/scan_image.h"
#include "lists/album_list.h"

namespace quillo {

void TfrmMain::actCaptureScreenExecute() {
    TAlbum* album = CurrentAlbum();
    if (!album) return;
    TfrmCaptureScreen::ShowCaptureWindow(AlbumViewerList(), album, this);
}

void TfrmMain::actAcquireExecute() {
    TAlbum* album = FAlbumList ? FAlbumList->SelectedAlbum() : nullptr;
    if (!album) return;
    // The new picture is selected in the album viewer when the viewer shows that album.
    TScanImage::AcquireToAlbum(this, *album, CurrentAlbum() == album ? AlbumViewerList() : nullptr);
}

} // namespace quillo
