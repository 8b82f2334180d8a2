// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album commands of the main window: a new album (through the wizard, from the folder
// selected in the folder tree, from the search results), the album's properties, deleting and
// repairing the selected album, moving to the previous and next album, and the album archives
// (import and export). Errors go out as Exception; the window's command runner shows them.
// It owns nothing: TAlbumCommandTargets asks the window for the collection and its lists each
// time, since they come and go with the window's start and shutdown.
// Thread: UI thread only.
#include <QString>
#include <functional>

namespace quillo {

class TAlbum;
class TAlbumList;
class TAlbums;
class TSearchList;
class TfrmAlbumViewer;

// The folder selected in the folder tree: its display name and its path; both empty without
// a selection.
struct TSelectedFolder {
    QString Name;
    QString Path;
};

struct TAlbumCommandTargets {
    std::function<TAlbums*()> Albums;              // the collection, or null
    std::function<TAlbumList*()> AlbumList;        // the album list, or null
    std::function<TfrmAlbumViewer*()> AlbumViewer; // the album viewer pane, or null
    std::function<TSearchList*()> SearchResults;   // the search results list, or null
    std::function<TSelectedFolder()> SelectedFolder;
    // The album list's selection changed in a way the list does not report (a delete).
    std::function<void()> AlbumShownChanged;
    // The new album wizard over Album; false when cancelled. PicturesFolder receives the
    // folder whose pictures the new album takes ("" for none).
    std::function<bool(TAlbum* Album, QString& PicturesFolder)> RunNewAlbumWizard;
    // The archive file dialogs; empty when the user cancels.
    std::function<QString()> ChooseImportFile;
    std::function<QString(const QString& ProposedName)> ChooseExportFile;
};

class TAlbumCommands {
public:
    explicit TAlbumCommands(TAlbumCommandTargets Targets);

    // "New Photo Album": the wizard edits a new album, which joins the collection when the
    // wizard ends with Finish.
    void actNewPhotoAlbumExecute();
    // "Create Album from this Folder...": an album holding copies of the pictures of the folder
    // selected in the folder tree and its subfolders.
    void actNewAlbumFromFolderExecute();
    // "Create Album From Search...": an album holding copies of the search results.
    void actCreateAlbumFromSearchExecute();
    // The properties of the album selected in the album list.
    void actEditDescriptionExecute();
    void actDeleteAlbumExecute();
    // A damaged album's file is kept aside, what was read stays and the folder's unlisted
    // pictures join it; the album can be changed again.
    void actRepairAlbumExecute();
    void actViewPreviousAlbumExecute();
    // Also with no album selected: then the first.
    void actViewNextAlbumExecute();
    // The archive is read or written by a job of the pools under the progress window; the
    // command returns at once, its outcome (an error box, the imported album selected) follows
    // from the event loop.
    void actImportPhotoAlbumExecute();
    void actExportPhotoAlbumExecute();

private:
    TAlbum* SelectedAlbum() const;

    TAlbumCommandTargets F;
};

} // namespace quillo
