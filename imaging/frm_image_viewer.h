// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image viewer and editor: one picture of a picture list at a zoom, stepping through the
// list, and editing in memory (quarter turns, flips, eight filters, resizing, free rotation),
// each step undoable. An edited picture is written back to its own file only when the user
// agrees, on leaving the picture or closing the window; "Copy To" writes it elsewhere.
//
// Display: the first paint comes from a preview decoded at the scale the view needs (see
// TViewerLoader); the full picture, which edits work on, follows from the decode pool, and the
// neighbours in the list are decoded ahead. Edits wait for the full picture.
//
// Thread: UI thread only. The list is not owned and must outlive the window.
#include "base/only_instance.h"
#include "imaging/edit_trail.h"
#include "imaging/history.h"
#include "imaging/rgb_image.h"

#include <QDialog>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <set>

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class QWheelEvent;

namespace quillo {

class CropOverlay;
class TInfoPanel;
class TPictureView;
class TViewerList;
class TViewerLoader;

class TfrmImageViewer : public QDialog, public TOnlyInstance<TfrmImageViewer> {
    Q_OBJECT
public:
    explicit TfrmImageViewer(QWidget* Parent = nullptr);
    ~TfrmImageViewer() override;

    // Set before the window is shown.
    void SetPictureList(TViewerList* List, int Index);
    // Moves an open viewer to another list, which the window then owns (pictures opened from
    // outside while it is open). Leaves the shown picture first, with the save question; when
    // saving raises, nothing changes and the error goes to the caller.
    void SwitchList(std::unique_ptr<TViewerList> List, int Index);

    void ShowPicture(const QString& FileName);
    void SetZoom(int Percent);
    void BestFit();
    void RefreshView();
    void UpdateCaption();
    void UpdatePosition();
    void RecordStep(bool ToUndo, const QString& Caption);
    void ShowPrevious();
    void ShowNext();
    void ShowFirst();
    void ShowLast();

    int Index() const { return FIndex; }
    const QString& CurrentFile() const { return FCurrentFile; }
    int Zoom() const { return FZoom; }
    int ChangedIndex() const { return FChangedIndex; }
    // The working picture at full size. Waits for its decode when that still runs.
    const TRGBImage& Image();
    const THistory& History() const { return FHistory; }
    // Set by "Close and Edit": the file to open in the picture editor once the window closed.
    const QString& EditAfterClose() const { return FEditAfterClose; }

    // Published controls.
    QWidget* pnlClient = nullptr;
    QToolBar* tbViewer = nullptr; // the view and the edits
    QToolBar* tbTools = nullptr;  // the picture's file, the side panel and the tools
    QWidget* pnlScroll = nullptr;
    QToolButton* sbLeft = nullptr;
    QLabel* lblCount = nullptr;
    QToolButton* sbRight = nullptr;
    QPushButton* btnClose = nullptr;
    QToolButton* sbFilters = nullptr;
    QScrollArea* sbMain = nullptr;
    TPictureView* imgMain = nullptr;
    QMenu* pmFilters = nullptr;
    QFileDialog* sdMain = nullptr;
    QTimer tmrSelection;
    // Shows the next picture while a slideshow runs; stopped while it is paused.
    QTimer tmrSlideshow;

    QAction* actBestFit = nullptr;
    QAction* actActualSize = nullptr;
    QAction* actZoomIn = nullptr;
    QAction* actZoomOut = nullptr;
    QAction* actRotateClockwise = nullptr;
    QAction* actRotateCounterclockwise = nullptr;
    QAction* actFlipVertical = nullptr;
    QAction* actFlipHorizontal = nullptr;
    QAction* actDeleteImage = nullptr;
    QAction* actCopyTo = nullptr;
    QAction* actCloseAndEdit = nullptr;
    QAction* actCopyToClipboard = nullptr;
    QAction* actLighten = nullptr;
    QAction* actDarken = nullptr;
    QAction* actMoreContrast = nullptr;
    QAction* actLessContrast = nullptr;
    QAction* actSoften = nullptr;
    QAction* actSharpen = nullptr;
    QAction* actBlur = nullptr;
    QAction* actGrayScale = nullptr;
    QAction* actAutoLevels = nullptr;
    QAction* actResizeAndRotate = nullptr;
    QAction* actUndo = nullptr;
    QAction* actRedo = nullptr;
    QAction* actAdjust = nullptr;    // "Adjustments...": the sliders with a live preview
    QAction* actInfoPanel = nullptr; // shows or hides pnlInfo (remembered)
    QScrollArea* sbInfo = nullptr;   // holds pnlInfo beside the picture
    TInfoPanel* pnlInfo = nullptr;

    // Fullscreen hides the toolbar; leaving it shows the toolbar again.
    void ToggleFullScreen();
    // A slideshow moves through the list, one picture each SlideshowInterval seconds (1 to
    // 3600), and ends after the last one, or at Esc. Space pauses and resumes it.
    void StartSlideshow();
    void StopSlideshow();
    void PauseSlideshow(bool Paused);
    void SlideshowAdvance();
    bool SlideshowRunning() const { return FSlideshow; }
    bool SlideshowPaused() const { return FSlideshow && !tmrSlideshow.isActive(); }

