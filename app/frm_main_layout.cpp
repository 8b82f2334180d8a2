// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmMain: building the panes of the main window, and the parts that work on them
// (TMainViewState, the command classes). The behaviour behind the panes (status texts, folder
// view, thumbnail size, sorting) is in frm_main_view.cpp.
#include "app/frm_album_viewer.h"
#include "app/frm_main.h"

#include "app/album_commands.h"
#include "app/folder_browser.h"
#include "app/grip_splitter.h"
#include "app/grip_splitter_handle.h"
#include "app/main_view_state.h"
#include "app/picture_commands.h"
#include "app/search_commands.h"
#include "base/globals.h"
#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "controls/palette_colours.h"
#include "lists/image_explorer.h"
#include "lists/picture_list.h"
#include "lists/search_list.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillo {

namespace {

// Builds the widget tree of the main window: a toolbar strip over a horizontal splitter, with
// albums and the folder tree on the left, and search results, album viewer and folder pictures
// stacked on the right. CreateLayout drives the work and calls a builder for each pane and the
// status bar. The builders leave their widgets in members that later steps read, so the order of
// the calls matters. Once the widgets exist, their pointers are gathered for TMainViewState and
// the commands are created. PlaceHeaderLinks positions by hand the links and the caption that no
// layout manages.
const QColor kWindowColour(204, 204, 204);
const QColor kLineColour = ColorFromRef(0x00A47458);
const QColor kGradientTop = ColorFromRef(0x00F6F4EC);
const QColor kGradientBottom = ColorFromRef(0x00E0A279);
const QColor kHintColour = ColorFromRef(0x00F6F4EC);
constexpr int kMinPaneHeight = 64;
constexpr int kLinkMargin = 5;

// The window's fixed colours are those of a light desktop; under a dark application palette
// the window takes the palette's own colour and the others their dark counterparts.
QColor themed(const QColor& light) {
    // The palette is read at the moment of the call, so a widget keeps the colour it was given
    // until it is set again.
    return ForPalette(light, QApplication::palette());
}

QColor windowColour() {
    // Asks the application palette, not the window's, because CreateLayout overrides the window's
    // own Window colour with this result. With a light palette the answer is (204, 204, 204).
    const QPalette pal = QApplication::palette();
    return IsDarkPalette(pal) ? pal.color(QPalette::Window) : kWindowColour;
}

void fill(QWidget* w, const QColor& colour) {
    // A plain child widget does not paint its Window colour unless this is on, so the palette
    // change below would not show. The widget's palette is copied and one role replaced, which
    // leaves its other colours alone.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

QWidget* newLine(QWidget* parent, const QColor& colour) {
    auto* w = new QWidget(parent);
    // Only the height is fixed; the width comes from the layout the caller adds the line to.
    w->setFixedHeight(1);
    fill(w, colour);
    return w;
}

// A box layout on W with equal margins and no spacing.
template <class Layout> Layout* layoutOn(QWidget* w, int margin) {
    // Passing the widget to the constructor installs the layout on it and gives the widget
    // ownership. Qt refuses a second layout on the same widget, so call this once for each widget.
    auto* l = new Layout(w);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(0);
    return l;
}

TExGroupBox* newGroupBox(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* box = new TExGroupBox(parent);
    box->setObjectName(objectName);
    box->SetColorGradientTop(kGradientTop);
    box->SetColorGradientBtm(kGradientBottom);
    box->SetColorBorder(kLineColour);
    box->SetHeaderFontColor(Qt::black);
    // Starts from the box's current header font, so family and size stay and only the weight
    // changes.
    QFont bold = box->HeaderFont();
    bold.setBold(true);
    box->SetHeaderFont(bold);
    box->SetCaption(caption);
    return box;
}

// A link in the header band of Box, placed by PlaceHeaderLinks.
THotLabel* newHeaderLink(const QString& text, TExGroupBox* box) {
    // The link is a child of the box but joins no layout, so nothing else gives it a size.
    // PlaceHeaderLinks measures it again before moving it.
    auto* link = new THotLabel(text, box);
    link->adjustSize();
    return link;
}

} // namespace

// Works from the outside in. CreateLeftPane must come before the grip source is set, since it
// provides splitBrowser, and CreateStatusBar before TMainPanes is filled, since it provides
// sbMain.
void TfrmMain::CreateLayout() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, windowColour());
    setPalette(pal);
    fill(menuBar(), windowColour());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlCentral"));
    setCentralWidget(central);
    auto* column = layoutOn<QVBoxLayout>(central, 0);

    lnBelowMenu = newLine(central, themed(kLineColour));
    column->addWidget(lnBelowMenu);

    pnlToolbarHolder = new QWidget(central);
    pnlToolbarHolder->setObjectName(QStringLiteral("pnlToolbarHolder"));
    // The 31 pixels are shared between the toolbar, which has the stretch and gets 30, and the 1
    // pixel line below it. Margins and spacing are 0, so nothing else takes height.
    pnlToolbarHolder->setFixedHeight(31);
    auto* holder = layoutOn<QVBoxLayout>(pnlToolbarHolder, 0);
    tbMain = new QToolBar(pnlToolbarHolder);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setIconSize(QSize(24, 24));
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    holder->addWidget(tbMain, 1);
    holder->addWidget(newLine(pnlToolbarHolder, themed(kLineColour)));
    column->addWidget(pnlToolbarHolder);

    pnlMain = new QWidget(central);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    column->addWidget(pnlMain, 1);
    splitMain = new TGripSplitter(Qt::Horizontal, pnlMain);
    splitMain->setObjectName(QStringLiteral("splitMain"));
    splitMain->setHandleWidth(5);
    // Keeps a pane from being dragged shut: it stops at its minimum size instead of snapping to
    // zero.
    splitMain->setChildrenCollapsible(false);
    layoutOn<QVBoxLayout>(pnlMain, 4)->addWidget(splitMain);

    // The left pane has to be built first, because CreateRightPane ends with CreateFolderBrowser,
    // which takes the tree, folder model, mask field and button made there.
    CreateLeftPane();
    CreateRightPane();
    // Both panes were created without a parent; addWidget makes the splitter their owner. The
    // order also sets the indexes used below, 0 for left and 1 for right.
    splitMain->addWidget(pnlLeft);
    splitMain->addWidget(pnlRight);
    // Extra width goes to the right pane: when the window grows by 100 pixels, the left keeps its
    // width and the right gains the 100.
    splitMain->setStretchFactor(0, 0);
    splitMain->setStretchFactor(1, 1);
    // Handle 1 is the one between widgets 0 and 1; QSplitter keeps handle 0 hidden. It can be
    // fetched only after both panes have been added.
    SplitterVertical = splitMain->GripHandle(1);
    SplitterVertical->setObjectName(QStringLiteral("SplitterVertical"));
    SplitterVertical->SetGripSource(splitBrowser);

    CreateStatusBar();

    // The viewer window is never shown; its panel moves into egbViewer at the first show.
    frmAlbumViewer = new TfrmAlbumViewer();

    // Copies the pointers as they are now, so every pane, splitter and handle named here must
    // already exist. A pane added to TMainPanes has to be filled in before the view state is
    // built.
    TMainPanes panes;
    panes.Window = this;
    panes.StatusBar = sbMain;
    panes.ToolbarHolder = pnlToolbarHolder;
    panes.MainSplitter = splitMain;
    panes.LeftSplitter = splitLeft;
    panes.RightSplitter = splitRight;
    panes.LeftPane = pnlLeft;
    panes.AlbumsPane = pnlLeftTop;
    panes.BrowserPane = PanelBrowser;
    panes.AlbumSearchPane = egbAlbumSearch;
    panes.AlbumViewerPane = egbViewer;
    panes.FolderViewerPane = egbFileViewer;
    panes.VerticalHandle = SplitterVertical;
    panes.SearchResults = FSearchList;
    FViewState = std::make_unique<TMainViewState>(panes);
    CreateCommands();
}

