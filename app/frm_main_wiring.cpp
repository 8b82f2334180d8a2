// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmMain: which handler each command runs. A feature connects its commands here, one line
// each: ConnectAction(actSomething, commands, &TSomeCommands::actSomethingExecute). The handler
// runs through RunCommand, so an error it lets out is shown in an error box and the program goes
// on; the command's enabled state comes from the idle update (action_update.h). Commands of
// features still to come sit in the menus unconnected.
#include "app/frm_main.h"

#include "album/album.h"
#include "app/album_commands.h"
#include "app/capture_commands.h"
#include "app/drop_commands.h"
#include "app/frm_about.h"
#include "app/frm_album_viewer.h"
#include "app/main_actions.h"
#include "app/main_view_state.h"
#include "app/picture_commands.h"
#include "app/print_commands.h"
#include "app/publish_commands.h"
#include "app/search_commands.h"
#include "base/globals.h"
#include "base/web_addresses.h"
#include "lists/apply_filter.h"
#include "lists/image_explorer.h"
#include "lists/picture_list.h"
#include "lists/picture_list_viewer.h"

namespace quillo {

using namespace MainAction;

void TfrmMain::ConnectCommands() {
    // The command objects stay owned by the window's members; plain pointers to them are handed to
    // the connections. They must therefore exist before this method runs, and replacing one later
    // would leave its actions with the old pointer.
    TAlbumCommands* albums = FAlbumCommands.get();
    ConnectAction(actNewPhotoAlbum, albums, &TAlbumCommands::actNewPhotoAlbumExecute);
    ConnectAction(actImportPhotoAlbum, albums, &TAlbumCommands::actImportPhotoAlbumExecute);
    ConnectAction(actExportPhotoAlbum, albums, &TAlbumCommands::actExportPhotoAlbumExecute);
    ConnectAction(actAddToAlbum, [this] {
        // The conditions are tested when the command runs, not when it is connected. With the
        // focus in another picture list, or with no album shown, the command does nothing. The
        // pictures come from the folder view and the target is the album in the viewer.
        if (FImageExplorer && FocusedPictureList() == FImageExplorer && CurrentAlbum())
            FDropCommands->AddSelectedToAlbum(FImageExplorer, CurrentAlbum());
    });
    // The same object also serves the clipboard, selection and refresh commands further down, so
    // this variable has to stay in scope for them.
    TPictureCommands* pictures = FPictureCommands.get();
    ConnectAction(actDeleteImage, pictures, &TPictureCommands::actDeleteImageExecute);
    ConnectAction(actRenameImage, pictures, &TPictureCommands::actRenameImageExecute);
    ConnectAction(actViewEditImage, pictures, &TPictureCommands::actViewEditImageExecute);
    ConnectAction(actEditImage, pictures, &TPictureCommands::actEditImageExecute);
    ConnectAction(actProperties, pictures, &TPictureCommands::actPropertiesExecute);
    ConnectAction(actSetAsWallpaper, pictures, &TPictureCommands::actSetAsWallpaperExecute);
    TCaptureCommands* capture = FCaptureCommands.get();
    ConnectAction(actCaptureScreen, capture, &TCaptureCommands::actCaptureScreenExecute);
    ConnectAction(actAcquire, capture, &TCaptureCommands::actAcquireExecute);
    TPublishCommands* publish = FPublishCommands.get();
    ConnectAction(actCreateAsWebPage, publish, &TPublishCommands::actCreateAsWebPageExecute);
    ConnectAction(actBurnOnCD, publish, &TPublishCommands::actBurnOnCDExecute);
    ConnectAction(actSendByEmail, publish, &TPublishCommands::actSendByEmailExecute);
    // The settings command belongs to TPublishCommands as well, so a change to that class can
    // reach beyond publishing.
    ConnectAction(actSettings, publish, &TPublishCommands::actSettingsExecute);
    // A static call and not a connection: it needs no command object and runs once for each call
    // of ConnectCommands.
    TPublishCommands::RegisterPublishingServices();
    ConnectAction(actCut, pictures, &TPictureCommands::actCutExecute);
    ConnectAction(actCopy, pictures, &TPictureCommands::actCopyExecute);
    ConnectAction(actPaste, pictures, &TPictureCommands::actPasteExecute);
    ConnectAction(actSelectAll, pictures, &TPictureCommands::actSelectAllExecute);
    ConnectAction(actInvertSelection, pictures, &TPictureCommands::actInvertSelectionExecute);
    ConnectAction(actClearSelection, pictures, &TPictureCommands::actClearSelectionExecute);
    ConnectAction(actRefresh, pictures, &TPictureCommands::actRefreshExecute);
    // Going through close() sends the window a close event, so leaving by this command takes the
    // same path as closing the window from its title bar, and the event can still be refused.
    ConnectAction(actExit, [this] { close(); });
    ConnectAction(actEditDescription, albums, &TAlbumCommands::actEditDescriptionExecute);
    // Runs the same handler as actEditDescription above. A change to that handler changes both
    // commands.
    ConnectAction(actViewAlbumDescription, albums, &TAlbumCommands::actEditDescriptionExecute);
    ConnectAction(actDeleteAlbum, albums, &TAlbumCommands::actDeleteAlbumExecute);
    ConnectAction(actRepairAlbum, albums, &TAlbumCommands::actRepairAlbumExecute);
    TMainViewState* view = FViewState.get();
    // The toggles go straight to the view state object and not through the window's own
    // ShowBrowser and HideBrowser forwards. Code added to those forwards would not run for these
    // actions.
    ConnectAction(actViewBrowser, view, &TMainViewState::ToggleBrowser);
    ConnectAction(actViewSearchPanel, view, &TMainViewState::ToggleSearchPanel);
    ConnectAction(actNewAlbumFromFolder, albums, &TAlbumCommands::actNewAlbumFromFolderExecute);
    ConnectAction(actCreateAlbumFromSearch, albums,
                  &TAlbumCommands::actCreateAlbumFromSearchExecute);
    TSearchCommands* search = FSearchCommands.get();
    ConnectAction(actSearchAlbums, search, &TSearchCommands::actSearchAlbumsExecute);
    ConnectAction(actSearchPictures, search, &TSearchCommands::actSearchPicturesExecute);
    ConnectAction(actPrint, FPrintCommands.get(), &TPrintCommands::actPrintExecute);
    ConnectAction(actFindPicture, search, &TSearchCommands::actFindPictureExecute);
    ConnectAction(actClearSearchResults, search, &TSearchCommands::actClearSearchResultsExecute);
    ConnectAction(actViewStatusBar, view, &TMainViewState::ToggleStatusBar);
    ConnectAction(actViewToolbar, view, &TMainViewState::ToggleToolbar);
    ConnectAction(actViewPreviousAlbum, albums, &TAlbumCommands::actViewPreviousAlbumExecute);
    ConnectAction(actViewNextAlbum, albums, &TAlbumCommands::actViewNextAlbumExecute);
    ConnectAction(actHelpContents, this, &TfrmMain::actHelpContentsExecute);
    // These handlers capture nothing, so they depend on no command object and on no state of the
    // window.
    ConnectAction(actHelpProductHomePage, [] { OpenWebAddress(HomePageUrl); });
    ConnectAction(actHelpCompanyHomePage, [] { OpenWebAddress(CompanyUrl); });
    ConnectAction(actHelpTechSupport, [] { OpenWebAddress(SupportUrl); });
    // Pairs each filter action with the key passed to ApplyFilterToSelection; actMoreContrast, for
    // example, runs "morecontrast". A further filter of this kind needs just one more row, as the
    // loop below does the connecting. The key must be spelled as the filter code knows it.
    const std::pair<Id, QString> filters[] = {{actLighten, QStringLiteral("lighten")},
                                              {actDarken, QStringLiteral("darken")},
                                              {actMoreContrast, QStringLiteral("morecontrast")},
                                              {actLessContrast, QStringLiteral("lesscontrast")},
                                              {actSoften, QStringLiteral("soften")},
                                              {actSharpen, QStringLiteral("sharpen")},
                                              {actBlur, QStringLiteral("blur")},
                                              {actGrayScale, QStringLiteral("grayscale")},
                                              {actAutoLevels, QStringLiteral("autolevels")}};
    for (const auto& filter : filters)
        ConnectAction(filter.first, [this, key = filter.second] {
            ApplyFilterToSelection(FocusedPictureList(), key);
        });
    InstallImageViewer();
    ConnectAction(actHelpAbout, [] { ShowAbout(); });
    // The size actions just store the setting. The viewer is refilled through OptionsChanged, so a
    // size changed elsewhere in the options has the same effect.
    ConnectAction(actSmallThumbs, [this] { SetThumbSize(TThumbSize::Small); });
    ConnectAction(actMediumThumbs, [this] { SetThumbSize(TThumbSize::Medium); });
    ConnectAction(actLargeThumbs, [this] { SetThumbSize(TThumbSize::Large); });
    // The sort actions work on the album shown when they run; with none, SortPictures returns
    // without doing anything.
    ConnectAction(actByDate, [this] { SortPictures(poByDate); });
    ConnectAction(actByName, [this] { SortPictures(poByName); });
    ConnectAction(actBySize, [this] { SortPictures(poBySize); });
}

} // namespace quillo
