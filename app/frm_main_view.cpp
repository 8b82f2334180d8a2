// TfrmMain: the behaviour of the panes: view state, status texts, the album and folder shown,
// the folder search, the view toggles, the thumbnail size and sorting.
#include "album/album.h"
#include "album/albums.h"
#include "base/checkpoint.h"
#include "app/frm_album_viewer.h"
#include "app/frm_main.h"
#include "base/globals.h"
#include "app/grip_splitter.h"
#include "app/grip_splitter_handle.h"
#include "base/helper.h"
#include "lists/picture_compare.h"
#include "base/progress.h"
#include "app/window_placement.h"
#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "lists/search_list.h"
#include "lists/album_list.h"
#include "lists/image_explorer.h"
#include "lists/picture_list_model.h"
#include "lists/search_thread.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QTreeView>

namespace quillo {

namespace {

TOption& option(const char* name) {
    return Options->Option(QLatin1String(name));
}

// The mask of "Go...": a text beginning with "." matches that ending, any other text a name
// beginning; "*" and an empty text match every picture.
QString searchMaskOf(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("*")) return text;
    if (text.startsWith(QLatin1Char('.'))) return QLatin1Char('*') + text;
    return text + QLatin1Char('*');
}

// Design heights of the panes that may start hidden.
constexpr int kBrowserHeight = 255;
constexpr int kAlbumSearchHeight = 110;
constexpr int kFileViewerHeight = 122;

// How long the folder tree keeps the home folder in view while it fills.
constexpr int kFollowHomeMs = 5000;

int thumbSideOf(int size) {
    switch (size) {
    case 0:
        return 32;
    case 1:
        return 64;
    case 2:
        return 128;
    default:
        return 0;
    }
}

} // namespace

// ---- view state ----

void TfrmMain::ApplyViewState() {
    sbMain->setVisible(option("ViewStatusBar").AsBoolean());
    pnlToolbarHolder->setVisible(option("ViewToolbar").AsBoolean());
    FAlbumsHeight = option("ViewAlbumsHeight").AsInteger();
    FAlbumViewerHeight = option("ViewAlbumViewerHeight").AsInteger();
    FLeftPanelWidth = option("ViewLeftPanelWidth").AsInteger();
    resize(option("MainWindowWidth").AsInteger(), option("MainWindowHeight").AsInteger());
    CentreOnScreen(this);
    switch (option("MainWindowState").AsInteger()) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        break;
    }
    HideSearchPanel();
    if (!option("ViewBrowser").AsBoolean()) HideBrowser();
}

void TfrmMain::StoreViewState() {
    option("ViewStatusBar").SetAsBoolean(!sbMain->isHidden());
    option("ViewToolbar").SetAsBoolean(!pnlToolbarHolder->isHidden());
    // A pane that fills its side because its neighbour is hidden keeps the height it had
    // beside it: that is the height it gets back when the neighbour is shown at the next start.
    if (FShown) {
        if (!PanelBrowser->isHidden()) FAlbumsHeight = pnlLeftTop->height();
        if (!egbFileViewer->isHidden()) FAlbumViewerHeight = egbViewer->height();
        FLeftPanelWidth = pnlLeft->width();
    }
    option("ViewAlbumsHeight").SetAsInteger(FAlbumsHeight);
    option("ViewAlbumViewerHeight").SetAsInteger(FAlbumViewerHeight);
    option("ViewLeftPanelWidth").SetAsInteger(FLeftPanelWidth);
    const Qt::WindowStates state = windowState();
    option("MainWindowState")
        .SetAsInteger(state & Qt::WindowMinimized ? 1 : (state & Qt::WindowMaximized ? 2 : 0));
    option("ViewBrowser").SetAsBoolean(!PanelBrowser->isHidden());
    option("ShowAlbumDescription").SetAsBoolean(frmAlbumViewer->ShowDescription());
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // FormResize: only the normal size is remembered, so a maximised window keeps it.
    if (isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        option("MainWindowWidth").SetAsInteger(width());
        option("MainWindowHeight").SetAsInteger(height());
    }
}