void TfrmMain::CreateLeftPane() {
    pnlLeft = new QWidget();
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    splitLeft = new TGripSplitter(Qt::Vertical, pnlLeft);
    splitLeft->setObjectName(QStringLiteral("splitLeft"));
    splitLeft->setHandleWidth(3);
    splitLeft->setChildrenCollapsible(false);
    layoutOn<QVBoxLayout>(pnlLeft, 0)->addWidget(splitLeft);

    pnlLeftTop = new QWidget(splitLeft);
    pnlLeftTop->setObjectName(QStringLiteral("pnlLeftTop"));
    pnlLeftTop->setMinimumHeight(kMinPaneHeight);
    egbAlbums = newGroupBox(QStringLiteral("egbAlbums"), tr("My Albums"), pnlLeftTop);
    layoutOn<QVBoxLayout>(pnlLeftTop, 3)->addWidget(egbAlbums);
    pnlAlbums = new QWidget(egbAlbums);
    pnlAlbums->setObjectName(QStringLiteral("pnlAlbums"));
    layoutOn<QVBoxLayout>(egbAlbums, 0)->addWidget(pnlAlbums);
    layoutOn<QVBoxLayout>(pnlAlbums, 0); // the album list goes here (FormCreate)

    PanelBrowser = new QWidget(splitLeft);
    PanelBrowser->setObjectName(QStringLiteral("PanelBrowser"));
    PanelBrowser->setMinimumHeight(kMinPaneHeight);
    egbBrowser = newGroupBox(QStringLiteral("egbBrowser"), tr("Select a Folder"), PanelBrowser);
    layoutOn<QVBoxLayout>(PanelBrowser, 3)->addWidget(egbBrowser);
    auto* browser = layoutOn<QVBoxLayout>(egbBrowser, 0);

    // Folders only, from "/" down; the home folder is selected at start-up. Like the shell tree
    // it does not follow changes on disk by itself.
    FFolderModel = new QFileSystemModel(this);
    FFolderModel->setObjectName(QStringLiteral("FFolderModel"));
    FFolderModel->setOption(QFileSystemModel::DontWatchForChanges, true);
    FFolderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path, with no root index set on the tree, makes the view start at the top of
    // the model.
    FFolderModel->setRootPath(QString());
    stvBrowser = new QTreeView(egbBrowser);
    stvBrowser->setObjectName(QStringLiteral("stvBrowser"));
    stvBrowser->setModel(FFolderModel);
    stvBrowser->setFrameShape(QFrame::NoFrame);
    stvBrowser->setHeaderHidden(true);
    // Column 0 holds the name and stays; the model's other columns, 1 to 3, are hidden. This has
    // to follow setModel, because the header gets its columns from the model.
    for (int c = 1; c < FFolderModel->columnCount(); ++c)
        stvBrowser->hideColumn(c);
    stvBrowser->setSelectionMode(QAbstractItemView::SingleSelection);
    stvBrowser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    browser->addWidget(stvBrowser, 1);

    auto* row = new QWidget(egbBrowser);
    auto* rowLayout = layoutOn<QHBoxLayout>(row, 2);
    rowLayout->setSpacing(4);
    egbSearchMask = newGroupBox(QStringLiteral("egbSearchMask"), QString(), row);
    egbSearchMask->SetBorder(0);
    edtSearchMask = new QLineEdit(egbSearchMask);
    edtSearchMask->setObjectName(QStringLiteral("edtSearchMask"));
    edtSearchMask->setFrame(false);
    edtSearchMask->setPlaceholderText(tr("File name or *.jpg"));
    edtSearchMask->setToolTip(tr("Search the selected folder and its subfolders for "
                                 "pictures whose names begin with this text"));
    layoutOn<QVBoxLayout>(egbSearchMask, 0)->addWidget(edtSearchMask);
    rowLayout->addWidget(egbSearchMask, 1);
    btnGo = new QPushButton(tr("Go..."), row);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    btnGo->setEnabled(false);
    rowLayout->addWidget(btnGo);
    browser->addWidget(row);

    // The order fixes the indexes: 0 is the albums pane, 1 the folder pane. The stretch factors
    // and handle(1) below rely on it, and extra height goes to the albums.
    splitLeft->addWidget(pnlLeftTop);
    splitLeft->addWidget(PanelBrowser);
    splitLeft->setStretchFactor(0, 1);
    splitLeft->setStretchFactor(1, 0);
    splitBrowser = splitLeft->handle(1);
    splitBrowser->setObjectName(QStringLiteral("splitBrowser"));
}

