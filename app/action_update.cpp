// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/action_update.h"

#include <QCoreApplication>

namespace quillo {

// The names are generated from the same macro list as the enum, so an id is also its index here.
// Count itself and numbers outside the range give an empty string, not a null pointer.
const char* MainAction::Name(Id Action) {
    static const char* const names[] = {
#define QUILLO_ACTION_NAME(Name) #Name,
        QUILLO_MAIN_ACTIONS(QUILLO_ACTION_NAME)
#undef QUILLO_ACTION_NAME
    };
    return Action >= 0 && Action < Count ? names[Action] : "";
}

TActionUpdate ComputeActionUpdate(const TActionInputs& In) {
    using namespace MainAction;
    TActionUpdate out;
    // Everything starts enabled, and the lines below restrict single commands. A command not
    // mentioned there, such as actExit or actSettings, is therefore always available; a new
    // command needs a line here only if it has a condition.
    out.Enabled.fill(true);
    auto& on = out.Enabled;

    const bool l = In.Focused != TFocusedList::None;
    const bool v = In.Focused == TFocusedList::AlbumViewer;
    // Without a focused list the counts are taken as 0, so leftover numbers in the snapshot cannot
    // enable a command.
    const int selected = l ? In.FocusedSelected : 0;
    const int count = l ? In.FocusedCount : 0;
    const bool albumSelected = In.AlbumListIndex >= 0;
    const bool albumWithPictures = In.HasCurrentAlbum && In.CurrentAlbumPictures >= 1;

    on[actExportPhotoAlbum] = albumSelected;
    on[actSearchAlbums] = In.AlbumCount >= 1;
    on[actAddToAlbum] = In.Focused == TFocusedList::Explorer && selected >= 1 && In.HasCurrentAlbum;
    on[actDeleteImage] = l && selected >= 1;
    // These work on a single picture, so a selection of two or more disables them, unlike
    // deleting, which takes any number from one up.
    for (Id a : {actRenameImage, actViewEditImage, actEditImage, actSetAsWallpaper, actCopy})
        on[a] = l && selected == 1;
    on[actProperties] = v && selected == 1;
    // The picture adjustments need the album viewer to be focused; a selection in the Explorer or
    // Search list does not enable them.
    for (Id a : {actLighten, actDarken, actMoreContrast, actLessContrast, actSoften, actSharpen,
                 actBlur, actGrayScale, actAutoLevels, actResizeAndRotate})
        on[a] = v && selected >= 1;
    on[actCaptureScreen] = In.HasCurrentAlbum;
    on[actAcquire] = In.HasCurrentAlbum;
    on[actCut] = v && selected == 1;
    on[actPaste] = v && In.ClipboardHasBitmap;
    // Enabled only while something is left to select: 3 of 5 selected passes, 5 of 5 does not, and
    // an empty list (0 of 0) does not either.
    on[actSelectAll] = l && selected < count;
    on[actClearSelection] = l && selected >= 1;
    on[actInvertSelection] = l && count >= 1;
    for (Id a : {actViewAlbumDescription, actEditDescription, actDeleteAlbum})
        on[a] = albumSelected;
    on[actRepairAlbum] = albumSelected && In.SelectedAlbumDamaged;
    // Index 0 has no predecessor and -1 means no selection; both fail this test.
    on[actViewPreviousAlbum] = In.AlbumListIndex > 0;
    // Also with no entry selected (index -1) as soon as there is one entry.
    on[actViewNextAlbum] = In.AlbumListIndex < In.AlbumListCount - 1;
    for (Id a : {actByDate, actBySize, actByName})
        on[a] = In.HasCurrentAlbum;
    for (Id a : {actCreateAsWebPage, actSendByEmail, actBurnOnCD, actSearchPictures, actPrint})
        on[a] = albumWithPictures;
    on[actClearSearchResults] = In.SearchListVisible && In.SearchListCount >= 1;
    // Reads the value set on the line above, so the two must stay in this order.
    on[actCreateAlbumFromSearch] = on[actClearSearchResults];
    on[actNewAlbumFromFolder] = In.FolderIsDirectory;
    // Something on screen to read again: the album shown or the folder listed.
    on[actRefresh] = In.HasCurrentAlbum || In.FolderShown;

    out.Checked[actViewBrowser] = In.BrowserVisible;
    out.Checked[actViewSearchPanel] = In.SearchPanelVisible;
    out.Checked[actViewStatusBar] = In.StatusBarVisible;
    out.Checked[actViewToolbar] = In.ToolbarVisible;
    out.Checked[actSmallThumbs] = In.ThumbSize == TThumbSize::Small;
    out.Checked[actMediumThumbs] = In.ThumbSize == TThumbSize::Medium;
    out.Checked[actLargeThumbs] = In.ThumbSize == TThumbSize::Large;

    out.NewAlbumFromFolderCaption =
        In.FolderIsDirectory
            ? QCoreApplication::translate("App", "Create Album from %1").arg(In.FolderName)
            : QCoreApplication::translate("App", "Create Album from this folder");
    out.AddToAlbumVisible = albumSelected;
    // Without a selected album the caption stays empty, which tells the receiver to leave the old
    // text alone.
    if (albumSelected)
        out.AddToAlbumCaption = QCoreApplication::translate("App", "Add to the album \"%1\"")
                                    .arg(In.SelectedAlbumTitle);
    return out;
}

} // namespace quillo
