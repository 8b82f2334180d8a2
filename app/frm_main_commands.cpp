// TfrmMain: the actions, their idle update, and the picture commands.
#include "app/frm_main.h"

#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "app/frm_album_image_properties.h"
#include "album/frm_album_properties.h"
#include "app/drop_target.h"
#include "base/option_keys.h"
#include "base/exception.h"
#include "app/frm_about.h"
#include "app/frm_album_viewer.h"
#include "base/globals.h"
#include "base/helper.h"
#include "app/main_actions.h"
#include "base/messagebox.h"
#include "base/web_addresses.h"
#include "capture/frm_print_preview.h"
#include "controls/ex_group_box.h"
#include "imaging/rgb_image.h"
#include "lists/search_list.h"
#include "lists/album_list.h"
#include "lists/image_explorer.h"
#include "album/picture_item.h"
#include "lists/picture_list.h"
#include "lists/apply_filter.h"
#include "lists/picture_list_viewer.h"
#include "platform/external_editor.h"
#include "platform/open_command.h"
#include "platform/wallpaper.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <iterator>

namespace quillo {

using namespace MainAction;

namespace {

// Marks a widget whose keys, menus and drops are connected.
const char* const kConnected = "quilloCommandsConnected";

// A null widget gives false, because qobject_cast passes null through.
bool isMenu(const QWidget* w) {
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w);
}

// A view without a selection model counts as having nothing selected.
int selectedCount(const QAbstractItemView* view) {
    return view->selectionModel() ? int(view->selectionModel()->selectedIndexes().size()) : 0;
}

// Loads the picture of List's selected entry for the clipboard or the wallpaper; false without
// one. A picture that cannot be read is reported rather than passed on empty.
bool loadSelectedPicture(const TPictureList* List, TRGBImage& Image) {
    // A null list and a list without a selected picture both give false, so callers can pass
    // FocusedPictureList() straight in.
    TPictureItem* picture = List ? List->SelectedPicture() : nullptr;
    if (!picture) return false;
    if (!Image.LoadFromFile(picture->FileName()))
        throw Exception(QStringLiteral("Cannot read the picture \"%1\".").arg(picture->FileName()));
    return true;
}

// Runs OnDelete for the Delete key pressed in a list (not in the editor of a caption).
class TListKeys : public QObject {
public:
    // The view is the parent and deletes this object with itself, so callers create one with new
    // and keep no pointer, and FView cannot outlive its target.
    TListKeys(QAbstractItemView* View, std::function<void()> OnDelete)
        : QObject(View), FView(View), FOnDelete(std::move(OnDelete)) {
        View->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Delete with Shift, Ctrl or Alt is left to the view. The focus test is needed because a
        // caption editor is a child of the view, and a key it ignores travels up to the view.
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

void TfrmMain::ConnectAction(Id Action, void (TfrmMain::*Handler)()) {
    // Wraps the member function in a callable and hands it to the other overload, so both kinds of
    // handler run under RunCommand.
    ConnectAction(Action, [this, Handler] { (this->*Handler)(); });
}

void TfrmMain::ConnectAction(Id Action, std::function<void()> Handler) {
    // The window is the context object, so the connection ends with it and the captured pointer is
    // not used afterwards.
    connect(ActionManager1->Action(Action), &QAction::triggered, this,
            [this, Handler = std::move(Handler)] { RunCommand(Handler); });
}

// Runs a command and turns its exceptions into message boxes, since they must not travel from a
// slot into Qt's event loop. Handlers can therefore throw to give up. A silent Exception ends the
// command without a message.
void TfrmMain::RunCommand(const std::function<void()>& Command) {
    try {
        Command();
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkError);
    } catch (const std::exception& e) {
        ShowMessageBox(QString::fromUtf8(e.what()), TMsgKind::mkError);
    }
}

// Has to run before ConnectActions, which uses ActionManager1 without a null check.
void TfrmMain::CreateActions() {
    ActionManager1 = new TMainActions(this);
    ActionManager1->BuildMainMenu(menuBar());
    menuBar()->setObjectName(QStringLiteral("ammbMain"));
}

void TfrmMain::ConnectActions() {
    ConnectCommands();

    // The three menus share one handler, which sets the state of actFindPicture just before the
    // menu is shown.
    for (QMenu* menu :
         {ActionManager1->pmSearchList, ActionManager1->pmAlbumList, ActionManager1->pmBrowser})
        connect(menu, &QMenu::aboutToShow, this, &TfrmMain::pmSearchListPopup);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Opening a menu can move the focus to it. The last widget of this window that had the
        // focus and was no menu is kept, so a command picked from a menu still finds its list.
        // Focus going to another window or to nothing leaves the value as it was.
        if (now && now->window() == this && !isMenu(now)) FCommandFocus = now;
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { FClipboardChecked = false; });
    // Idle: the event loop is about to wait for the next event.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                // The signal also comes from the nested loops of dialogs and may still come while
                // the window is being destroyed, when its lists can no longer be relied on.
                if (!FDestroying && ActionManager1) ActionManager1Update();
            });
    ConnectLists();
}

