// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/action_update.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace quillo;
using namespace quillo::MainAction;

namespace {

using Expect = std::vector<std::pair<Id, bool>>;

// Actions expected to switch on and off together, so one expected value per row is checked against
// all of them.
const Id kFilters[] = {actLighten, actDarken, actMoreContrast, actLessContrast, actSoften,
                       actSharpen, actBlur,   actGrayScale,    actAutoLevels,   actResizeAndRotate};
// These depend on the current album having pictures, not on a selection.
const Id kAlbumJobs[] = {actCreateAsWebPage, actSendByEmail, actBurnOnCD, actSearchPictures,
                         actPrint};

} // namespace

// Table test: each row starts from default inputs, changes a few, and checks only the actions it
// lists. An action missing from a row is not tested there, so a new rule needs its own entries.
TEST(ActionUpdate, EnableRules) {
    constexpr TFocusedList E = TFocusedList::Explorer, V = TFocusedList::AlbumViewer,
                           S = TFocusedList::Search;
    struct Case {
        const char* name;
        // Whatever a row leaves unset keeps its default, and several rows rely on that, for
        // instance for an empty clipboard or no focused list.
        std::function<void(TActionInputs&)> set; // the inputs that differ from the defaults
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"explorer, three of five selected, with an album",
         [](TActionInputs& in) {
             in.Focused = E;
             in.FocusedCount = 5;
             // Three is more than one, so actions on a single picture (rename, view, edit,
             // wallpaper) are off, while Delete stays on. Three is also less than five, so Select
             // All still has something to add.
             in.FocusedSelected = 3;
             in.HasCurrentAlbum = true;
         },
         {{actDeleteImage, true},
          {actRenameImage, false},
          {actCopy, false},
          {actViewEditImage, false},
          {actEditImage, false},
          {actSetAsWallpaper, false},
          {actAddToAlbum, true},
          {actProperties, false},
          {actCut, false},
          {actSelectAll, true},
          {actClearSelection, true},
          {actInvertSelection, true}}},
        {"explorer, one selected, no album",
         [](TActionInputs& in) {
             in.Focused = E;
             in.FocusedCount = 5;
             // With exactly one selected the single-picture actions come on. Add to Album stays
             // off because no current album is set, although there is a selection to add.
             in.FocusedSelected = 1;
         },
         {{actRenameImage, true},
          {actCopy, true},
          {actViewEditImage, true},
          {actEditImage, true},
          {actSetAsWallpaper, true},
          {actAddToAlbum, false},
          {actPaste, false}}},
        {"explorer, all selected",
         [](TActionInputs& in) {
             in.Focused = E;
             in.FocusedCount = 2;
             // Selected equals the count (2 of 2), so Select All has nothing left to do, while
             // Clear Selection does.
             in.FocusedSelected = 2;
             in.HasCurrentAlbum = true;
         },
         {{actSelectAll, false}, {actClearSelection, true}}},
        {"album viewer, nothing selected, bitmap on the clipboard",
         [](TActionInputs& in) {
             in.Focused = V;
             in.FocusedCount = 4;
             in.HasCurrentAlbum = true;
             in.CurrentAlbumPictures = 4;
             // Paste follows the clipboard and the album, not the selection, so it is on with
             // nothing selected. Add to Album is off even with an album, since the focus is in the
             // viewer itself.
             in.ClipboardHasBitmap = true;
         },
         {{actPaste, true},
          {actCut, false},
          {actProperties, false},
          {actDeleteImage, false},
          {actClearSelection, false},
          {actSelectAll, true},
          {actInvertSelection, true},
          {actAddToAlbum, false}}},
        {"album viewer, one selected, clipboard empty",
         [](TActionInputs& in) {
             in.Focused = V;
             in.FocusedCount = 4;
             // Differs from the row above in two ways: one picture is selected, which turns on Cut
             // and Properties, and the clipboard flag stays at its default, which turns off Paste.
             in.FocusedSelected = 1;
             in.HasCurrentAlbum = true;
             in.CurrentAlbumPictures = 4;
         },
         {{actPaste, false}, {actCut, true}, {actProperties, true}, {actCopy, true}}},
        {"album viewer, two selected",
         [](TActionInputs& in) {
             in.Focused = V;
             in.FocusedCount = 4;
             // Cut and Properties want exactly one picture; Delete accepts several.
             in.FocusedSelected = 2;
             in.HasCurrentAlbum = true;
         },
         {{actCut, false}, {actProperties, false}, {actDeleteImage, true}}},
        {"empty album viewer",
         [](TActionInputs& in) {
             in.Focused = V;
             // FocusedCount stays at its default, so there is nothing to select or invert, yet a
             // bitmap can still be pasted into an empty album.
             in.HasCurrentAlbum = true;
             in.ClipboardHasBitmap = true;
         },
         {{actInvertSelection, false}, {actSelectAll, false}, {actPaste, true}}},
        {"search results, one selected",
         [](TActionInputs& in) {
             in.Focused = S;
             in.FocusedCount = 3;
             // The same selection in the viewer would enable Cut and Properties; among search
             // results only Copy of these is on.
             in.FocusedSelected = 1;
         },
         {{actCopy, true},
          {actCut, false},
          {actProperties, false},
          {actPaste, false},
          {actAddToAlbum, false}}},
        {"no list focused: picture commands off",
         [](TActionInputs& in) {
             // Focused is left out on purpose of the row: count, selection, album and clipboard
             // would each favour some command, so the missing focus alone must hold them all off.
             in.FocusedCount = 3;
             in.FocusedSelected = 1;
             in.HasCurrentAlbum = true;
             in.ClipboardHasBitmap = true;
         },
         {{actDeleteImage, false},
          {actCopy, false},
          {actSelectAll, false},
          {actInvertSelection, false},
          {actPaste, false}}},
        {"no album selected, three entries: Next selects the first",
         [](TActionInputs& in) {
             in.AlbumCount = 3;
             in.AlbumListCount = 3;
             // Index -1 means no entry is selected. The step forward lands on 0, which exists, so
             // Next is on; there is nothing before it, so Previous is off. Searching needs albums
             // to exist, not one to be selected.
             in.AlbumListIndex = -1;
         },
         {{actViewNextAlbum, true},
          {actViewPreviousAlbum, false},
          {actExportPhotoAlbum, false},
          {actDeleteAlbum, false},
          {actEditDescription, false},
          {actViewAlbumDescription, false},
          {actSearchAlbums, true}}},
        {"last album selected",
         [](TActionInputs& in) {
             in.AlbumCount = 3;
             in.AlbumListCount = 3;
             // Indexes count from 0, so 2 is the last of three: Next is off and Previous on. With
             // an album current, export, delete, sort by date, capture and acquire are on as well.
             in.AlbumListIndex = 2;
             in.HasCurrentAlbum = true;
         },
         {{actViewNextAlbum, false},
          {actViewPreviousAlbum, true},
          {actExportPhotoAlbum, true},
          {actDeleteAlbum, true},
          {actByDate, true},
          {actCaptureScreen, true},
          {actAcquire, true}}},
        {"first album selected",
         [](TActionInputs& in) {
             in.AlbumCount = 3;
             in.AlbumListCount = 3;
             // The other end of the list: index 0 has a follower but nothing before it.
             in.AlbumListIndex = 0;
             in.HasCurrentAlbum = true;
         },
         {{actViewNextAlbum, true}, {actViewPreviousAlbum, false}}},
        {"no albums at all",
         [](TActionInputs&) {},
         {{actViewNextAlbum, false},
          {actSearchAlbums, false},
          {actByName, false},
          {actCaptureScreen, false},
          {actImportPhotoAlbum, true},
          {actNewPhotoAlbum, true},
          {actExit, true}}},
        {"search results shown with entries",
         [](TActionInputs& in) {
             // Clearing the results needs both a visible list and entries in it. The two rows that
             // follow each take one of these away and expect the action off.
             in.SearchListVisible = true;
             in.SearchListCount = 2;
         },
         {{actClearSearchResults, true}, {actCreateAlbumFromSearch, true}}},
        {"search results shown but empty",
         [](TActionInputs& in) { in.SearchListVisible = true; },
         {{actClearSearchResults, false}, {actCreateAlbumFromSearch, false}}},
        {"search results with entries but hidden",
         [](TActionInputs& in) { in.SearchListCount = 2; },
         {{actClearSearchResults, false}}},
        {"folder selected",
         [](TActionInputs& in) {
             in.FolderName = "Trip";
             in.FolderIsDirectory = true;
         },
         {{actNewAlbumFromFolder, true}}},
        {"no folder", [](TActionInputs&) {}, {{actNewAlbumFromFolder, false}, {actRefresh, false}}},
        {"album shown", [](TActionInputs& in) { in.HasCurrentAlbum = true; }, {{actRefresh, true}}},
        {"folder listed", [](TActionInputs& in) { in.FolderShown = true; }, {{actRefresh, true}}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so no setting leaks from one case into the next.
        TActionInputs in;
        c.set(in);
        const TActionUpdate u = ComputeActionUpdate(in);
        // EXPECT lets the loop go on, so one run reports every wrong action, with the row's name
        // and the action's.
        for (const auto& [action, on] : c.expect)
            EXPECT_EQ(u.Enabled[action], on) << c.name << ": " << Name(action);
    }
}

