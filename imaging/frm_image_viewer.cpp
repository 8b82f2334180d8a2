// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frm_image_viewer.h"

#include "base/exception.h"
#include "base/globals.h"
#include "base/messagebox.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "imaging/image_filter.h"
#include "imaging/picture_view.h"
#include "imaging/viewer_list.h"
#include "imaging/viewer_loader.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillo {

namespace {

// Builds and runs the picture viewer window over a TViewerList, and keeps the window's size and
// state in the options. The constructor makes the actions, then the controls that show them;
// showEvent fits the view and shows the first picture. Commands from actions and arrows go through
// Run, which turns an Exception into a message box and then refreshes the actions. Closing goes
// through LeavePicture, which can refuse when the picture cannot be saved. ShowImageViewer is the
// way in: it sets the list, runs the window modally and returns EditAfterClose.
enum class TWindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// May be null, so callers test it; without options the window opens at 614 x 413 and its size and
// state are not stored.
TOptions* options() {
    return Options;
}

// Light text on a dark window: the desktop's theme is a dark one.
bool darkPalette(const QPalette& Palette) {
    // Equal lightness counts as a light theme: 40 behind 220 is dark, 128 behind 128 is not.
    return Palette.color(QPalette::Window).lightness() <
           Palette.color(QPalette::WindowText).lightness();
}

} // namespace

TfrmImageViewer::TfrmImageViewer(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmImageViewer"));
    // Qt::Window gives the dialog a title bar with its own minimize and maximize buttons even when
    // it has a parent.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    FLoader = new TViewerLoader(this);
    FLoader->OnReady = [this](const QString& FileName) { PictureReady(FileName); };
    FHistory.SetMaxCount(64);

    // The actions come first, because CreateControls puts the pointers on the toolbars and into
    // the Filters menu.
    CreateActions();
    CreateControls();

    if (TOptions* o = options()) {
        resize(o->Option(OptionKey::ImageViewerWindowWidth).AsInteger(),
               o->Option(OptionKey::ImageViewerWindowHeight).AsInteger());
        // A stored number other than 1 or 2 ends in the default branch and opens a normal window.
        switch (TWindowState(o->Option(OptionKey::ImageViewerWindowState).AsInteger())) {
        case TWindowState::Minimized:
            setWindowState(Qt::WindowMinimized);
            break;
        case TWindowState::Maximized:
            setWindowState(Qt::WindowMaximized);
            break;
        default:
            break;
        }
    } else {
        resize(614, 413);
    }
    UpdateCaption();
    UpdateActions();

    tmrSelection.setInterval(10);
    connect(&tmrSelection, &QTimer::timeout, this, &TfrmImageViewer::tmrSelectionTimer);
    tmrSelection.start();
    tmrSlideshow.setObjectName(QStringLiteral("tmrSlideshow"));
    // Connected but not started here, unlike the selection timer above, which ticks every 10 ms
    // from now on.
    connect(&tmrSlideshow, &QTimer::timeout, this, &TfrmImageViewer::SlideshowAdvance);
    // The window sees keys before its controls (the scroll box would take the arrows and the
    // page keys for itself).
    qApp->installEventFilter(this);
}

TfrmImageViewer::~TfrmImageViewer() {
    // Taken off first, so that application events no longer reach this object while it is being
    // torn down.
    qApp->removeEventFilter(this);
    if (TOptions* o = options()) {
        const Qt::WindowStates s = windowState();
        // Minimized is tested first because a window can carry both flags: one minimized from the
        // maximized state is stored as 1, not 2.
        const TWindowState state = s & Qt::WindowMinimized   ? TWindowState::Minimized
                                   : s & Qt::WindowMaximized ? TWindowState::Maximized
                                                             : TWindowState::Normal;
        o->Option(OptionKey::ImageViewerWindowState).SetAsInteger(int(state));
    }
}

