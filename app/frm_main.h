// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window. It owns, for its whole life, the album collection, the album list, the
// folder explorer and the search list, and it is the one place where the program comes up and
// goes down:
//   FormCreate()   builds everything in a fixed order and posts WMInitialize; an error ends the
//                  start (warning box unless silent-abort, window never shown);
//   WMInitialize() runs once from the event loop and decides what the start shows;
//   destructor     (FormDestroy) stores the view state and writes the settings once.
//
// The class is written in several files, one per concern:
//   frm_main.cpp               start-up, shutdown, instance requests
//   frm_main_layout.cpp        builds the panes, splitters and status bar
//   frm_main_view.cpp          status texts, the album and folder shown, refilling the album
//                              viewer for a thumbnail size, sorting; view state handed on
//   frm_main_commands.cpp      the idle update of the actions, the lists' keys and menus,
//                              the command classes made over the window's lists
//   frm_main_wiring.cpp        which handler each action runs: a new command connects here
// Parts with state of their own live in classes of their own:
//   TFolderBrowser (folder_browser.h)      folder tree, search mask, Go/Stop, the folder list
//   TMainViewState (main_view_state.h)     pane sizes, window state, panes and bars shown,
//                                          the thumbnail size setting
//   TPictureCommands (picture_commands.h)  the picture commands over the focused list and
//                                          the album shown
//   TAlbumCommands (album_commands.h)      album creation, the selected album, the archives
//   TSearchCommands (search_commands.h)    the album and picture searches, their results
//   TCaptureCommands (capture_commands.h)  screen capture and scanner into an album
//   TPrintCommands (print_commands.h)      the print preview of the album shown
//   TPublishCommands (publish_commands.h)  web album, CD, e-mail, settings
//   TDropCommands (drop_commands.h)        drag and drop onto the album list and viewer
//   TMainActions (main_actions.h)          the actions, menus and toolbar
// The window's public face is what its callers need: the start, the exit code, and the album
// collection and album shown for the parts that work beside it. The controls and commands are
// private; tests find the controls and the actions by their object names (findChild) and run
// the commands by triggering the actions.
// Thread: UI thread only.
#include "app/action_update.h"
#include "lists/picture_compare.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QSplitterHandle;
class QStatusBar;
class QToolBar;
class QTreeView;
class QFileSystemModel;

namespace quillo {

class SingleInstance;
class TAlbum;
class TAlbumCommands;
class TSearchCommands;
class TCaptureCommands;
class TPrintCommands;
class TPublishCommands;
class TDropCommands;
class TAlbums;
class TAlbumList;
class TExGroupBox;
class TFolderBrowser;
class TGripSplitter;
class TGripSplitterHandle;
class THotLabel;
class TImageExplorer;
class TMainActions;
class TMainViewState;
class TPictureCommands;
class TOptionsViewer;
class TPictureList;
class TfrmAlbumViewer;
class TSearchList;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The construction sequence. Arguments exclude the program name. False when the start
    // ended here (an error, or a hand-over to the running instance): the window stays hidden
    // and the caller ends the program with ExitCode().
    bool FormCreate(const QStringList& Arguments);
    int ExitCode() const { return FExitCode; }

