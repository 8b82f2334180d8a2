// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder browser of the main window: the folder tree (stvBrowser), the search mask
// (edtSearchMask) with its Go/Stop button (btnGo), and the folder picture list (the explorer)
// with its caption (lblFileViewerCaption) and the "create album" link. The window's layout makes
// these controls; the browser owns what they show and does: the selected folder, the scan of a
// clicked folder, the folder search of "Go..." and its Stop, and keeping the home folder in view
// while the tree fills.
// Thread: UI thread only.
#include <QObject>
#include <QString>
#include <functional>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace quillo {

class THotLabel;
class TImageExplorer;

class TFolderBrowser : public QObject {
    Q_OBJECT
public:
    struct TControls {
        QTreeView* Tree = nullptr;
        QFileSystemModel* Folders = nullptr;
        QLineEdit* Mask = nullptr;
        QPushButton* Go = nullptr;
        TImageExplorer* Explorer = nullptr;
        QLabel* Caption = nullptr;
        THotLabel* CreateAlbum = nullptr;
    };

    // Connects the controls (none owned; they live as long as the window that owns both).
    TFolderBrowser(const TControls& Controls, QObject* Parent);

    // The folder selected in the tree with a trailing separator, or empty.
    QString SelectedFolder() const;
    // Lists the selected folder (not its subfolders) in the explorer.
    void UpdateFolderView();
    // Selects the home folder and keeps it in view while the tree fills.
    void SelectHomeFolder();
    // "Go...": stops a running folder search, else searches the selected folder with its
    // subfolders for the mask typed beside it. True while such a search runs.
    void btnGoClick();
    bool Scanning() const { return FScanning; }
    // The window goes: a search still running is forgotten.
    void Forget() { FScanning = false; }

    // Told the text of the folder status panel whenever the explorer's entries change.
    std::function<void(const QString& Text)> OnStatusText;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Scan false: only the captions and the buttons follow the selection (the folder search
    // starts its own scan).
    void FolderSelected(bool Scan);
    void ExplorerChanged();
    void ExplorerFinished();

    TControls F;
    bool FScanning = false;
    bool FStopRequested = false; // "Stop" was pressed during the running folder search
    bool FFollowHome = false;    // the tree keeps the home folder in view while it fills
};

} // namespace quillo