QAction* TfrmImageViewer::MakeAction(const QString& Caption, const QKeySequence& Key,
                                     int ImageIndex) {
    auto* a = new QAction(Caption, this);
    a->setToolTip(Caption);
    a->setStatusTip(Caption);
    // An empty key leaves the action without a shortcut, to be reached through a menu or toolbar.
    if (!Key.isEmpty()) a->setShortcut(Key);
    a->setShortcutContext(Qt::WindowShortcut);
    // Under a dark palette the pictures drawn in light ink (viewer_NN_dark.svg).
    if (ImageIndex >= 0)
        a->setIcon(QIcon(QStringLiteral(":/quillo/viewer_%1%2.svg")
                             .arg(ImageIndex, 2, 10, QChar('0'))
                             .arg(darkPalette(palette()) ? QStringLiteral("_dark") : QString())));
    addAction(a); // the keys work wherever the focus is in the window
    return a;
}

// Runs one user command. A silent Exception ends the command without a message; after either kind
// the actions are still refreshed, since the command may have changed part of the state before it
// threw. Exceptions of other types pass through to the caller and skip the refresh.
void TfrmImageViewer::Run(const std::function<void()>& Command) {
    try {
        Command();
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkError);
    }
    UpdateActions();
}

void TfrmImageViewer::CreateActions() {
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    actBestFit = MakeAction(tr("Best Fit"), QKeySequence(ctrl | Qt::Key_B), 0);
    actActualSize = MakeAction(tr("Actual Size"), QKeySequence(ctrl | Qt::Key_A), 1);
    actZoomIn = MakeAction(tr("Zoom In"), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), 2);
    // setShortcuts replaces the key given to MakeAction, so that key has to be repeated in the
    // list. Ctrl with the equals key is there for keyboards where plus needs Shift.
    actZoomIn->setShortcuts({QKeySequence(Qt::KeypadModifier | Qt::Key_Plus),
                             QKeySequence(ctrl | Qt::Key_Plus),
                             QKeySequence(ctrl | Qt::Key_Equal)});
    actZoomOut = MakeAction(tr("Zoom Out"), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), 3);
    actZoomOut->setShortcuts(
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), QKeySequence(ctrl | Qt::Key_Minus)});
    actRotateClockwise = MakeAction(tr("Rotate Clockwise"), QKeySequence(ctrl | Qt::Key_K), 4);
    actRotateCounterclockwise =
        MakeAction(tr("Rotate Counterclockwise"), QKeySequence(ctrl | Qt::Key_L), 5);
    actFlipVertical = MakeAction(tr("Flip Vertical"), QKeySequence(ctrl | Qt::Key_V), 6);
    actFlipHorizontal = MakeAction(tr("Flip Horizontal"), QKeySequence(ctrl | Qt::Key_H), 7);
    actDeleteImage = MakeAction(tr("Delete Image"), QKeySequence(Qt::Key_Delete), 8);
    actCopyTo = MakeAction(tr("Copy To"), QKeySequence(ctrl | Qt::Key_S), 9);
    actCloseAndEdit = MakeAction(tr("Close and Edit"), QKeySequence(ctrl | Qt::Key_E), 10);
    actCopyToClipboard = MakeAction(tr("Copy to Clipboard"), QKeySequence(ctrl | Qt::Key_C), 11);
    actLighten = MakeAction(tr("Lighten"), QKeySequence(ctrlShift | Qt::Key_L), -1);
    actDarken = MakeAction(tr("Darken"), QKeySequence(ctrlShift | Qt::Key_D), -1);
    actMoreContrast = MakeAction(tr("More Contrast"), QKeySequence(ctrlShift | Qt::Key_I), -1);
    actLessContrast = MakeAction(tr("Less Contrast"), QKeySequence(ctrlShift | Qt::Key_O), -1);
    actSoften = MakeAction(tr("Soften"), QKeySequence(ctrlShift | Qt::Key_F), -1);
    actSharpen = MakeAction(tr("Sharpen"), QKeySequence(ctrlShift | Qt::Key_A), -1);
    actBlur = MakeAction(tr("Blur"), QKeySequence(ctrlShift | Qt::Key_B), -1);
    actGrayScale = MakeAction(tr("Gray Scale"), QKeySequence(ctrlShift | Qt::Key_G), -1);
    actAutoLevels = MakeAction(tr("Auto Levels"), QKeySequence(), -1);
    actResizeAndRotate = MakeAction(tr("Resize and Rotate..."), QKeySequence(), -1);
    actUndo = MakeAction(tr("Undo"), QKeySequence(ctrl | Qt::Key_Z), 12);
    actRedo = MakeAction(tr("Redo"), QKeySequence(ctrlShift | Qt::Key_Z), 13);
    CreatePanelActions();

    // Connects an action so that its command runs inside Run. The function is moved into the
    // connection, which keeps it for later clicks after this method has returned.
    auto on = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f = std::move(f)] { Run(f); });
    };
    on(actBestFit, [this] { BestFit(); });
    on(actActualSize, [this] { SetZoom(100); });
    // The step is added, not multiplied: 100 goes to 110 and 200 to 210, so a step looks smaller
    // the larger the picture is.
    on(actZoomIn, [this] { SetZoom(FZoom + 10); });
    on(actZoomOut, [this] { SetZoom(FZoom - 10); });
    // Rotations and flips each pass their own TEditKind, while the filters below share
    // TEditKind::Other; a new turning command needs its own kind to be told apart from a filter.
    on(actRotateClockwise, [this] {
        Edit(tr("Rotate Clockwise"), TEditKind::RotateClockwise,
             [](TRGBImage& i) { i.RotateClockwise(); });
    });
    on(actRotateCounterclockwise, [this] {
        Edit(tr("Rotate Counterclockwise"), TEditKind::RotateCounterclockwise,
             [](TRGBImage& i) { i.RotateCounterclockwise(); });
    });
    on(actFlipVertical, [this] {
        Edit(tr("Flip Vertical"), TEditKind::FlipVertical, [](TRGBImage& i) { i.FlipVertical(); });
    });
    on(actFlipHorizontal, [this] {
        Edit(tr("Flip Horizontal"), TEditKind::FlipHorizontal,
             [](TRGBImage& i) { i.FlipHorizontal(); });
    });
    // One row per filter without settings of its own. The steps work on the image as it stands, so
    // choosing Lighten twice applies +0.1 twice.
    const struct {
        QAction* action;
        std::function<void(TRGBImage&)> change;
    } filters[] = {
        {actLighten, [](TRGBImage& i) { i.AdjustBrightness(+0.1); }},
        {actDarken, [](TRGBImage& i) { i.AdjustBrightness(-0.1); }},
        {actMoreContrast, [](TRGBImage& i) { i.AdjustContrast(+0.1); }},
        {actLessContrast, [](TRGBImage& i) { i.AdjustContrast(-0.1); }},
        {actSoften, [](TRGBImage& i) { i.Blur(1); }},
        {actSharpen, [](TRGBImage& i) { i.Sharpen(1); }},
        {actBlur, [](TRGBImage& i) { i.GaussianBlur(1.0); }},
        {actGrayScale, [](TRGBImage& i) { i.GrayScale(); }},
        {actAutoLevels, [](TRGBImage& i) { ApplyImageFilter(i, QStringLiteral("autolevels")); }},
    };
    // The table ends with this method, so the handler takes copies of the action pointer and the
    // function instead of a reference to the row. The caption is read when the command runs and
    // goes to Edit as the name of the step.
    for (const auto& f : filters)
        on(f.action,
           [this, a = f.action, change = f.change] { Edit(a->text(), TEditKind::Other, change); });
    on(actResizeAndRotate, [this] { actResizeAndRotateExecute(); });
    on(actUndo, [this] { actUndoExecute(); });
    on(actRedo, [this] { actRedoExecute(); });
    on(actCopyTo, [this] { actCopyToExecute(); });
    on(actDeleteImage, [this] { actDeleteImageExecute(); });
    on(actCopyToClipboard, [this] { actCopyToClipboardExecute(); });
    on(actCloseAndEdit, [this] { actCloseAndEditExecute(); });
}