void TfrmMain::CreateRightPane() {
    pnlRight = new QWidget();
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    pnlRightColumn = new QWidget(pnlRight);
    pnlRightColumn->setObjectName(QStringLiteral("Panel5"));
    layoutOn<QVBoxLayout>(pnlRight, 0)->addWidget(pnlRightColumn);
    splitRight = new TGripSplitter(Qt::Vertical, pnlRightColumn);
    splitRight->setObjectName(QStringLiteral("splitRight"));
    splitRight->setHandleWidth(8);
    splitRight->setChildrenCollapsible(false);
    layoutOn<QVBoxLayout>(pnlRightColumn, 3)->addWidget(splitRight);

    egbAlbumSearch = newGroupBox(QStringLiteral("egbAlbumSearch"), tr("Album Search"), splitRight);
    egbAlbumSearch->setMinimumHeight(kMinPaneHeight);
    hlCloseSearch = newHeaderLink(tr("Close Search"), egbAlbumSearch);
    hlCloseSearch->setObjectName(QStringLiteral("hlCloseSearch"));
    auto* search = layoutOn<QVBoxLayout>(egbAlbumSearch, 0);
    hlStartNewSearch = new THotLabel(tr("Click to start New Search"), egbAlbumSearch);
    hlStartNewSearch->setObjectName(QStringLiteral("hlStartNewSearch"));
    hlStartNewSearch->setContentsMargins(6, 3, 6, 3);
    hlStartNewSearch->setEnabled(false);
    search->addWidget(hlStartNewSearch);
    // The results list of the picture search.
    FSearchList = new TSearchList(egbAlbumSearch);
    FSearchList->setObjectName(QStringLiteral("FSearchList"));
    // While the list is hidden the layout skips it, and the stretch at the end fills the space and
    // holds the link at the top. Once shown, the list's factor of 1 wins over the stretch's 0 and
    // it takes the height.
    FSearchList->hide();
    search->addWidget(FSearchList, 1);
    search->addStretch(0);

    egbViewer = newGroupBox(QStringLiteral("egbViewer"), tr("Album Viewer"), splitRight);
    egbViewer->setMinimumHeight(kMinPaneHeight);
    layoutOn<QVBoxLayout>(egbViewer, 0);

    egbFileViewer = newGroupBox(QStringLiteral("egbFileViewer"), QString(), splitRight);
    egbFileViewer->setMinimumHeight(kMinPaneHeight);
    hlCloseFolderView = newHeaderLink(tr("Close Folder View"), egbFileViewer);
    hlCloseFolderView->setObjectName(QStringLiteral("hlCloseFolderView"));
    // Stands in for the group box's own caption, which is empty, so that its width can be limited
    // to end before the link. It borrows the header font to match the other boxes.
    lblFileViewerCaption = new QLabel(tr("Images in Selected Folder"), egbFileViewer);
    lblFileViewerCaption->setObjectName(QStringLiteral("lblFileViewerCaption"));
    lblFileViewerCaption->setFont(egbFileViewer->HeaderFont());
    lblFileViewerCaption->setTextFormat(Qt::PlainText);
    auto* files = layoutOn<QVBoxLayout>(egbFileViewer, 0);
    pnlFolderHint = new QWidget(egbFileViewer);
    pnlFolderHint->setObjectName(QStringLiteral("pnlFolderHint"));
    fill(pnlFolderHint, themed(kHintColour));
    auto* hint = layoutOn<QHBoxLayout>(pnlFolderHint, 3);
    lblFolderHint = new QLabel(tr("Add images to the album by dragging them to the album viewer."),
                               pnlFolderHint);
    // Ignored drops the text's width from the size calculation, so a long hint does not force a
    // minimum width on the pane.
    lblFolderHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblFolderHint->installEventFilter(this); // elided to its width
    hint->addWidget(lblFolderHint, 1);
    hint->addSpacing(8);
    hlCreateNewAlbum = new THotLabel(tr("Create Album from this Folder"), pnlFolderHint);
    hlCreateNewAlbum->setObjectName(QStringLiteral("hlCreateNewAlbum"));
    hlCreateNewAlbum->setEnabled(false);
    hint->addWidget(hlCreateNewAlbum);
    files->addWidget(pnlFolderHint);
    files->addWidget(newLine(egbFileViewer, themed(kLineColour)));

    FImageExplorer = new TImageExplorer(egbFileViewer);
    FImageExplorer->setObjectName(QStringLiteral("FImageExplorer"));
    FImageExplorer->SetExtensions(PictureExtensions);
    files->addWidget(FImageExplorer, 1);

    // Indexes again follow this order: 0 search, 1 album viewer, 2 folder pictures. Only the
    // viewer has a stretch factor, so it takes extra height, and handle(n) below is the one just
    // above widget n.
    splitRight->addWidget(egbAlbumSearch);
    splitRight->addWidget(egbViewer);
    splitRight->addWidget(egbFileViewer);
    splitRight->setStretchFactor(0, 0);
    splitRight->setStretchFactor(1, 1);
    splitRight->setStretchFactor(2, 0);
    splitAlbumSearch = splitRight->handle(1);
    splitAlbumSearch->setObjectName(QStringLiteral("splitAlbumSearch"));
    splitAlbumViewer = splitRight->handle(2);
    splitAlbumViewer->setObjectName(QStringLiteral("splitAlbumViewer"));

    // Header links follow the width; the grip follows the left pane.
    for (QWidget* w : {static_cast<QWidget*>(egbAlbumSearch), static_cast<QWidget*>(egbFileViewer),
                       pnlLeftTop, pnlRightColumn})
        w->installEventFilter(this);
    // The handlers capture the window and read its members when clicked, so the command objects
    // need not exist yet while the panes are being built.
    hlCloseFolderView->OnClick = [this](THotLabel*) { HideBrowser(); };
    hlCloseSearch->OnClick = [this](THotLabel*) { HideSearchPanel(); };
    hlStartNewSearch->OnClick = [this](THotLabel*) { FSearchCommands->actSearchPicturesExecute(); };
    hlCreateNewAlbum->OnClick = [this](THotLabel*) {
        RunCommand([this] { FAlbumCommands->actNewAlbumFromFolderExecute(); });
    };
    CreateFolderBrowser();
}