    // The album collection; null before step 11 of FormCreate and after FormDestroy.
    TAlbums* Albums() const { return FAlbums.get(); }
    // The album viewer pane, its picture list, and the album it shows (or null).
    TfrmAlbumViewer* AlbumViewer() const { return frmAlbumViewer; }
    TPictureList* AlbumViewerList() const;
    TAlbum* CurrentAlbum() const;
    // The actions (menus, toolbar) of the window.
    TMainActions* Actions() const { return ActionManager1; }
    // True while the folder search of "Go..." runs.
    bool Scanning() const;

protected:
    // The dialogs the commands open, apart from the commands so that tests can answer them.
    // The file dialogs of the archive commands; empty when the user cancels.
    virtual QString odlgImportAlbumExecute();
    virtual QString sdlgExportAlbumExecute(const QString& ProposedName);
    // The new album wizard over Album; false when cancelled.
    virtual bool RunNewAlbumWizard(TAlbum* Album, QString& PicturesFolder);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // ---- start-up and shutdown (frm_main.cpp) ----
    void ParseCommandLine(const QStringList& Arguments);
    // Second start-up phase; posted by FormCreate.
    void WMInitialize();
    // Requests of another instance.
    void WMCloseInstance();
    void WMActivateInstance();
    // Shows pictures named on the command line or handed over by a second start: one picture
    // with its folder's pictures as the list, several with just those. An open viewer moves to
    // them; otherwise a viewer opens.
    void ViewPictureFiles(const QStringList& FileNames);
    void ActivateRunningInstance();
    [[noreturn]] void CloseRunningInstance();
    void RegisterAlbumFileType();
    void OptionsChanged();
    void FormDestroy();

    // ---- layout and view state (frm_main_layout.cpp, frm_main_view.cpp) ----
    void CreateLayout();
    void CreateLeftPane();
    void CreateRightPane();
    void CreateStatusBar();
    void CreateFolderBrowser();
    void ApplyViewState();
    void StoreViewState();
    void FormShow();
    void AlbumListSelect();
    void SelectImportedAlbum(TAlbum* Album);
    void ApplyThumbSize(TThumbSize Size);
    void PlaceHeaderLinks();
    void ElideFolderHint();
    void ShowBrowser();
    void HideBrowser();
    void ShowSearchPanel();
    void HideSearchPanel();
    void UpdateFolderView();
    void UpdateAlbumDisplay();
    void UpdateAlbumStatus();
    void CollectionAlbumChanged(TAlbums* Albums, TAlbum* Album);
    // Only with a current album.
    void SortPictures(TPictureOrder Kind);
    // "ThumbSize": small (32), medium (64), large (128). Setting it refills the album
    // viewer (OptionsChanged); the three size actions are checked exactly when ThumbSize() holds
    // their value.
    void SetThumbSize(TThumbSize Size);
    TThumbSize ThumbSize() const;

    // ---- commands (frm_main_commands.cpp, frm_main_wiring.cpp) ----
    // Creates ActionManager1 and fills the menu bar.
    void CreateActions();
    // Creates the command classes over the window's lists.
    void CreateCommands();
    // Connects the actions to their handlers, the idle update and the lists that exist.
    void ConnectActions();
    // The handler of each command (frm_main_wiring.cpp).
    void ConnectCommands();
    void ConnectAction(MainAction::Id Action, std::function<void()> Handler);
    template <class C>
    void ConnectAction(MainAction::Id Action, C* Commands, void (C::*Handler)()) {
        ConnectAction(Action, [Commands, Handler] { (Commands->*Handler)(); });
    }
    // Connects the keys, double clicks, pop-up menus and drop handlers of the lists that exist
    // by now; lists already connected are left alone, so it may run again once more exist.
    void ConnectLists();
    // Runs a command; an error it lets out is shown in an error box and the program goes on.
    void RunCommand(const std::function<void()>& Command);
    // The picture list that has the keyboard focus, or null. While the menu bar or a pop-up
    // menu holds the keyboard, the widget that had it before counts.
    TPictureList* FocusedPictureList() const;
    // The state the enable rule reads, taken from the window.
    TActionInputs ActionInputs() const;
    // Enables, disables and checks every action; runs whenever the application is idle.
    void ActionManager1Update();
    // "Find Picture" is enabled exactly when the search results have a selected entry.
    void pmSearchListPopup();
    void actHelpContentsExecute();
    // Starts the external editor (or the desktop's program) on FileName and returns; Ended runs
    // when it has ended. False when it could not be started.
    bool LaunchEditor(const QString& FileName, std::function<void()> Ended = {});

