// TfrmMain: the behaviour of the panes: view state, status texts, the album and folder shown,
// the folder search, the view toggles, the thumbnail size and sorting.
#include "album/album.h"
#include "album/albums.h"
#include "base/option_keys.h"
#include "base/checkpoint.h"
#include "app/frm_album_viewer.h"
#include "app/folder_browser.h"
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

#include <QLabel>
#include <QLayout>
#include <QResizeEvent>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace quillo {

namespace {

TOption& option(QLatin1String name) {
    return Options->Option(name);
}

// Design heights of the panes that may start hidden.
constexpr int kBrowserHeight = 255;
constexpr int kAlbumSearchHeight = 110;
constexpr int kFileViewerHeight = 122;

int thumbSideOf(TThumbSize size) {
    switch (size) {
    case TThumbSize::Small:
        return 32;
    case TThumbSize::Medium:
        return 64;
    case TThumbSize::Large:
        return 128;
    }
    return 0;
}

} // namespace

// ---- view state ----

void TfrmMain::ApplyViewState() {
    sbMain->setVisible(option(OptionKey::ViewStatusBar).AsBoolean());
    pnlToolbarHolder->setVisible(option(OptionKey::ViewToolbar).AsBoolean());
    FAlbumsHeight = option(OptionKey::ViewAlbumsHeight).AsInteger();
    FAlbumViewerHeight = option(OptionKey::ViewAlbumViewerHeight).AsInteger();
    FLeftPanelWidth = option(OptionKey::ViewLeftPanelWidth).AsInteger();
    resize(option(OptionKey::MainWindowWidth).AsInteger(), option(OptionKey::MainWindowHeight).AsInteger());
    CentreOnScreen(this);
    switch (option(OptionKey::MainWindowState).AsInteger()) {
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
    if (!option(OptionKey::ViewBrowser).AsBoolean()) HideBrowser();
}

void TfrmMain::StoreViewState() {
    option(OptionKey::ViewStatusBar).SetAsBoolean(!sbMain->isHidden());
    option(OptionKey::ViewToolbar).SetAsBoolean(!pnlToolbarHolder->isHidden());
    // A pane that fills its side because its neighbour is hidden keeps the height it had
    // beside it: that is the height it gets back when the neighbour is shown at the next start.
    if (FShown) {
        if (!PanelBrowser->isHidden()) FAlbumsHeight = pnlLeftTop->height();
        if (!egbFileViewer->isHidden()) FAlbumViewerHeight = egbViewer->height();
        FLeftPanelWidth = pnlLeft->width();
    }
    option(OptionKey::ViewAlbumsHeight).SetAsInteger(FAlbumsHeight);
    option(OptionKey::ViewAlbumViewerHeight).SetAsInteger(FAlbumViewerHeight);
    option(OptionKey::ViewLeftPanelWidth).SetAsInteger(FLeftPanelWidth);
    const Qt::WindowStates state = windowState();
    option(OptionKey::MainWindowState)
        .SetAsInteger(state & Qt::WindowMinimized ? 1 : (state & Qt::WindowMaximized ? 2 : 0));
    option(OptionKey::ViewBrowser).SetAsBoolean(!PanelBrowser->isHidden());
    option(OptionKey::ShowAlbumDescription).SetAsBoolean(frmAlbumViewer->ShowDescription());
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // FormResize: only the normal size is remembered, so a maximised window keeps it.
    if (isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        option(OptionKey::MainWindowWidth).SetAsInteger(width());
        option(OptionKey::MainWindowHeight).SetAsInteger(height());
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

// ---- the folder shown (TFolderBrowser) ----

void TfrmMain::UpdateFolderView() {
    FFolderBrowser->UpdateFolderView();
}

void TfrmMain::btnGoClick() {
    FFolderBrowser->btnGoClick();
}

bool TfrmMain::Scanning() const {
    return FFolderBrowser && FFolderBrowser->Scanning();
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

void TfrmMain::SetThumbSize(TThumbSize Size) {
    option(OptionKey::ThumbSize).SetAsInteger(int(Size));
}

TThumbSize TfrmMain::ThumbSize() const {
    return static_cast<TThumbSize>(option(OptionKey::ThumbSize).AsInteger());
}

void TfrmMain::OptionsChanged() {
    if (Options->LastChanged().compare(OptionKey::ThumbSize, Qt::CaseInsensitive) == 0)
        ApplyThumbSize(ThumbSize());
}

// Refills the album viewer with thumbnails of the size's side; an unknown size keeps the side.
void TfrmMain::ApplyThumbSize(TThumbSize Size) {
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

void TfrmMain::SortPictures(TPictureOrder Kind) {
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
