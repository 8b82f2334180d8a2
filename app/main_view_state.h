// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's view state: the pane sizes, the window's size and state, which panes and
// bars are shown (browser, album search, status bar, toolbar) and the thumbnail size. It reads
// the settings at start-up (Apply), gives the panes their remembered sizes at the first show
// (ApplyPaneSizes), follows the window's normal size (WindowResized) and writes everything back
// at shutdown (Store). It owns no widget: TMainPanes names the window's panes, which outlive it.
// Thread: UI thread only.
#include "app/action_update.h"

class QMainWindow;
class QSplitter;
class QStatusBar;
class QWidget;

namespace quillo {

class TSearchList;

// The panes of the main window the view state shows, hides and sizes.
struct TMainPanes {
    QMainWindow* Window = nullptr;
    QStatusBar* StatusBar = nullptr;      // sbMain
    QWidget* ToolbarHolder = nullptr;     // pnlToolbarHolder
    QSplitter* MainSplitter = nullptr;    // splitMain: left pane | right pane
    QSplitter* LeftSplitter = nullptr;    // splitLeft: albums / browser
    QSplitter* RightSplitter = nullptr;   // splitRight: album search / album viewer / folder
    QWidget* LeftPane = nullptr;          // pnlLeft
    QWidget* AlbumsPane = nullptr;        // pnlLeftTop
    QWidget* BrowserPane = nullptr;       // PanelBrowser
    QWidget* AlbumSearchPane = nullptr;   // egbAlbumSearch
    QWidget* AlbumViewerPane = nullptr;   // egbViewer
    QWidget* FolderViewerPane = nullptr;  // egbFileViewer
    QWidget* VerticalHandle = nullptr;    // SplitterVertical, repainted when panes come and go
    TSearchList* SearchResults = nullptr; // FSearchList
};

class TMainViewState {
public:
    explicit TMainViewState(const TMainPanes& Panes);

    // Reads the settings: bars shown, pane sizes (kept until the first show), the window's
    // size, place and state, the browser shown; the album search starts hidden.
    void Apply();
    // Gives each splitter's remembered pane its size once the panes have their real sizes.
    void ApplyPaneSizes();
    // Writes the view back. Shown: the window has been shown, so the panes' sizes are real;
    // otherwise the sizes read at start-up are written back unchanged.
    void Store(bool Shown, bool ShowAlbumDescription);
    // Remembers the window's size while it is neither maximised nor minimised.
    void WindowResized();

    void ShowBrowser();
    void HideBrowser();
    void ToggleBrowser();
    // The album search pane; its results list shows only when it holds results.
    void ShowSearchPanel();
    void HideSearchPanel();
    void ToggleSearchPanel();
    void ToggleStatusBar();
    void ToggleToolbar();

    bool BrowserShown() const;
    bool SearchPanelShown() const;
    bool StatusBarShown() const;
    bool ToolbarShown() const;

    // "ThumbSize" as stored in the settings.
    static TThumbSize ThumbSize();
    static void SetThumbSize(TThumbSize Size);
    // The side in pixels of a thumbnail of Size; 0 for an unknown size.
    static int ThumbSide(TThumbSize Size);

private:
    TMainPanes FPanes;
    int FLeftPanelWidth = 0;
    int FAlbumsHeight = 0;
    int FAlbumViewerHeight = 0;
};

} // namespace quillo
