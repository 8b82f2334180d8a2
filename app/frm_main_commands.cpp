// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmMain: the actions and their idle update, the lists' keys and menus, the dialogs the
// commands open, and the command classes made over the window's lists.
#include "app/frm_main.h"

#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "album/picture_item.h"
#include "app/album_commands.h"
#include "app/capture_commands.h"
#include "app/drop_commands.h"
#include "app/drop_target.h"
#include "app/frm_about.h"
#include "app/frm_album_viewer.h"
#include "app/frm_new_album_wizard.h"
#include "app/main_actions.h"
#include "app/picture_commands.h"
#include "app/print_commands.h"
#include "app/publish_commands.h"
#include "app/search_commands.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "base/option_keys.h"
#include "base/translations.h"
#include "base/web_addresses.h"
#include "capture/frm_print_preview.h"
#include "controls/ex_group_box.h"
#include "lists/album_list.h"
#include "lists/image_explorer.h"
#include "lists/picture_list.h"
#include "lists/picture_list_viewer.h"
#include "lists/search_list.h"
#include "platform/external_editor.h"
#include "platform/open_command.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <iterator>

namespace quillo {

using namespace MainAction;

namespace {

// Marks a widget whose keys, menus and drops are connected.
const char* const kConnected = "quilloCommandsConnected";

// A null widget gives false, since qobject_cast passes null through; FocusedPictureList() relies
// on that when nothing has the focus.
bool isMenu(const QWidget* w) {
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w);
}

// Counts selected indexes. A view without a model has no selection model and counts as 0.
int selectedCount(const QAbstractItemView* view) {
    return view->selectionModel() ? int(view->selectionModel()->selectedIndexes().size()) : 0;
}

// Runs OnDelete for the Delete key pressed in a list (not in the editor of a caption).
class TListKeys : public QObject {
public:
    // The view becomes the parent of the filter, so the filter lives exactly as long as the view
    // and callers need not keep the pointer that new returns.
    TListKeys(QAbstractItemView* View, std::function<void()> OnDelete)
        : QObject(View), FView(View), FOnDelete(std::move(OnDelete)) {
        View->installEventFilter(this);
    }

protected:
    // Takes only a plain Delete; with Shift, Ctrl or another modifier the key goes on to the view.
    // The focus test is needed because a key that a caption editor ignores travels up to its
    // parent widgets and would otherwise delete the picture whose caption is being typed.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete &&
            static_cast<QKeyEvent*>(Event)->modifiers() == Qt::NoModifier &&
            FView->window()->focusWidget() == FView) { // not while a caption is edited
            FOnDelete();
            // The key is used up here, so the view does not handle it a second time.
            return true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QAbstractItemView* FView;
    std::function<void()> FOnDelete;
};

} // namespace

// ---- wiring ----

void TfrmMain::ConnectAction(Id Action, std::function<void()> Handler) {
    // ActionManager1 is used at once, so CreateActions() has to come first. Each handler goes
    // through RunCommand(), which gives menu entries, shortcuts and toolbar buttons the same error
    // handling.
    connect(ActionManager1->Action(Action), &QAction::triggered, this,
            [this, Handler = std::move(Handler)] { RunCommand(Handler); });
}

// Exceptions must not travel through Qt's signal delivery and event loop, so the commands
// connected in this file are run through here. A silent Exception ends the command without a box;
// other errors derived from std::exception show their text. Anything else thrown is not caught
// here.
void TfrmMain::RunCommand(const std::function<void()>& Command) {
    try {
        Command();
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkError);
    } catch (const std::exception& e) {
        ShowMessageBox(QString::fromUtf8(e.what()), TMsgKind::mkError);
    }
}

void TfrmMain::CreateActions() {
    ActionManager1 = new TMainActions(this);
    ActionManager1->BuildMainMenu(menuBar());
    menuBar()->setObjectName(QStringLiteral("ammbMain"));
}

// Sets up everything that stays connected for the window's life. It needs the actions, and the
// command classes as well, because ConnectLists() at its end hands their pointers to the lists.
void TfrmMain::ConnectActions() {
    ConnectCommands();

    for (QMenu* menu :
         {ActionManager1->pmSearchList, ActionManager1->pmAlbumList, ActionManager1->pmBrowser})
        connect(menu, &QMenu::aboutToShow, this, &TfrmMain::pmSearchListPopup);

    // Keeps the last real focus for FocusedPictureList(). Widgets of dialogs belong to another
    // window and are ignored, and so is a null widget, which is reported when the application
    // loses the focus; the remembered widget then stays.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this && !isMenu(now)) FCommandFocus = now;
    });
    // Only marks the cached answer as stale. The clipboard itself is asked at the next idle
    // update, so several changes in a row cost one query.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { FClipboardChecked = false; });
    // Idle: the event loop is about to wait for the next event.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                // The dispatcher can still go idle while the window is being taken down; updating
                // the actions then would touch lists and commands that are on their way out.
                if (!FDestroying && ActionManager1) ActionManager1Update();
            });
    ConnectLists();
}

