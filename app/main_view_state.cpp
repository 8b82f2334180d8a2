// SPDX-License-Identifier: GPL-3.0-or-later
// TMainViewState: the main window's view state, read from and written to the settings.
#include "app/main_view_state.h"

#include "app/window_placement.h"
#include "base/globals.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "lists/search_list.h"

#include <QList>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>

namespace quillo {

namespace {

// Returns a reference into the shared Options object, so the same call serves for reading and for
// writing a setting.
TOption& option(QLatin1String name) {
    return Options->Option(name);
}

// Design heights of the panes that may start hidden.
constexpr int kBrowserHeight = 255;
constexpr int kAlbumSearchHeight = 110;
constexpr int kFileViewerHeight = 122;

// Pane Index of Splitter gets Size and the other shown panes share the rest; hidden panes get
// their Design sizes for when they are shown.
void keepPaneSize(QSplitter* Splitter, int Index, int Size, const QList<int>& Design) {
    // sizes() reports 0 for a hidden pane, so total is the space that the shown panes share.
    QList<int> sizes = Splitter->sizes();
    int total = 0, others = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        total += sizes[i];
        if (i != Index && !Splitter->widget(i)->isHidden()) ++others;
    }
    // With 600 to share, Index 1 and Size 200, three shown panes get 200 each; if pane 0 is
    // hidden, pane 2 gets all 400. The division is reached only for a shown pane other than Index,
    // so others is at least 1 there. A Design list that is too short yields 0.
    for (int i = 0; i < sizes.size(); ++i) {
        if (Splitter->widget(i)->isHidden())
            sizes[i] = Design.value(i);
        else if (i != Index)
            sizes[i] = (total - Size) / others;
    }
    // Without a shown neighbour the pane takes the whole space instead of Size.
    if (!Splitter->widget(Index)->isHidden()) sizes[Index] = others ? Size : total;
    Splitter->setSizes(sizes);
}

} // namespace

TMainViewState::TMainViewState(const TMainPanes& Panes) : FPanes(Panes) {}

void TMainViewState::Apply() {
    FPanes.StatusBar->setVisible(option(OptionKey::ViewStatusBar).AsBoolean());
    FPanes.ToolbarHolder->setVisible(option(OptionKey::ViewToolbar).AsBoolean());
    // These three sizes are only kept here; ApplyPaneSizes hands them to the splitters later.
    FAlbumsHeight = option(OptionKey::ViewAlbumsHeight).AsInteger();
    FAlbumViewerHeight = option(OptionKey::ViewAlbumViewerHeight).AsInteger();
    FLeftPanelWidth = option(OptionKey::ViewLeftPanelWidth).AsInteger();
    QMainWindow* window = FPanes.Window;
    // The size is set before the window state, so a window that starts maximised has this normal
    // size to return to.
    window->resize(option(OptionKey::MainWindowWidth).AsInteger(),
                   option(OptionKey::MainWindowHeight).AsInteger());
    CentreOnScreen(window);
    // The codes match those Store writes; any other value leaves the window normal.
    switch (option(OptionKey::MainWindowState).AsInteger()) {
    case 1:
        window->setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        window->setWindowState(Qt::WindowMaximized);
        break;
    default:
        break;
    }
    HideSearchPanel();
    if (!option(OptionKey::ViewBrowser).AsBoolean()) HideBrowser();
}

// Needs the sizes read by Apply. The 0 in a design list stands at the index of the remembered
// pane, whose size comes from the field instead.
void TMainViewState::ApplyPaneSizes() {
    keepPaneSize(FPanes.MainSplitter, 0, FLeftPanelWidth, {});
    keepPaneSize(FPanes.LeftSplitter, 0, FAlbumsHeight, {0, kBrowserHeight});
    keepPaneSize(FPanes.RightSplitter, 1, FAlbumViewerHeight,
                 {kAlbumSearchHeight, 0, kFileViewerHeight});
}