// Can be called any number of times: each widget is connected at the first call that finds it, and
// skipped before and after that. A widget that does not exist yet is picked up by a later idle
// update.
void TfrmMain::ConnectLists() {
    // True once per widget. The mark is a dynamic property of the widget itself, so a list that is
    // created anew is connected again. Null gives false and leaves nothing marked.
    auto firstTime = [](QWidget* w) {
        if (!w || w->property(kConnected).toBool()) return false;
        w->setProperty(kConnected, true);
        return true;
    };
    auto popup = [this](QAbstractItemView* view, QMenu* menu) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area reports this position in the coordinates of its viewport, so the viewport,
        // not the view, maps it to the screen.
        connect(view, &QWidget::customContextMenuRequested, menu,
                [view, menu](const QPoint& p) { menu->popup(view->viewport()->mapToGlobal(p)); });
    };
    // Wraps a handler for signals that do not come from an action, so that its exceptions are
    // reported as well. The index that doubleClicked passes is dropped.
    auto run = [this](void (TfrmMain::*handler)()) {
        return [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); };
    };

    // The folder picture list and the album viewer list.
    TPictureList* viewer = AlbumViewerList();
    // Either list may still be null here; firstTime skips it. The cast gives both entries the same
    // type for the braced list.
    for (TPictureList* list : {static_cast<TPictureList*>(FImageExplorer), viewer}) {
        if (!firstTime(list)) continue;
        new TListKeys(list, run(&TfrmMain::actDeleteImageExecute));
        connect(list, &QAbstractItemView::doubleClicked, this, run(&TfrmMain::ViewSelected));
        popup(list, ActionManager1->pmImageViewer);
        // Only the album viewer takes drops; the folder list gets the keys, the double click and
        // the pop-up alone.
        if (list == viewer) {
            auto* target = new TDropTarget(
                viewer,
                [this](QObject* source, const QPoint&) { return AlbumViewerDragOver(source); },
                [this](QObject* source, const QPoint& pos) {
                    // A drop does not pass through an action, so it needs RunCommand of its own.
                    RunCommand([&] { AlbumViewerDragDrop(source, pos); });
                });
            target->AcceptFiles(
                [this](const QList<QUrl>& urls, const QPoint&) {
                    // Files are refused while the viewer shows no album, as there would be nowhere
                    // to put them.
                    return CurrentAlbum() && FilesDragOver(urls);
                },
                [this](const QList<QUrl>& urls, const QPoint&) {
                    RunCommand([&] { DropFiles(urls, CurrentAlbum()); });
                });
        }
    }
    if (firstTime(FSearchList)) {
        // The handler itself: the pop-up may have left its action disabled.
        connect(FSearchList, &QAbstractItemView::doubleClicked, this,
                run(&TfrmMain::actFindPictureExecute));
        popup(FSearchList, ActionManager1->pmSearchList);
    }
    if (firstTime(FAlbumList)) {
        new TListKeys(FAlbumList, run(&TfrmMain::actDeleteAlbumExecute));
        connect(FAlbumList, &QAbstractItemView::doubleClicked, this,
                run(&TfrmMain::ShowSelectedAlbumProperties));
        popup(FAlbumList, ActionManager1->pmAlbumList);
        auto* target = new TDropTarget(
            FAlbumList,
            [this](QObject* source, const QPoint& pos) { return AlbumListDragOver(source, pos); },
            [this](QObject* source, const QPoint& pos) {
                RunCommand([&] { AlbumListDragDrop(source, pos); });
            });
        target->AcceptFiles(
            [this](const QList<QUrl>& urls, const QPoint& pos) {
                // Files must be over an album's entry; the empty space below the entries refuses
                // them.
                return FAlbumList->indexAt(pos).isValid() && FilesDragOver(urls);
            },
            [this](const QList<QUrl>& urls, const QPoint& pos) {
                // The entry is looked up again from the drop position, and its row gives the album
                // that receives the files, which need not be the selected one.
                const QModelIndex entry = FAlbumList->indexAt(pos);
                if (entry.isValid())
                    RunCommand([&] { DropFiles(urls, FAlbumList->AlbumAt(entry.row())); });
            });
    }
    if (firstTime(stvBrowser)) popup(stvBrowser, ActionManager1->pmBrowser);
    if (firstTime(tbMain)) ActionManager1->BuildToolbar(tbMain);

    // Tab goes through the panes from the upper left to the lower right, once all are in the
    // window (the album viewer's list joins it at the first show).
    QWidget* const order[] = {FAlbumList,  stvBrowser, edtSearchMask, btnGo,
                              FSearchList, viewer,     FImageExplorer};
    // The order of the tests matters: firstTime(this) comes last, so the window is marked only
    // when all the widgets are in it. Tested first, it would use up the single chance at an early
    // call, and the tab order would not be set.
    if (std::all_of(std::begin(order), std::end(order),
                    [this](QWidget* w) { return w && w->window() == this; }) &&
        firstTime(this))
        for (size_t i = 1; i < std::size(order); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- the idle update ----

TPictureList* TfrmMain::FocusedPictureList() const {
    // Finds the list a picture command applies to. While a menu has the focus, the widget
    // remembered in FCommandFocus stands in for it. The comparison is with the lists themselves,
    // so a caption editor inside a list gives null and picture commands then do nothing.
    QWidget* focus = focusWidget();
    if (isMenu(focus)) focus = FCommandFocus;
    if (!focus) return nullptr;
    if (FImageExplorer && focus == FImageExplorer) return FImageExplorer;
    if (TPictureList* viewer = AlbumViewerList(); viewer && focus == viewer) return viewer;
    if (FSearchList && focus == FSearchList) return FSearchList;
    return nullptr;
}

// Gathers the state that decides which actions are enabled or checked, without changing any
// widget. Parts that do not exist yet leave their fields at the defaults. The clipboard flags are
// a cache written from this const method.
TActionInputs TfrmMain::ActionInputs() const {
    TActionInputs in;
    if (TPictureList* l = FocusedPictureList()) {
        // FocusedPictureList returns one of three lists or null, so what is neither the folder
        // list nor the viewer is the search list.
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
        if (const TAlbum* album = FAlbumList->AlbumAt(in.AlbumListIndex))
            in.SelectedAlbumTitle = album->Title();
    }
    // The album shown in the viewer is recorded apart from the one selected in the album list, as
    // the two can differ.
    if (TAlbum* album = CurrentAlbum()) {
        in.HasCurrentAlbum = true;
        in.CurrentAlbumPictures = album->Images().Count();
    }
    if (!FClipboardChecked) {
        // Asking the clipboard may cost a round trip to its owner: once per change.
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        FClipboardHasBitmap = clip && clip->hasImage();
        FClipboardChecked = true;
    }
    in.ClipboardHasBitmap = FClipboardHasBitmap;
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // main window is not shown, and the menu checks would follow that.
    in.BrowserVisible = PanelBrowser && !PanelBrowser->isHidden();
    in.SearchPanelVisible = egbAlbumSearch && !egbAlbumSearch->isHidden();
    in.StatusBarVisible = sbMain && !sbMain->isHidden();
    in.ToolbarVisible = pnlToolbarHolder && !pnlToolbarHolder->isHidden();
    if (FSearchList) {
        // Unlike isHidden, this also turns false when a panel around the list is hidden.
        in.SearchListVisible = FSearchList->isVisibleTo(this);
        in.SearchListCount = FSearchList->ItemCount();
    }
    in.ThumbSize = ThumbSize();
    // An index may only be given to the model it came from, so the folder is read only once the
    // tree uses FFolderModel.
    if (stvBrowser && FFolderModel && stvBrowser->model() == FFolderModel) {
        const QModelIndex folder = stvBrowser->currentIndex();
        if (folder.isValid()) {
            in.FolderName = FFolderModel->fileName(folder);
            in.FolderIsDirectory = FFolderModel->isDir(folder);
        }
    }
    return in;
}

// Runs at each idle moment: connects lists that are new, takes a snapshot with ActionInputs, has
// ComputeActionUpdate work out the states and applies them. It should stay cheap, since it runs
// before every wait for events.
void TfrmMain::ActionManager1Update() {
    if (!ActionManager1) return;
    // The lists come up in several steps of the start; each is connected once it exists.
    ConnectLists();
    ActionManager1->Apply(ComputeActionUpdate(ActionInputs()));
}

void TfrmMain::pmSearchListPopup() {
    ActionManager1->Action(actFindPicture)
        ->setEnabled(FSearchList && selectedCount(FSearchList) > 0);
}

// ---- picture commands ----

void TfrmMain::actDeleteImageExecute() {
    // The search results follow by themselves when album pictures are freed.
    if (TPictureList* l = FocusedPictureList()) l->DeleteSelected(true, true);
}

void TfrmMain::actRenameImageExecute() {
    TPictureList* l = FocusedPictureList();
    // ItemIndex is negative when there is no current entry to edit.
    if (!l || l->ItemIndex() < 0) return;
    l->EditCaption(l->ItemIndex());
}

void TfrmMain::ViewSelected() {
    TPictureList* l = FocusedPictureList();
    // Search results are left out; a double click there runs actFindPictureExecute instead.
    if (!l || l == FSearchList || l->ItemIndex() < 0) return;
    l->ShowViewer(l->ItemIndex());
}

void TfrmMain::EditSelectedExternally() {
    TPictureList* l = FocusedPictureList();
    if (!l || l == FSearchList) return;
    const int index = l->ItemIndex();
    // No check of the index is made here; having no entry shows up as a null picture.
    TPictureItem* picture = l->Picture(index);
    if (!picture) return;
    // The name is copied first, because the list may have changed by the time the editor returns
    // and picture may then be gone.
    const QString fileName = picture->FileName();
    if (!LaunchEditor(fileName)) return;
    // The folder list is reset and updated as a whole, so neither the old index nor the old
    // pointer is used after the editor.
    if (l == FImageExplorer) {
        FImageExplorer->SetFolder(QString(), false);
        UpdateFolderView();
        return;
    }
    // The album viewer list: the editor may have changed or removed the picture.
    if (QFileInfo::exists(fileName)) {
        // The row must still hold the same picture before it is touched. If row 3 was deleted
        // meanwhile, another picture has moved up into it and is left alone. The pointers are
        // compared before picture is used.
        if (l->Picture(index) == picture) picture->Reload();
    } else if (l->Picture(index) == picture) {
        // The edited file no longer exists, so its entry is taken out of the list.
        l->DeletePicture(index, false);
    }
}

bool TfrmMain::LaunchEditor(const QString& FileName) {
    // The namespace is needed: inside the class the plain name finds this member and not the free
    // function.
    return quillo::LaunchEditor(FileName, this);
}

void TfrmMain::actPropertiesExecute() {
    TPictureList* viewer = AlbumViewerList();
    // Needs the focus in the album viewer as well as a selected picture, so the command does not
    // act on a picture while the user is in another list.
    if (!viewer || FocusedPictureList() != viewer || !CurrentAlbum() || !viewer->SelectedPicture())
        return;
    ShowPictureProperties(CurrentAlbum(), viewer);
    // Only the current entry is repainted, to show what the dialog may have changed.
    if (viewer->currentIndex().isValid()) viewer->update(viewer->currentIndex());
}

void TfrmMain::actCopyExecute() {
    TRGBImage image;
    // The picture is read from its file, so the clipboard gets the full image. With nothing
    // selected the clipboard keeps its content.
    if (loadSelectedPicture(FocusedPictureList(), image)) image.CopyToClipboard();
}

void TfrmMain::actCutExecute() {
    TPictureList* viewer = AlbumViewerList();
    if (!viewer || FocusedPictureList() != viewer || !CurrentAlbum()) return;
    // A picture that could not be copied is not deleted.
    actCopyExecute();
    // An unreadable file makes actCopyExecute throw, which leaves this method before the deletion.
    viewer->DeleteSelected(false, false);
}

// Brings a clipboard image into the album by way of a temporary JPEG, because AddImage takes a
// file name. Then it selects the new entry.
void TfrmMain::actPasteExecute() {
    TPictureList* viewer = AlbumViewerList();
    TAlbum* album = CurrentAlbum();
    if (!viewer || FocusedPictureList() != viewer || !album) return;
    TRGBImage image;
    image.PasteFromClipboard();
    // A clipboard without an image ends the command quietly, before any temporary file is made.
    if (!image.HasImage()) return;
    const QString placeholder = MakeTempFileName();
    const QString jpeg = placeholder + QStringLiteral(".jpg");
    // The destructor removes both files on every way out, including the exceptions below. It runs
    // after AddImage, so the JPEG is still there when the album takes it.
    struct RemoveTemporary {
        QString placeholder, jpeg;
        ~RemoveTemporary() {
            QFile::remove(jpeg);
            QFile::remove(placeholder + QStringLiteral(".tmp"));
        }
    } cleanup{placeholder, jpeg};
    if (!image.SaveAsJPG(jpeg))
        throw Exception(QStringLiteral("Cannot write the file \"%1\".").arg(jpeg));
    if (!album->AddImage(jpeg, QStringLiteral("untitled")))
        throw Exception(
            QStringLiteral("Cannot copy the picture into the album \"%1\".").arg(album->Title()));
    // The new picture is taken to be the last row: with 5 entries after the paste, row 4 is
    // selected. An empty list has no row to select.
    const int last = viewer->ItemCount() - 1;
    if (last < 0) return;
    const QModelIndex entry = viewer->model()->index(last, 0);
    // ClearAndSelect drops the earlier selection, so a following command acts on the pasted
    // picture alone.
    viewer->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    viewer->scrollTo(entry);
}

void TfrmMain::actSelectAllExecute() {
    if (TPictureList* l = FocusedPictureList()) l->selectAll();
}

void TfrmMain::actClearSelectionExecute() {
    if (TPictureList* l = FocusedPictureList()) l->clearSelection();
}

void TfrmMain::actInvertSelectionExecute() {
    TPictureList* l = FocusedPictureList();
    // An empty list must stop here, since the range below needs a first and a last row.
    if (!l || l->ItemCount() == 0) return;
    const QItemSelection all(l->model()->index(0, 0), l->model()->index(l->ItemCount() - 1, 0));
    // Toggle flips each row of the range: of 5 pictures with rows 1 and 3 selected, rows 0, 2 and
    // 4 are selected afterwards. The current entry does not move.
    l->selectionModel()->select(all, QItemSelectionModel::Toggle);
}

void TfrmMain::actSetAsWallpaperExecute() {
    TRGBImage image;
    if (!loadSelectedPicture(FocusedPictureList(), image)) return;
    // The name is fixed, so each call replaces the previous bitmap. The file is left in place,
    // unlike the temporary files of a paste, because SetWallpaper is given its path and not the
    // pixels.
    const QString bitmap = GetTempFolder() + QStringLiteral("wallpaper.bmp");
    if (!image.SaveAsBMP(bitmap))
        throw Exception(QStringLiteral("Cannot write the file \"%1\".").arg(bitmap));
    SetWallpaper(bitmap);
}

} // namespace quillo