// Runs at every idle pass, so it must be cheap and must not connect anything twice. The command
// objects' addresses are captured when a list is connected; CreateCommands() therefore has to run
// before the first list is connected, and the objects must not be replaced afterwards.
void TfrmMain::ConnectLists() {
    // Answers true once per widget and false for one that does not exist yet. The mark is set by
    // the question itself, so whoever gets true has to make all the connections of that widget
    // there and then.
    auto firstTime = [](QWidget* w) {
        if (!w || w->property(kConnected).toBool()) return false;
        w->setProperty(kConnected, true);
        return true;
    };
    // For a scrolling view the requested point is in viewport coordinates, hence the mapping
    // through viewport() and not through the view, which would be off by the frame. popup()
    // returns at once, so the event loop goes on running while the menu is open.
    auto popup = [](QAbstractItemView* view, QMenu* menu) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, menu,
                [view, menu](const QPoint& p) { menu->popup(view->viewport()->mapToGlobal(p)); });
    };
    // A command class's handler run as a command.
    auto run = [this](auto* commands, auto handler) {
        // The outer function fits a signal or a key handler, the inner one is what RunCommand()
        // guards. The pointers are copied into it, because the locals of ConnectLists() are gone
        // when it runs.
        return [this, commands, handler] {
            RunCommand([commands, handler] { (commands->*handler)(); });
        };
    };
    TPictureCommands* pictures = FPictureCommands.get();
    TDropCommands* drops = FDropCommands.get();

    // The folder picture list and the album viewer list.
    TPictureList* viewer = AlbumViewerList();
    // Either list may still be null or already be connected; firstTime() skips both cases, and a
    // later idle pass picks up a list that was missing.
    for (TPictureList* list : {static_cast<TPictureList*>(FImageExplorer), viewer}) {
        if (!firstTime(list)) continue;
        new TListKeys(list, run(pictures, &TPictureCommands::actDeleteImageExecute));
        connect(list, &QAbstractItemView::doubleClicked, this,
                run(pictures, &TPictureCommands::actViewEditImageExecute));
        popup(list, ActionManager1->pmImageViewer);
        // Of these two lists only the album viewer takes drops; the folder list gets no drop
        // target here.
        if (list == viewer) {
            auto* target = new TDropTarget(
                viewer,
                [drops](QObject* source, const QPoint&) {
                    return drops->AlbumViewerDragOver(source);
                },
                [this, drops](QObject* source, const QPoint& pos) {
                    RunCommand([&] { drops->AlbumViewerDragDrop(source, pos); });
                });
            // Files from outside need an album to go into, so they are refused while none is
            // shown. The album is asked for again at the drop, and the position within the viewer
            // plays no part.
            target->AcceptFiles(
                [this, drops](const QList<QUrl>& urls, const QPoint&) {
                    return CurrentAlbum() && drops->FilesDragOver(urls);
                },
                [this, drops](const QList<QUrl>& urls, const QPoint&) {
                    RunCommand([&] { drops->DropFiles(urls, CurrentAlbum()); });
                });
        }
    }
    if (firstTime(FSearchList)) {
        // The handler itself: the pop-up may have left its action disabled.
        connect(FSearchList, &QAbstractItemView::doubleClicked, this,
                run(FSearchCommands.get(), &TSearchCommands::actFindPictureExecute));
        popup(FSearchList, ActionManager1->pmSearchList);
    }
    // The album list gets the same set as the picture lists, with its own commands: Delete removes
    // the selected album and a double click edits its description.
    if (firstTime(FAlbumList)) {
        TAlbumCommands* albums = FAlbumCommands.get();
        new TListKeys(FAlbumList, run(albums, &TAlbumCommands::actDeleteAlbumExecute));
        connect(FAlbumList, &QAbstractItemView::doubleClicked, this,
                run(albums, &TAlbumCommands::actEditDescriptionExecute));
        popup(FAlbumList, ActionManager1->pmAlbumList);
        auto* target = new TDropTarget(
            FAlbumList,
            [drops](QObject* source, const QPoint& pos) {
                return drops->AlbumListDragOver(source, pos);
            },
            [this, drops](QObject* source, const QPoint& pos) {
                RunCommand([&] { drops->AlbumListDragDrop(source, pos); });
            });
        // Here the position decides: files go into the album under the pointer, not into the
        // selected one, and empty space below the entries refuses them. The entry is looked up
        // afresh at the drop, since the drag-over answer belongs to an earlier position.
        target->AcceptFiles(
            [this, drops](const QList<QUrl>& urls, const QPoint& pos) {
                return FAlbumList->indexAt(pos).isValid() && drops->FilesDragOver(urls);
            },
            [this, drops](const QList<QUrl>& urls, const QPoint& pos) {
                const QModelIndex entry = FAlbumList->indexAt(pos);
                if (entry.isValid())
                    RunCommand([&] { drops->DropFiles(urls, FAlbumList->AlbumAt(entry.row())); });
            });
    }
    // Both may appear later than the lists, so they use the same once-only mark. The toolbar is
    // filled here for that reason; filling it at each idle pass would repeat its buttons.
    if (firstTime(stvBrowser)) popup(stvBrowser, ActionManager1->pmBrowser);
    if (firstTime(tbMain)) ActionManager1->BuildToolbar(tbMain);

    // Tab goes through the panes from the upper left to the lower right, once all are in the
    // window (the album viewer's list joins it at the first show).
    QWidget* const order[] = {FAlbumList,  stvBrowser, edtSearchMask, btnGo,
                              FSearchList, viewer,     FImageExplorer};
    // setTabOrder() needs both widgets in the same window, so the order waits until all seven are
    // inside this one. The mark on the window is asked last: asked earlier, it would be used up on
    // a pass where a pane is still missing and the order would never be set. The loop then links
    // neighbours, album list to folder tree, tree to search mask and so on, six links in all.
    if (std::all_of(std::begin(order), std::end(order),
                    [this](QWidget* w) { return w && w->window() == this; }) &&
        firstTime(this))
        for (size_t i = 1; i < std::size(order); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- the idle update ----

TPictureList* TfrmMain::FocusedPictureList() const {
    // This is the window's own focus widget, which stays known while another window is active, so
    // a dialog does not change the answer.
    QWidget* focus = focusWidget();
    // FCommandFocus is a QPointer and turns null if the remembered widget has been deleted; the
    // next line then reports that no list has the focus.
    if (isMenu(focus)) focus = FCommandFocus;
    if (!focus) return nullptr;
    // Only the list itself counts. While a caption editor inside it has the focus, the result is
    // null.
    if (FImageExplorer && focus == FImageExplorer) return FImageExplorer;
    if (TPictureList* viewer = AlbumViewerList(); viewer && focus == viewer) return viewer;
    if (FSearchList && focus == FSearchList) return FSearchList;
    return nullptr;
}

// Collects plain values and changes nothing in the window apart from the clipboard cache. Parts
// that do not exist yet are skipped and leave their fields at the defaults of TActionInputs, so it
// can run during the start.
TActionInputs TfrmMain::ActionInputs() const {
    TActionInputs in;
    if (TPictureList* l = FocusedPictureList()) {
        // FocusedPictureList() returns one of three lists or null, so what is neither the explorer
        // nor the album viewer has to be the search list.
        in.Focused = l == FImageExplorer      ? TFocusedList::Explorer
                     : l == AlbumViewerList() ? TFocusedList::AlbumViewer
                                              : TFocusedList::Search;
        in.FocusedCount = l->ItemCount();
        in.FocusedSelected = selectedCount(l);
    }
    in.AlbumCount = FAlbums ? FAlbums->Count() : 0;
    if (FAlbumList) {
        in.AlbumListCount = FAlbumList->ItemCount();
        in.AlbumListIndex = FAlbumList->ItemIndex();
        // The index may stand for no selection; title and damage are then left at their defaults,
        // as AlbumAt() is tested for null.
        if (const TAlbum* album = FAlbumList->AlbumAt(in.AlbumListIndex)) {
            in.SelectedAlbumTitle = album->Title();
            in.SelectedAlbumDamaged = album->Damaged();
        }
    }
    // The album shown in the viewer is reported apart from the one selected in the list, because
    // the two can differ.
    if (TAlbum* album = CurrentAlbum()) {
        in.HasCurrentAlbum = true;
        in.CurrentAlbumPictures = album->Images().Count();
    }
    if (!FClipboardChecked) {
        // Asking the clipboard may cost a round trip to its owner: once per change.
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        // A clipboard without data may give a null pointer, which counts as no picture. The cache
        // members are mutable because this method is const.
        FClipboardHasBitmap = clip && clip->hasImage();
        FClipboardChecked = true;
    }
    in.ClipboardHasBitmap = FClipboardHasBitmap;
    // isHidden() tells whether the pane itself was hidden, not whether it is on the screen. The
    // check marks therefore stay right while the whole window is hidden.
    in.BrowserVisible = PanelBrowser && !PanelBrowser->isHidden();
    in.SearchPanelVisible = egbAlbumSearch && !egbAlbumSearch->isHidden();
    in.StatusBarVisible = sbMain && !sbMain->isHidden();
    in.ToolbarVisible = pnlToolbarHolder && !pnlToolbarHolder->isHidden();
    if (FSearchList) {
        // Unlike the flags above, this also takes in the parents up to the window: the list counts
        // as invisible when the panel around it is hidden.
        in.SearchListVisible = FSearchList->isVisibleTo(this);
        in.SearchListCount = FSearchList->ItemCount();
    }
    in.ThumbSize = ThumbSize();
    // The tree's index may be passed to FFolderModel only if the tree shows that model; an index
    // of another model would be invalid there. Before the model is set, the folder fields keep
    // their defaults.
    if (stvBrowser && FFolderModel && stvBrowser->model() == FFolderModel) {
        const QModelIndex folder = stvBrowser->currentIndex();
        if (folder.isValid()) {
            in.FolderName = FFolderModel->fileName(folder);
            in.FolderIsDirectory = FFolderModel->isDir(folder);
        }
    }
    // True only when the browser pane is shown, a folder has been set and no folder search is
    // running, as the list is still being filled during a search.
    in.FolderShown =
        in.BrowserVisible && FImageExplorer && !FImageExplorer->Folder().isEmpty() && !Scanning();
    return in;
}

void TfrmMain::ActionManager1Update() {
    if (!ActionManager1) return;
    // The lists come up in several steps of the start; each is connected once it exists.
    ConnectLists();
    // Reading the window, working out the states and applying them are three separate steps; a new
    // enable rule belongs in ComputeActionUpdate(), with any new input it needs filled in by
    // ActionInputs().
    ActionManager1->Apply(ComputeActionUpdate(ActionInputs()));
}

// Runs just before one of the three pop-up menus opens, so the entry follows the selection of that
// moment and not that of the last idle pass.
void TfrmMain::pmSearchListPopup() {
    ActionManager1->Action(actFindPicture)
        ->setEnabled(FSearchList && selectedCount(FSearchList) > 0);
}

bool TfrmMain::LaunchEditor(const QString& FileName, std::function<void()> Ended) {
    // The namespace has to be named: inside the class, the plain name finds only this two-argument
    // member and hides the free function.
    return quillo::LaunchEditor(FileName, this, std::move(Ended));
}

// ---- the dialogs the commands open ----

QString TfrmMain::odlgImportAlbumExecute() {
    return QFileDialog::getOpenFileName(
        this, tr("Import Photo Album"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        tr("Compressed Album Files (*.alb);;All Files (*.*)"));
}

QString TfrmMain::sdlgExportAlbumExecute(const QString& ProposedName) {
    // The command asks before overwriting, with its own text.
    return QFileDialog::getSaveFileName(
        this, tr("Export Photo Album"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(ProposedName),
        tr("Compressed Album File (*.alb)"), nullptr, QFileDialog::DontConfirmOverwrite);
}

// Without the qualifier this would call itself without end, as the member takes the same arguments
// as the free function.
bool TfrmMain::RunNewAlbumWizard(TAlbum* Album, QString& PicturesFolder) {
    return quillo::RunNewAlbumWizard(Album, PicturesFolder);
}

void TfrmMain::actHelpContentsExecute() {
    // The manual's first page, beside the program, in the program's language where it has one.
    const QString file = TranslatedFile(AppFolder + QStringLiteral("help/index.html"));
    // The test is made on the file TranslatedFile() picked. The exception leaves this method and
    // is shown by RunCommand() when the method runs as a command.
    if (!QFileInfo(file).isFile())
        throw Exception(tr("Cannot find the help file \"%1\".").arg(file));
    OpenWebAddress(QUrl::fromLocalFile(file).toString());
}

// ---- the command classes ----

void TfrmMain::CreateCommands() {
    // The command classes get functions instead of pointers, so each list, album or collection is
    // looked up when a command runs. They can thus be made before those exist and follow every
    // change of the album shown. The functions capture this window, so the command objects must
    // not outlive it.
    TPictureCommandTargets targets;
    targets.FocusedList = [this] { return FocusedPictureList(); };
    targets.AlbumViewer = [this] { return AlbumViewerList(); };
    targets.Album = [this] { return CurrentAlbum(); };
    targets.Explorer = [this] { return FImageExplorer; };
    targets.SearchResults = [this]() -> TPictureList* { return FSearchList; };
    targets.LaunchEditor = [this](const QString& FileName, std::function<void()> Ended) {
        return LaunchEditor(FileName, std::move(Ended));
    };
    targets.FolderChanged = [this] { UpdateFolderView(); };
    targets.FolderSearchRunning = [this] { return Scanning(); };
    FPictureCommands = std::make_unique<TPictureCommands>(std::move(targets));

    TDropCommandTargets drops;
    drops.Explorer = [this]() -> TPictureList* { return FImageExplorer; };
    drops.AlbumViewer = [this] { return AlbumViewerList(); };
    drops.SearchResults = [this]() -> TPictureList* { return FSearchList; };
    drops.AlbumList = [this] { return FAlbumList; };
    drops.Album = [this] { return CurrentAlbum(); };
    FDropCommands = std::make_unique<TDropCommands>(std::move(drops));

    TAlbumCommandTargets albums;
    albums.Albums = [this] { return FAlbums.get(); };
    albums.AlbumList = [this] { return FAlbumList; };
    albums.AlbumViewer = [this] { return frmAlbumViewer; };
    albums.SearchResults = [this] { return FSearchList; };
    // Name and path are taken together from the same tree node. Without a tree, a model or a
    // current node, the folder is returned as it was default-constructed.
    albums.SelectedFolder = [this] {
        TSelectedFolder folder;
        const QModelIndex node =
            stvBrowser && FFolderModel ? stvBrowser->currentIndex() : QModelIndex();
        if (node.isValid()) {
            folder.Name = FFolderModel->fileName(node);
            folder.Path = FFolderModel->filePath(node);
        }
        return folder;
    };
    albums.AlbumShownChanged = [this] { UpdateAlbumDisplay(); };
    // This and the two file choosers below call the window's virtual methods, so a derived window
    // can answer in place of the dialogs.
    albums.RunNewAlbumWizard = [this](TAlbum* Album, QString& PicturesFolder) {
        return RunNewAlbumWizard(Album, PicturesFolder);
    };
    albums.ChooseImportFile = [this] { return odlgImportAlbumExecute(); };
    albums.ChooseExportFile = [this](const QString& ProposedName) {
        return sdlgExportAlbumExecute(ProposedName);
    };
    FAlbumCommands = std::make_unique<TAlbumCommands>(std::move(albums));

    TSearchCommandTargets search;
    search.Albums = [this] { return FAlbums.get(); };
    search.AlbumList = [this] { return FAlbumList; };
    search.SearchResults = [this] { return FSearchList; };
    search.AlbumViewer = [this] { return AlbumViewerList(); };
    search.Album = [this] { return CurrentAlbum(); };
    search.ShowSearchPanel = [this] { ShowSearchPanel(); };
    FSearchCommands = std::make_unique<TSearchCommands>(std::move(search));

    // Takes two album sources: Album is the one shown in the viewer, SelectedAlbum the one
    // selected in the list. Window, in contrast, is a plain pointer, since it never changes.
    TCaptureCommandTargets capture;
    capture.Album = [this] { return CurrentAlbum(); };
    capture.SelectedAlbum = [this] { return FAlbumList ? FAlbumList->SelectedAlbum() : nullptr; };
    capture.AlbumViewer = [this] { return AlbumViewerList(); };
    capture.Window = this;
    FCaptureCommands = std::make_unique<TCaptureCommands>(std::move(capture));

    TPrintCommandTargets print;
    print.Album = [this] { return CurrentAlbum(); };
    print.AlbumViewer = [this] { return AlbumViewerList(); };
    print.Window = this;
    FPrintCommands = std::make_unique<TPrintCommands>(std::move(print));

    FPublishCommands = std::make_unique<TPublishCommands>(
        TPublishCommandTargets{[this] { return CurrentAlbum(); }});
}

} // namespace quillo
