// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The capture commands of the main window: "Capture Screen or Window..." into the album shown,
// and "Get from Scanner or Camera..." into the album selected in the album list. Errors go out
// as Exception; the window's command runner shows them.
// It owns nothing: TCaptureCommandTargets asks the window for the albums and lists each time.
// Thread: UI thread only.
#include <functional>

class QWidget;

namespace quillo {

class TAlbum;
class TPictureList;

struct TCaptureCommandTargets {
    std::function<TAlbum*()> Album;             // the album shown, or null
    std::function<TAlbum*()> SelectedAlbum;     // the album list's selected album, or null
    std::function<TPictureList*()> AlbumViewer; // the album viewer's list, or null
    QWidget* Window = nullptr;                  // the parent of the capture windows
};

class TCaptureCommands {
public:
    explicit TCaptureCommands(TCaptureCommandTargets Targets);

    void actCaptureScreenExecute();
    // The new picture is selected in the album viewer when the viewer shows that album.
    void actAcquireExecute();

private:
    TCaptureCommandTargets F;
};

} // namespace quillo