    // Opens "Adjustments" over the shown picture: the sliders change what the view draws at
    // once; OK applies them to the full picture as one step of the history, Cancel leaves it.
    void actAdjustExecute();
    void ShowInfoPanel(bool Show);

    // Refreshes the Undo and Redo commands' state and hints.
    void UpdateActions();

    // The crop tool (frm_image_viewer_tools.cpp): a rectangle on the picture, with handles and
    // an aspect; Enter (or "Apply") crops to it through the history, Esc leaves the tool. The
    // red-eye tool: each box dragged around an eye takes the red out of it (one step each);
    // Enter or Esc leaves it.
    QAction* actCrop = nullptr;
    QAction* actRedEye = nullptr;
    QToolBar* tbTool = nullptr; // the open tool's bar, under the toolbar
    QComboBox* cbCropAspect = nullptr;
    QAction* actCropPortrait = nullptr;
    QAction* actToolApply = nullptr;
    QAction* actToolCancel = nullptr;
    void StartCrop();
    void ApplyCrop();
    void StartRedEye();
    // Leaves the open tool, if any, changing nothing.
    void LeaveTool();
    // The open tool's rectangle over the picture; null when no tool is open.
    CropOverlay* ToolOverlay() const { return FTool; }

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

public:
    void reject() override;

private:
    // construction (frm_image_viewer.cpp)
    void CreateActions();
    void CreateControls();
    QAction* MakeAction(const QString& Caption, const QKeySequence& Key, int ImageIndex);
    void Run(const std::function<void()>& Command);

    // side panel and adjustments (frm_image_viewer_panels.cpp)
    void CreatePanelActions();
    QWidget* CreateInfoPanel();
    // Brings the side panel up to the shown picture, after the events of the change.
    void InfoPanelChanged();

    // keys, wheel and drag (frm_image_viewer_input.cpp); true when the event was taken
    bool HandleKey(QKeyEvent* Event);
    // Ctrl + wheel zooms around the cursor.
    bool HandleWheel(QWidget* Over, QWheelEvent* Event);
    // The left button held down drags the picture.
    bool HandleDrag(QMouseEvent* Event);
    // In fullscreen, shows the commands while the mouse is at the window's top edge.
    void FullScreenHeaderFollows(QPoint Global);
    void tmrSelectionTimer();
    // Fits the window into its screen's free area before it shows.
    void KeepOnScreen();
    // true when the window may close (the picture was left)
    bool LeavePicture();

    // the drawing tools (frm_image_viewer_tools.cpp)
    void CreateTools();
    // Opens the crop tool or the red-eye tool over the full picture, with its parts of the tool
    // bar; false when there is no picture.
    bool OpenTool(bool Crop);
    bool HandleToolKey(QKeyEvent* Event);

    // picture and display (frm_image_viewer_picture.cpp)
    QSize ViewBox() const;
    void PictureReady(const QString& FileName);
    void Prefetch();
    // The save question for the shown picture's edits, saving on Yes; clears the changed mark.
    // Raises (mark kept) when the picture's extension cannot be written.
    void SaveOnRequest();
    // Sets FIndex and shows that picture; FIndex goes back when the move is abandoned.
    void MoveTo(int Index);
    void EnsureFullImage();

    // edits and file commands (frm_image_viewer_edits.cpp)
    void Edit(const QString& Caption, TEditKind Kind,
              const std::function<void(TRGBImage&)>& Change);
    // An edit whose trail the caller gives (a crop).
    void Edit(const QString& Caption, const TEditTrail& After,
              const std::function<void(TRGBImage&)>& Change);
    void actUndoExecute();
    void actRedoExecute();
    void actResizeAndRotateExecute();
    void actCopyToExecute();
    void actDeleteImageExecute();
    void actCopyToClipboardExecute();
    void actCloseAndEditExecute();
    void sbFiltersClick();

    TViewerList* FPictureList = nullptr;
    std::unique_ptr<TViewerList> FOwnedList; // set by SwitchList
    int FIndex = 0;
    QString FCurrentFile;
    TRGBImage FImage;
    bool FImageLoaded = false; // FImage holds FCurrentFile's full decode (or its failure)
    int FZoom = 100;
    int FChangedIndex = -1;
    THistory FHistory;
    // What the recorded edits did to the picture, for each state the history can bring back.
    TEditTrail FTrail;
    std::deque<TEditTrail> FUndoTrails;
    std::deque<TEditTrail> FRedoTrails;
    TViewerLoader* FLoader = nullptr;
    QString FEditAfterClose;
    std::set<int> FHeldKeys;
    bool FDragging = false;
    QPoint FDragFrom;   // global position where the drag began
    QPoint FDragScroll; // the scroll box's position then
    bool FClosing = false;
    bool FSlideshow = false;
    CropOverlay* FTool = nullptr; // a child of imgMain while a tool is open
    QString FInfoFile;            // the file whose facts pnlInfo shows
    bool FInfoPending = false;
};

// Opens the viewer modally on List at Index, unless one is open. Returns the file "Close and
// Edit" asked to edit, or an empty text.
QString ShowImageViewer(TViewerList& List, int Index, QWidget* Parent = nullptr);

} // namespace quillo
