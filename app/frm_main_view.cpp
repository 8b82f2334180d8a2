// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmMain: the behaviour of the panes: status texts, the album and folder shown, the folder
// search, refilling the album viewer for a thumbnail size, and sorting. The view state itself
// (pane sizes, toggles, the thumbnail size setting) is TMainViewState's.
#include "album/album.h"
#include "album/albums.h"
#include "app/folder_browser.h"
#include "app/frm_album_viewer.h"
#include "app/frm_main.h"
#include "app/grip_splitter.h"
#include "app/grip_splitter_handle.h"
#include "app/main_view_state.h"
#include "app/window_placement.h"
#include "base/checkpoint.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/option_keys.h"
#include "base/progress.h"
#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "imaging/thumbnail_cache.h"
#include "lists/album_list.h"
#include "lists/image_explorer.h"
#include "lists/picture_compare.h"
#include "lists/picture_list_model.h"
#include "lists/search_list.h"

#include <QLabel>
#include <QLayout>
#include <QResizeEvent>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace quillo {

// ---- view state ----

void TfrmMain::ApplyViewState() {
    FViewState->Apply();
}

// FShown goes along so the view state can tell a window that was shown, and so had its pane sizes
// applied, from one that never was.
void TfrmMain::StoreViewState() {
    FViewState->Store(FShown, frmAlbumViewer->ShowDescription());
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The check covers a resize that arrives while there is no view state to tell.
    if (FViewState) FViewState->WindowResized(); // FormResize
}

// The panes get their remembered sizes when they have their real sizes.
void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Checkpoint("TfrmMain.Shown");
    // Qt sends a show event each time the window is shown again, so FShown keeps the set-up below
    // to the first one. It is set before the work starts, so that a nested show event returns
    // here. FormShow comes after the pane sizes are in place.
    if (FShown) return;
    FShown = true;
    FViewState->ApplyPaneSizes();
    FormShow();
}

void TfrmMain::FormShow() {
    if (FAlbumList->ItemCount() > 0) {
        const QModelIndex first = FAlbumList->model()->index(0, 0);
        FAlbumList->setCurrentIndex(first);
        FAlbumList->setFocus();
        FAlbumList->scrollTo(first);
    } else {
        stvBrowser->setFocus();
    }
    // Adding the panel to this layout also makes it a child of egbViewer, taking it out of the
    // form it was built in.
    egbViewer->layout()->addWidget(frmAlbumViewer->pnlAlbumViewer);
    // The album list shows its selection also while another pane has the focus.
    QPalette pal = FAlbumList->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    // The colours were changed in a copy of the palette, so they have no effect until it is set
    // back on the list.
    FAlbumList->setPalette(pal);
    UpdateAlbumDisplay();
}

// ---- the album shown ----

TPictureList* TfrmMain::AlbumViewerList() const {
    return frmAlbumViewer ? frmAlbumViewer->PictureList() : nullptr;
}

// The album held by the viewer, not the one selected in the list. The two agree once
// UpdateAlbumDisplay has run.
TAlbum* TfrmMain::CurrentAlbum() const {
    return frmAlbumViewer ? frmAlbumViewer->Album() : nullptr;
}

void TfrmMain::UpdateAlbumDisplay() {
    // Selection and focus events can still come in while the window is being torn down, when the
    // panes must not be touched.
    if (FDestroying || !FAlbumList) return;
    TAlbum* album = FAlbumList->SelectedAlbum();
    frmAlbumViewer->SetAlbum(album);
    // With no album selected the viewer is given null and its panel is hidden, while the group box
    // stays with its own caption.
    frmAlbumViewer->pnlAlbumViewer->setVisible(album != nullptr);
    egbViewer->SetCaption(album ? tr("Selected Album: %1").arg(album->Title())
                                : tr("No album is selected"));
    UpdateAlbumStatus();
}

void TfrmMain::UpdateAlbumStatus() {
    TAlbum* album = FAlbumList ? FAlbumList->SelectedAlbum() : nullptr;
    // Both values go into one arg call, which fills the places in a single pass. A title "Trip %2"
    // with 12 pictures stays "Trip %2"; chained calls would turn it into "Trip 12".
    sbPanel0->setText(album ? tr("Selected album \"%1\" with %2 pictures")
                                  .arg(album->Title(), QString::number(album->Images().Count()))
                            : QString());
}

