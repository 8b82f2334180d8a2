// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule that enables, disables and checks the main window's commands. It is a pure function
// of a snapshot of the window's state, so the whole rule can be checked without widgets; the
// main window takes the snapshot and applies the result whenever the application is idle.
// Thread: any (no state).
#include <QString>
#include <array>

namespace quillo {

// The "ThumbSize" setting: the side of the album viewer's thumbnails. The numbers are the
// stored values; a stored number outside them is kept as it is and shows no size as chosen.
enum class TThumbSize { Small = 0, Medium = 1, Large = 2 };

// The main window's commands, in the order of their ids.
#define QUILLO_MAIN_ACTIONS(X)                                                                     \
    X(actNewPhotoAlbum)                                                                            \
    X(actNewAlbumFromFolder)                                                                       \
    X(actImportPhotoAlbum)                                                                         \
    X(actExportPhotoAlbum)                                                                         \
    X(actSearchAlbums)                                                                             \
    X(actPrint)                                                                                    \
    X(actAddToAlbum)                                                                               \
    X(actDeleteImage)                                                                              \
    X(actRenameImage)                                                                              \
    X(actViewEditImage)                                                                            \
    X(actEditImage)                                                                                \
    X(actProperties)                                                                               \
    X(actSetAsWallpaper)                                                                           \
    X(actCut)                                                                                      \
    X(actCopy)                                                                                     \
    X(actPaste)                                                                                    \
    X(actSelectAll)                                                                                \
    X(actInvertSelection)                                                                          \
    X(actClearSelection)                                                                           \
    X(actExit)                                                                                     \
    X(actCreateAsWebPage)                                                                          \
    X(actSendByEmail)                                                                              \
    X(actBurnOnCD)                                                                                 \
    X(actSearchPictures)                                                                           \
    X(actEditDescription)                                                                          \
    X(actDeleteAlbum)                                                                              \
    X(actRepairAlbum)                                                                              \
    X(actViewBrowser)                                                                              \
    X(actViewSearchPanel)                                                                          \
    X(actViewAlbumDescription)                                                                     \
    X(actViewPreviousAlbum)                                                                        \
    X(actViewNextAlbum)                                                                            \
    X(actViewStatusBar)                                                                            \
    X(actViewToolbar)                                                                              \
    X(actHelpContents)                                                                             \
    X(actHelpProductHomePage)                                                                      \
    X(actHelpCompanyHomePage)                                                                      \
    X(actHelpTechSupport)                                                                          \
    X(actHelpAbout)                                                                                \
    X(actLighten)                                                                                  \
    X(actDarken)                                                                                   \
    X(actMoreContrast)                                                                             \
    X(actLessContrast)                                                                             \
    X(actSoften)                                                                                   \
    X(actSharpen)                                                                                  \
    X(actBlur)                                                                                     \
    X(actGrayScale)                                                                                \
    X(actAutoLevels)                                                                               \
    X(actResizeAndRotate)                                                                          \
    X(actCaptureScreen)                                                                            \
    X(actAcquire)                                                                                  \
    X(actFindPicture)                                                                              \
    X(actSettings)                                                                                 \
    X(actSmallThumbs)                                                                              \
    X(actMediumThumbs)                                                                             \
    X(actLargeThumbs)                                                                              \
    X(actByDate)                                                                                   \
    X(actByName)                                                                                   \
    X(actBySize)                                                                                   \
    X(actCreateAlbumFromSearch)                                                                    \
    X(actClearSearchResults)                                                                       \
    X(actRefresh)

// The values index TActionUpdate and TMainActions.
namespace MainAction {
enum Id : int {
#define QUILLO_ACTION_ID(Name) Name,
    QUILLO_MAIN_ACTIONS(QUILLO_ACTION_ID)
#undef QUILLO_ACTION_ID
        Count
};
// The command's name ("actNewPhotoAlbum"); the object name of its QAction.
const char* Name(Id Action);
} // namespace MainAction

// Which picture list has the keyboard focus.
enum class TFocusedList { None, Explorer, AlbumViewer, Search };

// The state the rule reads. "Focused list" is the list named by Focused (none: counts unused).
struct TActionInputs {
    TFocusedList Focused = TFocusedList::None;
    int FocusedCount = 0;              // entries of the focused list
    int FocusedSelected = 0;           // selected entries of the focused list
    int AlbumCount = 0;                // albums in the collection
    int AlbumListCount = 0;            // entries of the album list
    int AlbumListIndex = -1;           // the album list's selected entry, -1 for none
    QString SelectedAlbumTitle;        // the title of that entry's album
    bool SelectedAlbumDamaged = false; // that album's file could not be read
    bool HasCurrentAlbum = false;
    int CurrentAlbumPictures = 0;
    bool ClipboardHasBitmap = false;
    bool BrowserVisible = false;
    bool SearchPanelVisible = false;
    bool StatusBarVisible = false;
    bool ToolbarVisible = false;
    bool SearchListVisible = false;
    int SearchListCount = 0;
    TThumbSize ThumbSize = TThumbSize::Large; // the setting; an unknown number checks none
    // The folder selected in the folder tree: its display name, and whether it is an existing
    // folder on disk (false without a selection).
    QString FolderName;
    bool FolderIsDirectory = false;
    // The folder picture list shows a folder's listing in the visible browser, and no folder
    // search is filling it.
    bool FolderShown = false;
};

struct TActionUpdate {
    std::array<bool, MainAction::Count> Enabled{};
    // Meaningful for the checkable commands only; false for the others.
    std::array<bool, MainAction::Count> Checked{};
    QString NewAlbumFromFolderCaption;
    // "Add to Album" is shown, named after the album, exactly while an album is selected.
    bool AddToAlbumVisible = false;
    QString AddToAlbumCaption; // empty while hidden: the caption stays as it was
};

TActionUpdate ComputeActionUpdate(const TActionInputs& In);

} // namespace quillo