// The panes get their remembered sizes when they have their real sizes: each splitter keeps
// the remembered pane and gives the rest to the others.
void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Checkpoint("TfrmMain.Shown");
    if (FShown) return;
    FShown = true;
    // Pane Index gets its remembered Size and the other shown panes share the rest; hidden
    // panes get their design sizes for when they are shown.
    auto keep = [](QSplitter* splitter, int index, int size, const QList<int>& design) {
        QList<int> sizes = splitter->sizes();
        int total = 0, others = 0;
        for (int i = 0; i < sizes.size(); ++i) {
            total += sizes[i];
            if (i != index && !splitter->widget(i)->isHidden()) ++others;
        }
        for (int i = 0; i < sizes.size(); ++i) {
            if (splitter->widget(i)->isHidden())
                sizes[i] = design.value(i);
            else if (i != index)
                sizes[i] = (total - size) / others;
        }
        if (!splitter->widget(index)->isHidden()) sizes[index] = others ? size : total;
        splitter->setSizes(sizes);
    };
    keep(splitMain, 0, FLeftPanelWidth, {});
    keep(splitLeft, 0, FAlbumsHeight, {0, kBrowserHeight});
    keep(splitRight, 1, FAlbumViewerHeight, {kAlbumSearchHeight, 0, kFileViewerHeight});
    FormShow();
}

void TfrmMain::FormShow() {
    if (FAlbumList->ItemCount() > 0) {
        const QModelIndex first = FAlbumList->model()->index(0, 0);
        FAlbumList->setCurrentIndex(first);
        FAlbumList->setFocus();
        FAlbumList->scrollTo(first);
    }
    egbViewer->layout()->addWidget(frmAlbumViewer->pnlAlbumViewer);
    // The album list shows its selection also while another pane has the focus.
    QPalette pal = FAlbumList->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    FAlbumList->setPalette(pal);
    UpdateAlbumDisplay();
}

// ---- the album shown ----

TPictureList* TfrmMain::AlbumViewerList() const {
    return frmAlbumViewer ? frmAlbumViewer->PictureList() : nullptr;
}

TAlbum* TfrmMain::CurrentAlbum() const {
    return frmAlbumViewer ? frmAlbumViewer->Album() : nullptr;
}

void TfrmMain::UpdateAlbumDisplay() {
    if (FDestroying || !FAlbumList) return;
    TAlbum* album = FAlbumList->SelectedAlbum();
    frmAlbumViewer->SetAlbum(album);
    frmAlbumViewer->pnlAlbumViewer->setVisible(album != nullptr);
    egbViewer->SetCaption(album ? QStringLiteral("Selected Album: ") + album->Title()
                                : QStringLiteral("No album is selected"));
    UpdateAlbumStatus();
}

void TfrmMain::UpdateAlbumStatus() {
    TAlbum* album = FAlbumList ? FAlbumList->SelectedAlbum() : nullptr;
    sbPanel0->setText(album ? QStringLiteral("Selected album \"%1\" with %2 pictures")
                                  .arg(album->Title(), QString::number(album->Images().Count()))
                            : QString());
}

void TfrmMain::AlbumListSelect() {
    UpdateAlbumDisplay();
    hlStartNewSearch->setEnabled(CurrentAlbum() && CurrentAlbum()->Images().Count() > 0);
}

void TfrmMain::CollectionAlbumChanged(TAlbums*, TAlbum* Album) {
    if (Album && Album == CurrentAlbum()) {
        frmAlbumViewer->RefreshHeader();
        // A renamed album keeps its pane caption in step with the header.
        egbViewer->SetCaption(QStringLiteral("Selected Album: ") + Album->Title());
    }
    hlStartNewSearch->setEnabled(CurrentAlbum() && CurrentAlbum()->Images().Count() > 0);
    UpdateAlbumStatus();
}

void TfrmMain::SelectImportedAlbum(TAlbum* Album) {
    if (!Album || !FAlbumList) return;
    FAlbumList->viewport()->update();
    FAlbumList->SelectAlbum(Album);
    FAlbumList->setFocus();
}

// ---- the folder shown ----