    QPointer<QWidget> FCommandFocus; // the last focus outside the menus
    mutable bool FClipboardChecked = false;
    mutable bool FClipboardHasBitmap = false;

    bool FSilent = false;
    QString FImportFileName;
    QStringList FPictures; // named on the command line
    std::unique_ptr<SingleInstance> FMutex;
    std::unique_ptr<TOptionsViewer> FOptionsViewer;
    std::unique_ptr<TAlbums> FAlbums;
    bool FShown = false;   // the first show has happened
    bool FCreated = false; // FormCreate finished: shutdown may write the settings
    bool FDestroying = false;
    // Made by CreateLayout over the panes it built.
    std::unique_ptr<TMainViewState> FViewState;
    std::unique_ptr<TPictureCommands> FPictureCommands;
    std::unique_ptr<TAlbumCommands> FAlbumCommands;
    std::unique_ptr<TSearchCommands> FSearchCommands;
    std::unique_ptr<TCaptureCommands> FCaptureCommands;
    std::unique_ptr<TPrintCommands> FPrintCommands;
    std::unique_ptr<TPublishCommands> FPublishCommands;
    std::unique_ptr<TDropCommands> FDropCommands;
    int FExitCode = 0;

    // ---- controls (names as the layout describes them; object names as well) ----
    QWidget* lnBelowMenu = nullptr;
    QWidget* pnlToolbarHolder = nullptr;
    QToolBar* tbMain = nullptr;
    QWidget* pnlMain = nullptr;
    TGripSplitter* splitMain = nullptr; // left | SplitterVertical | right
    TGripSplitterHandle* SplitterVertical = nullptr;
    QWidget* pnlLeft = nullptr;
    TGripSplitter* splitLeft = nullptr; // pnlLeftTop / splitBrowser / PanelBrowser
    QSplitterHandle* splitBrowser = nullptr;
    QWidget* pnlLeftTop = nullptr;
    TExGroupBox* egbAlbums = nullptr;
    QWidget* pnlAlbums = nullptr;
    QWidget* PanelBrowser = nullptr;
    TExGroupBox* egbBrowser = nullptr;
    QTreeView* stvBrowser = nullptr;
    QFileSystemModel* FFolderModel = nullptr;
    TExGroupBox* egbSearchMask = nullptr;
    QLineEdit* edtSearchMask = nullptr;
    QPushButton* btnGo = nullptr;
    QWidget* pnlRight = nullptr;
    QWidget* pnlRightColumn = nullptr;
    TGripSplitter* splitRight = nullptr; // egbAlbumSearch / egbViewer / egbFileViewer
    QSplitterHandle* splitAlbumSearch = nullptr;
    QSplitterHandle* splitAlbumViewer = nullptr;
    TExGroupBox* egbAlbumSearch = nullptr;
    THotLabel* hlCloseSearch = nullptr;
    THotLabel* hlStartNewSearch = nullptr;
    TExGroupBox* egbViewer = nullptr;
    TExGroupBox* egbFileViewer = nullptr;
    THotLabel* hlCloseFolderView = nullptr;
    QLabel* lblFileViewerCaption = nullptr;
    QWidget* pnlFolderHint = nullptr;
    THotLabel* hlCreateNewAlbum = nullptr;
    QStatusBar* sbMain = nullptr;
    QLabel* sbPanel0 = nullptr; // status panel 0 (300 wide)
    QLabel* sbPanel1 = nullptr; // status panel 1 (200 wide)
    QLabel* lblFolderHint = nullptr;

    TAlbumList* FAlbumList = nullptr;
    TImageExplorer* FImageExplorer = nullptr;
    TSearchList* FSearchList = nullptr;
    TfrmAlbumViewer* frmAlbumViewer = nullptr;
    TMainActions* ActionManager1 = nullptr;

    TFolderBrowser* FFolderBrowser = nullptr;
};

} // namespace quillo
