// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmImageViewer: the shown picture, moving through the list, zoom and display.
#include "base/globals.h"
#include "base/messagebox.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/picture_save.h"
#include "imaging/picture_view.h"
#include "imaging/viewer_list.h"
#include "imaging/viewer_loader.h"
#include "imaging/viewer_zoom.h"

#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QToolButton>

namespace quillo {

namespace {

// Decode priorities: the shown picture before its neighbours, all before thumbnails.
constexpr int kShownPriority = 100;
constexpr int kNeighbourPriority = 50;

bool bestFitSetting() {
    return !Options || Options->Option(OptionKey::BestFit).AsBoolean();
}

} // namespace

QSize TfrmImageViewer::ViewBox() const {
    return sbMain ? sbMain->size() : QSize();
}

void TfrmImageViewer::SaveOnRequest() {
    if (FChangedIndex >= 0) {
        const QString name = QFileInfo(FCurrentFile).fileName();
        if (ShowMessageBox(
                tr("Image \"%1\" was changed. Would you like to save changes?").arg(name),
                TMsgKind::mkQuestion) == TMsgResult::mrYes) {
            EnsureFullImage();
            // An extension that cannot be written raises here, before anything moved on.
            SaveEditedPicture(FImage, FCurrentFile, FTrail);
            if (FPictureList) FPictureList->Reload(FChangedIndex);
        }
    }
    FChangedIndex = -1;
}

void TfrmImageViewer::SwitchList(std::unique_ptr<TViewerList> List, int Index) {
    if (!List || Index < 0 || Index >= List->ItemCount()) return;
    const QString file = List->FileName(Index);
    // Asked on the old list, which the reload of a saved picture goes to.
    if (file != FCurrentFile) SaveOnRequest();
    const std::unique_ptr<TViewerList> old = std::move(FOwnedList); // freed after the move
    FOwnedList = std::move(List);
    FPictureList = FOwnedList.get();
    FIndex = Index;
    if (file == FCurrentFile) {
        UpdatePosition();
        Prefetch();
    } else {
        ShowPicture(file);
    }
}

void TfrmImageViewer::ShowPicture(const QString& FileName) {
    if (FileName == FCurrentFile) return;
    LeaveTool();
    SaveOnRequest();
    FCurrentFile = FileName;
    UpdateCaption();

    FImage.Clear();
    FImageLoaded = false;
    FTrail = TEditTrail::Start(FileName);
    std::shared_ptr<const TRGBImage> preview;
    QSize fullSize;
    if (!FileName.isEmpty()) {
        // The first paint waits for the quick preview (or, for pictures without one, the full
        // decode); the full picture of a JPEG follows from the pool.
        FLoader->Request(FileName, ViewBox(), true, kShownPriority);
        FLoader->WaitPreview(FileName);
        preview = FLoader->Preview(FileName, &fullSize);
        if (!preview || FLoader->FullDone(FileName)) {
            FImage = FLoader->TakeFull(FileName);
            FImageLoaded = true;
        }
    } else {
        FImageLoaded = true;
    }
    imgMain->SetPicture(FImageLoaded ? &FImage : nullptr, preview, fullSize);
    UpdatePosition();
    if (bestFitSetting())
        BestFit();
    else
        SetZoom(100);
    RefreshView(); // also when the zoom stayed: the new picture's preview may not honour it
    Prefetch();
}

void TfrmImageViewer::PictureReady(const QString& FileName) {
    if (FileName != FCurrentFile || FImageLoaded || !FLoader->FullDone(FileName)) return;
    EnsureFullImage();
}

void TfrmImageViewer::EnsureFullImage() {
    if (FImageLoaded) return;
    FImage = FLoader->TakeFull(FCurrentFile);
    FImageLoaded = true;
    imgMain->SetFull(&FImage);
}

const TRGBImage& TfrmImageViewer::Image() {
    EnsureFullImage();
    return FImage;
}

void TfrmImageViewer::Prefetch() {
    if (!FPictureList) return;
    const QString previous = FPictureList->FileName(FIndex - 1);
    const QString next = FPictureList->FileName(FIndex + 1);
    FLoader->Retain({FCurrentFile, previous, next});
    // Page Down is the common move: the next picture is decoded whole as well.
    FLoader->Request(next, ViewBox(), true, kNeighbourPriority);
    FLoader->Request(previous, ViewBox(), false, kNeighbourPriority - 2);
}

void TfrmImageViewer::MoveTo(int Index) {
    const int was = FIndex;
    FIndex = Index;
    // A move that fails is abandoned: the picture shown before stays.
    auto undo = qScopeGuard([&] { FIndex = was; });
    ShowPicture(FPictureList->FileName(FIndex));
    undo.dismiss();
}

void TfrmImageViewer::ShowPrevious() {
    if (FPictureList && FIndex > 0) MoveTo(FIndex - 1);
}

void TfrmImageViewer::ShowNext() {
    if (FPictureList && FIndex < FPictureList->ItemCount() - 1) MoveTo(FIndex + 1);
}

void TfrmImageViewer::ShowFirst() {
    if (FPictureList && FPictureList->ItemCount() > 0) MoveTo(0);
}

void TfrmImageViewer::ShowLast() {
    if (FPictureList && FPictureList->ItemCount() > 0) MoveTo(FPictureList->ItemCount() - 1);
}

void TfrmImageViewer::UpdatePosition() {
    const int count = FPictureList ? FPictureList->ItemCount() : 0;
    lblCount->setText(QStringLiteral("%1/%2").arg(FIndex + 1).arg(count));
    sbLeft->setEnabled(FIndex > 0);
    sbRight->setEnabled(FIndex < count - 1);
}

void TfrmImageViewer::UpdateCaption() {
    setWindowTitle(
        QStringLiteral("%1 %2 - %3 (%4%)").arg(MakerName, ProgramName, FCurrentFile).arg(FZoom));
}

void TfrmImageViewer::SetZoom(int Percent) {
    const int zoom = ClampZoom(Percent);
    if (zoom == FZoom) return;
    FZoom = zoom;
    UpdateCaption();
    RefreshView();
}

void TfrmImageViewer::BestFit() {
    // The picture's size is known from the preview before the full decode ends.
    const QSize size = imgMain->PictureSize();
    const QSize box = ViewBox();
    const int zoom = BestFitZoom(size.width(), size.height(), box.width(), box.height());
    if (zoom > 0) SetZoom(zoom);
}

void TfrmImageViewer::RefreshView() {
    imgMain->SetZoom(FZoom);
    // A zoom the preview has too few pixels for waits for the full picture (its decode runs
    // already), so the view never shows a stand-in scaled up.
    if (!imgMain->Honours(FZoom)) EnsureFullImage();
}

} // namespace quillo
