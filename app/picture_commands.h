// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture commands of the main window: each works on the picture list that has the
// keyboard focus (the folder list, the album viewer list or the search results) and, where it
// changes an album, on the album shown. Delete, rename, view, edit, properties, cut, copy,
// paste, select all/invert/clear, wallpaper and refresh. Errors go out as Exception; the window's
// command runner shows them.
// It owns nothing: TPictureCommandTargets asks the window for the lists each time, since they
// come and go with the window's start and shutdown.
// Thread: UI thread only.
#include <QString>
#include <functional>

namespace quillo {

class TAlbum;
class TImageExplorer;
class TPictureList;

struct TPictureCommandTargets {
    std::function<TPictureList*()> FocusedList;   // the list with the focus, or null
    std::function<TPictureList*()> AlbumViewer;   // the album viewer's list, or null
    std::function<TAlbum*()> Album;               // the album shown, or null
    std::function<TImageExplorer*()> Explorer;    // the folder list
    std::function<TPictureList*()> SearchResults; // the search results list
    // Starts the external editor on a file and returns; false when it did not start. The
    // function is called when the editor has ended.
    std::function<bool(const QString&, std::function<void()>)> LaunchEditor;
    // The folder shown may have changed (after the editor ran on one of its pictures).
    std::function<void()> FolderChanged;
    // A folder search ("Go...") is filling the folder list.
    std::function<bool()> FolderSearchRunning;
};

class TPictureCommands {
public:
    explicit TPictureCommands(TPictureCommandTargets Targets);

    void actDeleteImageExecute();
    void actRenameImageExecute();
    // The image viewer on the focused list's current picture (not for the search results).
    void actViewEditImageExecute();
    // The external editor on the current picture; the list follows what it did to the file.
    void actEditImageExecute();
    // The picture properties; only in the album viewer list.
    void actPropertiesExecute();
    // The selected picture on the clipboard as pixels and as files (every selected picture),
    // so that image editors paste the picture and file managers the files.
    void actCopyExecute();
    // Copies the pixels (the files go: no file names that would point nowhere), then removes
    // the selected pictures from the album; only in the album viewer.
    void actCutExecute();
    // Adds the clipboard's picture to the album shown as "untitled"; only in the album viewer.
    void actPasteExecute();
    void actSelectAllExecute();
    void actInvertSelectionExecute();
    void actClearSelectionExecute();
    void actSetAsWallpaperExecute();
    // "Refresh": reads again what is shown from the disk. The folder list lists its folder
    // anew (the same subfolders and mask), the album viewer decodes its pictures again (their
    // files may have changed); the selected pictures stay selected where their files are still
    // there. A folder search that is running is left to finish.
    void actRefreshExecute();

private:
    TPictureCommandTargets F;
};

} // namespace quillo
