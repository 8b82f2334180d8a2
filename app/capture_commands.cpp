// SPDX-License-Identifier: GPL-3.0-or-later
// TCaptureCommands: "Capture Screen or Window..." and "Get from Scanner or Camera...".
#include "app/capture_commands.h"

#include "album/album.h"
#include "capture/frm_capture_screen.h"
#include "capture/scan_image.h"

namespace quillo {

TCaptureCommands::TCaptureCommands(TCaptureCommandTargets Targets) : F(std::move(Targets)) {}

void TCaptureCommands::actCaptureScreenExecute() {
    TAlbum* album = F.Album();
    if (!album) return;
    TfrmCaptureScreen::ShowCaptureWindow(F.AlbumViewer(), album, F.Window);
}

void TCaptureCommands::actAcquireExecute() {
    TAlbum* album = F.SelectedAlbum();
    if (!album) return;
    TScanImage::AcquireToAlbum(F.Window, *album, F.Album() == album ? F.AlbumViewer() : nullptr);
}

} // namespace quillo