void TfrmImageViewer::CreateControls() {
    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("Panel1"));
    // Two rows, so that every command shows at the window's first size (614 x 413): the view
    // and the edits above, the picture's file and the side panel below.
    tbViewer = new QToolBar(pnlClient);
    tbViewer->setObjectName(QStringLiteral("ToolBar1"));
    tbViewer->setIconSize(QSize(24, 24));
    tbViewer->addActions({actBestFit, actActualSize, actZoomIn, actZoomOut});
    tbViewer->addSeparator();
    tbViewer->addActions({actRotateClockwise, actRotateCounterclockwise});
    tbViewer->addSeparator();
    tbViewer->addActions({actFlipVertical, actFlipHorizontal});
    tbViewer->addSeparator();
    tbTools = new QToolBar(pnlClient);
    tbTools->setObjectName(QStringLiteral("ToolBar2"));
    tbTools->setIconSize(QSize(24, 24));
    tbTools->addActions({actDeleteImage, actCopyTo, actCloseAndEdit, actCopyToClipboard});
    tbTools->addSeparator();
    tbTools->addAction(actInfoPanel);

    // The menu holds the same QAction objects that carry the shortcuts, so disabling one turns off
    // its menu entry and its key together.
    pmFilters = new QMenu(this);
    pmFilters->setObjectName(QStringLiteral("pmFilters"));
    pmFilters->addActions(
        {actLighten, actDarken, actMoreContrast, actLessContrast, actSoften, actSharpen});
    pmFilters->addSeparator();
    pmFilters->addActions({actBlur, actGrayScale, actAutoLevels});
    pmFilters->addSeparator();
    pmFilters->addActions({actAdjust, actResizeAndRotate});

    sbFilters = new QToolButton(tbViewer);
    sbFilters->setObjectName(QStringLiteral("sbFilters"));
    sbFilters->setText(tr("Filters"));
    sbFilters->setToolTip(tr("Filters"));
    sbFilters->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(sbFilters, &QToolButton::clicked, this, [this] { sbFiltersClick(); });
    // Items stand on the bar in the order they are added, which puts this button between the flips
    // and Undo.
    tbViewer->addWidget(sbFilters);
    tbViewer->addSeparator();
    tbViewer->addActions({actUndo, actRedo});

    pnlScroll = new QWidget(pnlClient);
    pnlScroll->setObjectName(QStringLiteral("pnlScroll"));
    sbLeft = new QToolButton(pnlScroll);
    sbLeft->setObjectName(QStringLiteral("sbLeft"));
    sbLeft->setArrowType(Qt::LeftArrow);
    sbLeft->setAutoRaise(true);
    sbLeft->setToolTip(tr("Previous picture (Page Up)"));
    lblCount = new QLabel(pnlScroll);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    sbRight = new QToolButton(pnlScroll);
    sbRight->setObjectName(QStringLiteral("sbRight"));
    sbRight->setArrowType(Qt::RightArrow);
    sbRight->setAutoRaise(true);
    sbRight->setToolTip(tr("Next picture (Page Down)"));
    // The arrows act when the mouse button goes down on them.
    connect(sbLeft, &QToolButton::pressed, this, [this] { Run([this] { ShowPrevious(); }); });
    connect(sbRight, &QToolButton::pressed, this, [this] { Run([this] { ShowNext(); }); });
    auto* scrollLayout = new QHBoxLayout(pnlScroll);
    scrollLayout->setContentsMargins(4, 0, 4, 0);
    scrollLayout->setSpacing(0);
    scrollLayout->addWidget(sbLeft);
    scrollLayout->addSpacing(4);
    scrollLayout->addWidget(lblCount);
    scrollLayout->addSpacing(7);
    scrollLayout->addWidget(sbRight);

    btnClose = new QPushButton(tr("Close"), pnlClient);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press Close.
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

    auto* rows = new QVBoxLayout(pnlClient);
    rows->setContentsMargins(2, 2, 4, 2);
    rows->setSpacing(0);
    auto* second = new QHBoxLayout;
    second->addWidget(tbTools);
    second->addStretch();
    second->addWidget(pnlScroll);
    second->addWidget(btnClose);
    rows->addWidget(tbViewer);
    rows->addLayout(second);

    sbMain = new QScrollArea(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    sbMain->setFrameShape(QFrame::NoFrame);
    sbMain->setAlignment(Qt::AlignCenter); // keeps a smaller picture centred
    // The view keeps the size it is given, and scroll bars appear once that is larger than the
    // area; a resizable widget would be stretched to the window instead.
    sbMain->setWidgetResizable(false);
    QPalette white = sbMain->palette();
    // White behind the picture; under a dark palette its base.
    white.setColor(QPalette::Window,
                   darkPalette(white) ? white.color(QPalette::Base) : QColor(Qt::white));
    // Set on both the scroll area and its viewport, since the viewport is the widget that paints
    // the space around the picture.
    sbMain->setPalette(white);
    sbMain->setBackgroundRole(QPalette::Window);
    sbMain->viewport()->setPalette(white);
    sbMain->viewport()->setAutoFillBackground(true);
    imgMain = new TPictureView;
    imgMain->setObjectName(QStringLiteral("imgMain"));
    // The scroll area takes ownership, which is why the view is made without a parent.
    sbMain->setWidget(imgMain);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(pnlClient);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // Stretch 1 gives extra width to the picture and leaves the info panel at the width it asks
    // for.
    body->addWidget(sbMain, 1);
    body->addWidget(CreateInfoPanel());
    main->addLayout(body, 1);

    sdMain = new QFileDialog(this, tr("Copy To"));
    sdMain->setObjectName(QStringLiteral("sdMain"));
    sdMain->setOption(QFileDialog::DontUseNativeDialog);
    sdMain->setAcceptMode(QFileDialog::AcceptSave);
    sdMain->setFileMode(QFileDialog::AnyFile);
    // The answer to an existing file comes from our own question, after the type's extension
    // has been appended.
    sdMain->setOption(QFileDialog::DontConfirmOverwrite);
    // One filter per writable format, in the order of WritableFormats() (Copy To maps back).
    QStringList types;
    // A single arg call fills both places, so the extension png becomes "png (*.png)". Changing
    // the order here would break the way back from the chosen filter to its format.
    for (const TImageFormat format : TRGBImage::WritableFormats())
        types << QStringLiteral("%1 (*.%1)").arg(TRGBImage::FormatExtension(format));
    sdMain->setNameFilters(types);
    CreateTools();
}