void TMainViewState::Store(bool Shown, bool ShowAlbumDescription) {
    option(OptionKey::ViewStatusBar).SetAsBoolean(StatusBarShown());
    option(OptionKey::ViewToolbar).SetAsBoolean(ToolbarShown());
    // A pane that fills its side because its neighbour is hidden keeps the height it had
    // beside it: that is the height it gets back when the neighbour is shown at the next start.
    if (Shown) {
        // With the browser hidden the albums pane fills the left side, so its height is not taken
        // and the field keeps its value.
        if (BrowserShown()) FAlbumsHeight = FPanes.AlbumsPane->height();
        if (!FPanes.FolderViewerPane->isHidden())
            FAlbumViewerHeight = FPanes.AlbumViewerPane->height();
        FLeftPanelWidth = FPanes.LeftPane->width();
    }
    option(OptionKey::ViewAlbumsHeight).SetAsInteger(FAlbumsHeight);
    option(OptionKey::ViewAlbumViewerHeight).SetAsInteger(FAlbumViewerHeight);
    option(OptionKey::ViewLeftPanelWidth).SetAsInteger(FLeftPanelWidth);
    const Qt::WindowStates state = FPanes.Window->windowState();
    // The state is a set of flags: a window both minimised and maximised is stored as 1, a
    // full-screen one without either flag as 0.
    option(OptionKey::MainWindowState)
        .SetAsInteger(state & Qt::WindowMinimized ? 1 : (state & Qt::WindowMaximized ? 2 : 0));
    option(OptionKey::ViewBrowser).SetAsBoolean(BrowserShown());
    option(OptionKey::ShowAlbumDescription).SetAsBoolean(ShowAlbumDescription);
}

void TMainViewState::WindowResized() {
    // Only the normal size is remembered, so a maximised window keeps it.
    const QMainWindow* window = FPanes.Window;
    // The visibility test keeps the resize in Apply, made before the window is shown, from being
    // written back.
    if (window->isVisible() &&
        !(window->windowState() &
          (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        option(OptionKey::MainWindowWidth).SetAsInteger(window->width());
        option(OptionKey::MainWindowHeight).SetAsInteger(window->height());
    }
}

// ---- panes and bars shown ----

void TMainViewState::HideBrowser() {
    // The two panes sit in different splitters but change together; BrowserShown looks only at
    // BrowserPane.
    FPanes.FolderViewerPane->hide();
    FPanes.BrowserPane->hide();
    FPanes.VerticalHandle->update();
}

void TMainViewState::ShowBrowser() {
    FPanes.FolderViewerPane->show();
    FPanes.BrowserPane->show();
    FPanes.VerticalHandle->update();
}

void TMainViewState::ToggleBrowser() {
    if (BrowserShown())
        HideBrowser();
    else
        ShowBrowser();
}

void TMainViewState::ShowSearchPanel() {
    // The list's visibility is decided anew at each call, from the item count at that moment.
    FPanes.SearchResults->setVisible(FPanes.SearchResults->ItemCount() > 0);
    FPanes.AlbumSearchPane->show();
}

void TMainViewState::HideSearchPanel() {
    FPanes.AlbumSearchPane->hide();
}

void TMainViewState::ToggleSearchPanel() {
    if (SearchPanelShown())
        HideSearchPanel();
    else
        ShowSearchPanel();
}

void TMainViewState::ToggleStatusBar() {
    FPanes.StatusBar->setVisible(FPanes.StatusBar->isHidden());
}

void TMainViewState::ToggleToolbar() {
    FPanes.ToolbarHolder->setVisible(FPanes.ToolbarHolder->isHidden());
}

// isHidden() tells whether the pane itself was hidden. isVisible() would also be false while the
// window is not shown, and Store would then record a shown browser as hidden.
bool TMainViewState::BrowserShown() const {
    return !FPanes.BrowserPane->isHidden();
}

bool TMainViewState::SearchPanelShown() const {
    return !FPanes.AlbumSearchPane->isHidden();
}

bool TMainViewState::StatusBarShown() const {
    return !FPanes.StatusBar->isHidden();
}

bool TMainViewState::ToolbarShown() const {
    return !FPanes.ToolbarHolder->isHidden();
}

// ---- thumbnail size ----

TThumbSize TMainViewState::ThumbSize() {
    // The stored number is cast unchecked, so the result may match no enumerator; ThumbSide
    // answers 0 for such a value.
    return static_cast<TThumbSize>(option(OptionKey::ThumbSize).AsInteger());
}

// The enumerator's number is the stored format, so renumbering TThumbSize would change the meaning
// of existing settings.
void TMainViewState::SetThumbSize(TThumbSize Size) {
    option(OptionKey::ThumbSize).SetAsInteger(int(Size));
}

int TMainViewState::ThumbSide(TThumbSize Size) {
    switch (Size) {
    case TThumbSize::Small:
        return 32;
    case TThumbSize::Medium:
        return 64;
    case TThumbSize::Large:
        return 128;
    }
    return 0;
}

} // namespace quillo