void TfrmMain::CreateFolderBrowser() {
    // Needs the widgets of both panes, which is why it runs at the end of CreateRightPane.
    TFolderBrowser::TControls controls;
    controls.Tree = stvBrowser;
    controls.Folders = FFolderModel;
    controls.Mask = edtSearchMask;
    controls.Go = btnGo;
    controls.Explorer = FImageExplorer;
    controls.Caption = lblFileViewerCaption;
    controls.CreateAlbum = hlCreateNewAlbum;
    FFolderBrowser = new TFolderBrowser(controls, this);
    // sbPanel1 is created later, in CreateStatusBar. The member is looked up when the callback
    // runs, so no status text may be sent before then.
    FFolderBrowser->OnStatusText = [this](const QString& Text) { sbPanel1->setText(Text); };
}

void TfrmMain::CreateStatusBar() {
    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    sbPanel0 = new QLabel(sbMain);
    sbPanel0->setObjectName(QStringLiteral("sbPanel0"));
    sbPanel0->setFixedWidth(300);
    sbPanel1 = new QLabel(sbMain);
    sbPanel1->setObjectName(QStringLiteral("sbPanel1"));
    sbPanel1->setFixedWidth(200);
    // Plain text shows characters such as < as they are instead of reading them as markup. Widgets
    // added with addWidget can be covered by a temporary status bar message.
    for (QLabel* panel : {sbPanel0, sbPanel1}) {
        panel->setTextFormat(Qt::PlainText);
        panel->setContentsMargins(3, 0, 3, 0);
        sbMain->addWidget(panel);
    }
    setStatusBar(sbMain);
}

// Header links sit at the right end of their group box's band, 5 pixels from the edge; the
// folder caption ends 10 pixels before its link.
void TfrmMain::PlaceHeaderLinks() {
    // Example: in a box 400 wide with a band of 24, a link of 80 by 16 goes to x = 400 - 80 - 5 =
    // 315 and y = (24 - 16) / 2 = 4. A link taller than the band is held at y = 0.
    auto place = [](TExGroupBox* box, THotLabel* link) {
        link->adjustSize();
        const int band = box->contentsRect().top();
        link->move(box->width() - link->width() - kLinkMargin,
                   qMax(0, (band - link->height()) / 2));
    };
    place(egbAlbumSearch, hlCloseSearch);
    place(egbFileViewer, hlCloseFolderView);
    const int band = egbFileViewer->contentsRect().top();
    const int left = 1 + egbFileViewer->Border() / 2;
    // Reads the link's x, so it must follow the place calls. With x = 315 and left = 1 the width
    // is 304, which ends the caption at 305; in a very narrow box the width stops at 0 rather than
    // going negative.
    lblFileViewerCaption->setGeometry(left, 0, qMax(0, hlCloseFolderView->x() - 10 - left), band);
}

} // namespace quillo