// Keeps the pointer without taking ownership, so the list must outlive the window. Nothing is
// shown yet and Index is not checked; showEvent uses both.
void TfrmImageViewer::SetPictureList(TViewerList* List, int Index) {
    FPictureList = List;
    FIndex = Index;
}

void TfrmImageViewer::KeepOnScreen() {
    // A maximized or full-screen window is placed by the system and is left alone.
    const QScreen* s = screen();
    if (!s || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    // A size saved on a larger screen must not put the title bar out of reach: the window
    // takes at most the free area (less its frame) and moves inside it.
    const QRect free = s->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    // Until the window system has reported a frame, frameGeometry equals the plain size and the
    // difference is empty; 16 x 48 then stands in for the borders and title bar.
    const QSize extra = frame.isValid() && !frame.isEmpty() ? frame : QSize(16, 48);
    // With a free area of 1280 x 720 and the assumed frame of 16 x 48, a saved 1600 x 900 becomes
    // 1264 x 672. The minimum size hint is applied last, so it wins on a very small screen.
    resize(size().boundedTo(free.size() - extra).expandedTo(minimumSizeHint()));
    QRect placed = frameGeometry();
    placed.setSize(size() + extra);
    // Right and bottom are corrected before left and top. When the window is still larger than the
    // free area, the later steps win and the top left corner, with the title bar, stays in view.
    if (placed.right() > free.right()) placed.moveRight(free.right());
    if (placed.bottom() > free.bottom()) placed.moveBottom(free.bottom());
    if (placed.left() < free.left()) placed.moveLeft(free.left());
    if (placed.top() < free.top()) placed.moveTop(free.top());
    move(placed.topLeft());
}

void TfrmImageViewer::showEvent(QShowEvent* Event) {
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They neither move the window nor show the first picture again, which would take
    // the user away from the current one.
    if (!Event->spontaneous()) KeepOnScreen();
    QDialog::showEvent(Event);
    if (Event->spontaneous()) return;
    Run([this] {
        // Done here because resizeEvent returns early while the window is not yet visible, so no
        // fit has been made before.
        BestFit();
        if (FPictureList && FPictureList->ItemCount() > 0)
            ShowPicture(FPictureList->FileName(FIndex));
    });
}

bool TfrmImageViewer::LeavePicture() {
    // QDialog::closeEvent calls reject, so one close asks twice; the flag lets the second call
    // through without leaving the picture again.
    if (FClosing) return true;
    try {
        // An empty name leaves the current picture without putting another in its place.
        ShowPicture(QString());
    } catch (const Exception& e) {
        // The picture could not be saved: it stays shown and the window stays open.
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkError);
        // FClosing stays false, so the next attempt to close tries to save again.
        return false;
    }
    FClosing = true;
    return true;
}

