// SPDX-License-Identifier: GPL-3.0-or-later
// TPrintCommands: "Print...".
#include "app/print_commands.h"

#include "album/album.h"
#include "capture/frm_print_preview.h"

namespace quillo {

// Fetches the album anew on each run and opens the preview over it; with no album shown the
// command does nothing.
TPrintCommands::TPrintCommands(TPrintCommandTargets Targets) : F(std::move(Targets)) {}

void TPrintCommands::actPrintExecute() {
    TAlbum* album = F.Album();
    if (!album) return;
    ShowPrintPreview(album->Title(), F.AlbumViewer(), F.Window);
}

} // namespace quillo