QString TfrmMain::SelectedFolder() const {
    const QModelIndex i = stvBrowser->currentIndex();
    return i.isValid() ? AddBackslash(FFolderModel->filePath(i)) : QString();
}

void TfrmMain::UpdateFolderView() {
    FolderSelected(true);
}

// Scan false: only the captions and the buttons follow the selection (the folder search
// starts its own scan).
void TfrmMain::FolderSelected(bool Scan) {
    const QModelIndex i = stvBrowser->currentIndex();
    bool isFolder = false;
    if (i.isValid()) {
        const QString path = SelectedFolder();
        if (QFileInfo(path).isDir()) {
            lblFileViewerCaption->setText(QStringLiteral("Images in folder: ") + path);
            if (Scan) {
                FImageExplorer->SetMask(QString());
                FImageExplorer->SetFolder(path, false);
            }
            isFolder = true;
        } else {
            lblFileViewerCaption->setText(FFolderModel->fileName(i));
        }
    }
    btnGo->setEnabled(isFolder || FScanning);
    hlCreateNewAlbum->setEnabled(isFolder);
}

void TfrmMain::SelectHomeFolder() {
    const QModelIndex home = FFolderModel->index(QDir::homePath());
    if (!home.isValid()) return;
    stvBrowser->setCurrentIndex(home);
    for (QModelIndex p = home.parent(); p.isValid(); p = p.parent())
        stvBrowser->expand(p);
    stvBrowser->scrollTo(home, QAbstractItemView::PositionAtCenter);
    // The model lists and sorts folders in the background, so rows arrive above the home
    // folder and push it away: it is brought back into view until the user takes over the tree
    // or a few seconds have passed.
    FFollowHome = true;
    auto follow = [this] {
        if (!FFollowHome) return;
        QTimer::singleShot(0, this, [this] {
            if (FFollowHome)
                stvBrowser->scrollTo(stvBrowser->currentIndex(),
                                     QAbstractItemView::PositionAtCenter);
        });
    };
    connect(FFolderModel, &QAbstractItemModel::rowsInserted, this, follow);
    connect(FFolderModel, &QAbstractItemModel::layoutChanged, this, follow);
    QTimer::singleShot(kFollowHomeMs, this, [this] { FFollowHome = false; });
}

void TfrmMain::ImageExplorerChange() {
    // A stop that came before the scan had begun is repeated once the scan shows entries.
    if (FStopRequested && FScanning && FImageExplorer->SearchThread()->Scanning())
        FImageExplorer->SetFolder(QString(), false);
    const int n = FImageExplorer->ItemCount();
    if (n == 0)
        sbPanel1->setText(FScanning ? QStringLiteral("Searching, please wait...") : QString());
    else
        sbPanel1->setText(QStringLiteral("%1 images").arg(n));
}

void TfrmMain::btnGoClick() {
    if (FScanning) {
        FStopRequested = true;
        FImageExplorer->SetFolder(QString(), false);
        return;
    }
    stvBrowser->setFocus();
    FolderSelected(false);
    const QString folder = SelectedFolder();
    if (folder.isEmpty()) return;
    FScanning = true;
    FStopRequested = false;
    btnGo->setText(QStringLiteral("Stop"));
    btnGo->setEnabled(true);
    // Forgetting the folder first makes the same folder with a new mask a new scan.
    FImageExplorer->SetFolder(QString(), false);
    FImageExplorer->SetMask(searchMaskOf(edtSearchMask->text()));
    FImageExplorer->SetFolder(folder, true);
    ImageExplorerChange();
}

void TfrmMain::ImageExplorerFinished() {
    if (!FScanning) return;
    // The end of a scan this search replaced is not the end of the search.
    if (FImageExplorer->SearchThread()->Scanning()) return;
    FScanning = false;
    FStopRequested = false;
    btnGo->setText(QStringLiteral("Go..."));
    btnGo->setEnabled(stvBrowser->currentIndex().isValid());
    ImageExplorerChange();
}

// ---- view toggles ----