TEST(ActionUpdate, FiltersFollowTheAlbumViewerSelection) {
    // The rows with three selected in the viewer and two in the explorer show that the filters
    // accept several pictures, but only from the viewer.
    const struct {
        TFocusedList focused;
        int selected;
        bool on;
    } cases[] = {
        {TFocusedList::AlbumViewer, 0, false}, {TFocusedList::AlbumViewer, 1, true},
        {TFocusedList::AlbumViewer, 3, true},  {TFocusedList::Explorer, 2, false},
        {TFocusedList::Search, 1, false},
    };
    for (const auto& c : cases) {
        TActionInputs in;
        in.Focused = c.focused;
        in.FocusedCount = 4;
        in.FocusedSelected = c.selected;
        // The same in every row, so a differing result can only come from the focus and the
        // selection.
        in.HasCurrentAlbum = true;
        const TActionUpdate u = ComputeActionUpdate(in);
        for (Id f : kFilters)
            EXPECT_EQ(u.Enabled[f], c.on) << Name(f) << " selected " << c.selected;
    }
}

TEST(ActionUpdate, AlbumJobsNeedPictures) {
    // The middle row is the telling one: a current album without pictures is not enough.
    const struct {
        bool album;
        int pictures;
        bool on;
    } cases[] = {{false, 0, false}, {true, 0, false}, {true, 1, true}};
    for (const auto& c : cases) {
        // Focused is never set here, so the row that expects the jobs on also shows they need no
        // focused list.
        TActionInputs in;
        in.HasCurrentAlbum = c.album;
        in.CurrentAlbumPictures = c.pictures;
        const TActionUpdate u = ComputeActionUpdate(in);
        for (Id a : kAlbumJobs)
            EXPECT_EQ(u.Enabled[a], c.on) << Name(a) << " pictures " << c.pictures;
    }
}