void TfrmImageViewer::closeEvent(QCloseEvent* Event) {
    if (!LeavePicture()) {
        // An ignored close event keeps the window open, and the slideshow is not touched.
        Event->ignore();
        return;
    }
    StopSlideshow();
    QDialog::closeEvent(Event);
}

void TfrmImageViewer::reject() {
    // QDialog turns Escape into reject without coming through closeEvent first, so the same check
    // is needed here.
    if (LeavePicture()) QDialog::reject();
}

void TfrmImageViewer::resizeEvent(QResizeEvent* Event) {
    QDialog::resizeEvent(Event);
    // Sizes set before the window is visible, such as the constructor's, are not written back to
    // the options.
    if (!isVisible()) return;
    const Qt::WindowStates s = windowState();
    TOptions* o = options();
    // Only the normal size is stored: maximizing a 614 x 413 window keeps 614 x 413 in the
    // options, so the next normal window does not open at full-screen size.
    if (o && !(s & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        o->Option(OptionKey::ImageViewerWindowWidth).SetAsInteger(width());
        o->Option(OptionKey::ImageViewerWindowHeight).SetAsInteger(height());
    }
    // Refitting also covers the maximized and full-screen states; a minimized window has no useful
    // area to fit to.
    if (o && !(s & Qt::WindowMinimized) && o->Option(OptionKey::BestFit).AsBoolean())
        Run([this] { BestFit(); });
}

QString ShowImageViewer(TViewerList& List, int Index, QWidget* Parent) {
    // One viewer at a time: a call made while another is open returns an empty string at once and
    // leaves that viewer as it is.
    if (TfrmImageViewer::Instance()) return QString();
    TfrmImageViewer viewer(Parent);
    // Must come before exec, which shows the window and so makes showEvent read the list and
    // index.
    viewer.SetPictureList(&List, Index);
    // Blocks until the window closes, so List is needed only for the length of this call.
    viewer.exec();
    // Read while the viewer still exists; its destructor, which stores the window state, runs as
    // the function returns.
    return viewer.EditAfterClose();
}

} // namespace quillo