void TfrmMain::HideBrowser() {
    egbFileViewer->hide();
    PanelBrowser->hide();
    SplitterVertical->update();
}

void TfrmMain::ShowBrowser() {
    egbFileViewer->show();
    PanelBrowser->show();
    SplitterVertical->update();
}

void TfrmMain::ShowSearchPanel() {
    FSearchList->setVisible(FSearchList->ItemCount() > 0);
    egbAlbumSearch->show();
}

void TfrmMain::HideSearchPanel() {
    egbAlbumSearch->hide();
}

void TfrmMain::actViewBrowserExecute() {
    if (PanelBrowser->isHidden())
        ShowBrowser();
    else
        HideBrowser();
}

void TfrmMain::actViewSearchPanelExecute() {
    if (egbAlbumSearch->isHidden())
        ShowSearchPanel();
    else
        HideSearchPanel();
}

void TfrmMain::actViewStatusBarExecute() {
    sbMain->setVisible(sbMain->isHidden());
}

void TfrmMain::actViewToolbarExecute() {
    pnlToolbarHolder->setVisible(pnlToolbarHolder->isHidden());
}

// ---- thumbnail size and sorting ----

void TfrmMain::SetThumbSize(int Size) {
    option("ThumbSize").SetAsInteger(Size);
}

int TfrmMain::ThumbSize() const {
    return option("ThumbSize").AsInteger();
}

void TfrmMain::OptionsChanged() {
    if (Options->LastChanged().compare(QLatin1String("ThumbSize"), Qt::CaseInsensitive) == 0)
        ApplyThumbSize(ThumbSize());
}

// Refills the album viewer with thumbnails of the size's side; an unknown size keeps the side.
void TfrmMain::ApplyThumbSize(int Size) {
    TPictureList* list = AlbumViewerList();
    list->Model()->RemoveAll();
    if (const int side = thumbSideOf(Size)) {
        list->SetThumbWidth(side);
        list->SetThumbHeight(side);
    }
    // Pictures take their box size when they join a list: let them join again.
    if (TPictures* pictures = list->Pictures())
        for (int i = 0; i < pictures->Count(); ++i)
            pictures->Items(i)->AttachToList(nullptr);
    frmAlbumViewer->Refresh();
}

void TfrmMain::SortPictures(int Kind) {
    TAlbum* album = CurrentAlbum();
    const TPictures::TCompare compare = PictureComparison(Kind);
    if (!album || !compare) return;
    ProgressGuard progress(QStringLiteral("Sorting albums..."), false);
    auto step = [](int position) {
        SetProgress(position);
        QThread::msleep(20);
    };
    step(10);
    step(20);
    album->Images().Sort(compare);
    step(90);
    AlbumViewerList()->Model()->RemoveAll();
    step(95);
    AlbumViewerList()->SyncItems();
    SetProgress(99);
}

// ---- events of the panes ----

void TfrmMain::ElideFolderHint() {
    static const QString hint =
        QStringLiteral("Add images to the album by dragging them to the album viewer.");
    lblFolderHint->setText(
        lblFolderHint->fontMetrics().elidedText(hint, Qt::ElideRight, lblFolderHint->width()));
    lblFolderHint->setToolTip(hint);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Wheel:
    case QEvent::KeyPress:
        if (watched == stvBrowser->viewport() || watched == stvBrowser) FFollowHome = false;
        break;
    case QEvent::MouseButtonPress:
        if (watched == stvBrowser->viewport()) FFollowHome = false;
        // A right click selects the folder under the pointer before its menu opens.
        if (watched == stvBrowser->viewport() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const QModelIndex i =
                stvBrowser->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (i.isValid()) stvBrowser->setCurrentIndex(i);
        }
        break;
    case QEvent::Resize:
        if (watched == lblFolderHint) ElideFolderHint();
        if (watched == egbAlbumSearch || watched == egbFileViewer) PlaceHeaderLinks();
        if (watched == pnlLeftTop || watched == Panel5) SplitterVertical->update();
        break;
    case QEvent::FocusIn:
        if (watched == FAlbumList) UpdateAlbumDisplay(); // pnlAlbumsEnter
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quillo