void TfrmMain::AlbumListSelect() {
    UpdateAlbumDisplay();
    // CurrentAlbum reads the viewer, so this must follow UpdateAlbumDisplay or it would judge the
    // album shown before. An empty album disables the link just as no album does.
    hlStartNewSearch->setEnabled(CurrentAlbum() && CurrentAlbum()->Images().Count() > 0);
}

void TfrmMain::CollectionAlbumChanged(TAlbums*, TAlbum* Album) {
    if (Album && Album == CurrentAlbum()) {
        frmAlbumViewer->RefreshHeader();
        // A renamed album keeps its pane caption in step with the header.
        egbViewer->SetCaption(tr("Selected Album: %1").arg(Album->Title()));
    }
    // Done for any change, also for another album or a null one, because both lines work out their
    // state afresh from the album shown or selected.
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

bool TfrmMain::Scanning() const {
    return FFolderBrowser && FFolderBrowser->Scanning();
}

// ---- view toggles and thumbnail size (TMainViewState) ----

void TfrmMain::HideBrowser() {
    FViewState->HideBrowser();
}

void TfrmMain::ShowBrowser() {
    FViewState->ShowBrowser();
}

void TfrmMain::ShowSearchPanel() {
    FViewState->ShowSearchPanel();
}

void TfrmMain::HideSearchPanel() {
    FViewState->HideSearchPanel();
}

void TfrmMain::SetThumbSize(TThumbSize Size) {
    // Nothing is refilled here. The viewer follows when OptionsChanged sees the ThumbSize option
    // change and calls ApplyThumbSize.
    TMainViewState::SetThumbSize(Size);
}

TThumbSize TfrmMain::ThumbSize() const {
    return TMainViewState::ThumbSize();
}

void TfrmMain::OptionsChanged() {
    const QString changed = Options->LastChanged();
    if (changed.compare(OptionKey::ThumbSize, Qt::CaseInsensitive) == 0)
        ApplyThumbSize(ThumbSize());
    else if (changed.compare(OptionKey::UseThumbnailCache, Qt::CaseInsensitive) == 0)
        UseThumbnailCache(Options->Option(OptionKey::UseThumbnailCache).AsBoolean());
}

// Refills the album viewer with thumbnails of the size's side; an unknown size keeps the side.
void TfrmMain::ApplyThumbSize(TThumbSize Size) {
    TPictureList* list = AlbumViewerList();
    // The rows go first, so that none built for the old size is left when Refresh fills the list
    // again.
    list->Model()->RemoveAll();
    if (const int side = TMainViewState::ThumbSide(Size)) {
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
    // An order without a comparison function ends here too, before the progress display starts.
    if (!album || !compare) return;
    ProgressGuard progress(tr("Sorting albums..."), false);
    auto step = [](int position) {
        SetProgress(position);
        // The pause blocks the window's thread. Four steps add at least 80 ms to a sort, however
        // small the album is.
        QThread::msleep(20);
    };
    step(10);
    step(20);
    // This reorders the album's own pictures, so the viewer's rows no longer match. They are
    // removed and then taken in again by SyncItems.
    album->Images().Sort(compare);
    step(90);
    AlbumViewerList()->Model()->RemoveAll();
    step(95);
    AlbumViewerList()->SyncItems();
    SetProgress(99);
}

// ---- events of the panes ----

void TfrmMain::ElideFolderHint() {
    static const QString hint = tr("Add images to the album by dragging them to the album viewer.");
    // Elided from the complete hint and not from the label's present text, so that widening the
    // label brings the cut words back.
    lblFolderHint->setText(
        lblFolderHint->fontMetrics().elidedText(hint, Qt::ElideRight, lblFolderHint->width()));
    lblFolderHint->setToolTip(hint);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == lblFolderHint) ElideFolderHint();
        if (watched == egbAlbumSearch || watched == egbFileViewer) PlaceHeaderLinks();
        if (watched == pnlLeftTop || watched == pnlRightColumn) SplitterVertical->update();
        break;
    case QEvent::FocusIn:
        if (watched == FAlbumList) UpdateAlbumDisplay(); // pnlAlbumsEnter
        break;
    default:
        break;
    }
    // The filter reacts to events but does not consume them: the base class decides the result,
    // and the watched widgets still get their resize and focus events.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quillo