TEST(ActionUpdate, ChecksAndCaption) {
    TActionInputs in;
    in.BrowserVisible = true;
    in.StatusBarVisible = true;
    in.ThumbSize = TThumbSize::Medium;
    in.FolderName = QStringLiteral("Trip");
    in.FolderIsDirectory = true;
    TActionUpdate u = ComputeActionUpdate(in);
    // The panel and toolbar flags are left at their defaults and must come out unchecked. Of the
    // three thumbnail sizes, only the one set may be checked.
    const std::pair<Id, bool> checks[] = {
        {actViewBrowser, true},  {actViewSearchPanel, false}, {actViewStatusBar, true},
        {actViewToolbar, false}, {actSmallThumbs, false},     {actMediumThumbs, true},
        {actLargeThumbs, false},
    };
    for (const auto& [action, checked] : checks)
        EXPECT_EQ(u.Checked[action], checked) << Name(action);
    EXPECT_EQ(u.NewAlbumFromFolderCaption, QStringLiteral("Create Album from Trip"));

    in = TActionInputs();
    // The inputs were just reset, so the folder name is gone and the caption must fall back to its
    // general wording. The two views set here are the ones that were unchecked before.
    in.SearchPanelVisible = true;
    in.ToolbarVisible = true;
    in.ThumbSize = static_cast<TThumbSize>(7); // an unknown size checks none of the three
    u = ComputeActionUpdate(in);
    EXPECT_TRUE(u.Checked[actViewSearchPanel]);
    EXPECT_TRUE(u.Checked[actViewToolbar]);
    EXPECT_FALSE(u.Checked[actSmallThumbs] || u.Checked[actMediumThumbs] ||
                 u.Checked[actLargeThumbs]);
    EXPECT_EQ(u.NewAlbumFromFolderCaption, QStringLiteral("Create Album from this folder"));
    // No entry of the album list is selected yet, so there is no album to name and the command is
    // hidden.
    EXPECT_FALSE(u.AddToAlbumVisible);
    // Added to the same inputs without a reset: one entry, selected at index 0, with a title,
    // makes the command visible and puts the title in quotes in its caption.
    in.AlbumListCount = 1;
    in.AlbumListIndex = 0;
    in.SelectedAlbumTitle = QStringLiteral("Trip");
    u = ComputeActionUpdate(in);
    EXPECT_TRUE(u.AddToAlbumVisible);
    EXPECT_EQ(u.AddToAlbumCaption, QStringLiteral("Add to the album \"Trip\""));
    // Name gives a C string, so the characters are compared, not the pointers. The failure
    // messages above rely on these names.
    EXPECT_STREQ(Name(actNewPhotoAlbum), "actNewPhotoAlbum");
    EXPECT_STREQ(Name(actClearSearchResults), "actClearSearchResults");
}
