// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print command of the main window: "Print..." opens the print preview over the pictures
// of the album shown, in the album viewer's order. Errors go out as Exception; the window's
// command runner shows them.
// It owns nothing: TPrintCommandTargets asks the window for the album and list each time.
// Thread: UI thread only.
#include <functional>

class QWidget;

namespace quillo {

class TAlbum;
class TPictureList;

struct TPrintCommandTargets {
    std::function<TAlbum*()> Album;             // the album shown, or null
    std::function<TPictureList*()> AlbumViewer; // the album viewer's list, or null
    QWidget* Window = nullptr;                  // the parent of the preview
};

class TPrintCommands {
public:
    explicit TPrintCommands(TPrintCommandTargets Targets);

    void actPrintExecute();

private:
    TPrintCommandTargets F;
};

} // namespace quillo
