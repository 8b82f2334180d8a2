// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmImageViewer: edits with their undo and redo, and the commands on the picture's file.
#include "base/messagebox.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/frm_resize_rotate.h"
#include "imaging/image_codecs.h"
#include "imaging/picture_save.h"
#include "imaging/picture_view.h"
#include "imaging/viewer_list.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace quillo {

namespace {

// Keeps the saved trails beside the history's steps: the history drops its oldest step past
// its limit and ignores empty pictures, so the trails follow its count.
void pushTrail(std::deque<TEditTrail>& Trails, const TEditTrail& Trail, int StackCount) {
    Trails.push_back(Trail);
    while (int(Trails.size()) > StackCount)
        Trails.pop_front();
}

TEditTrail popTrail(std::deque<TEditTrail>& Trails, const QString& FileName) {
    if (Trails.empty()) {
        // Unknown history: saving then takes the route that is right for any pixels.
        TEditTrail t = TEditTrail::Start(FileName);
        t.Lossy = true;
        return t;
    }
    TEditTrail t = Trails.back();
    Trails.pop_back();
    return t;
}

} // namespace

void TfrmImageViewer::RecordStep(bool ToUndo, const QString& Caption) {
    EnsureFullImage();
    FChangedIndex = FIndex;
    if (ToUndo) {
        FHistory.PushUndo(FImage, Caption);
        pushTrail(FUndoTrails, FTrail, FHistory.UndoCount());
    } else {
        FHistory.PushRedo(FImage, Caption);
        pushTrail(FRedoTrails, FTrail, FHistory.RedoCount());
    }
}

void TfrmImageViewer::Edit(const QString& Caption, TEditKind Kind,
                           const std::function<void(TRGBImage&)>& Change) {
    Edit(Caption, FTrail.Then(Kind), Change);
}

void TfrmImageViewer::Edit(const QString& Caption, const TEditTrail& After,
                           const std::function<void(TRGBImage&)>& Change) {
    RecordStep(true, Caption);
    Change(FImage);
    FTrail = After;
    imgMain->FullChanged();
    RefreshView();
}

void TfrmImageViewer::actUndoExecute() {
    const QString c = FHistory.UndoCaption();
    if (c.isEmpty()) return;
    RecordStep(false, c);
    FHistory.PopUndo(FImage);
    FTrail = popTrail(FUndoTrails, FCurrentFile);
    imgMain->FullChanged();
    RefreshView();
}

void TfrmImageViewer::actRedoExecute() {
    const QString c = FHistory.RedoCaption();
    if (c.isEmpty()) return;
    RecordStep(true, c);
    FHistory.PopRedo(FImage);
    FTrail = popTrail(FRedoTrails, FCurrentFile);
    imgMain->FullChanged();
    RefreshView();
}

void TfrmImageViewer::UpdateActions() {
    const QString u = FHistory.UndoCaption();
    actUndo->setEnabled(!u.isEmpty());
    actUndo->setToolTip(u.isEmpty() ? tr("Undo") : tr("Undo \"%1\"").arg(u));
    const QString r = FHistory.RedoCaption();
    actRedo->setEnabled(!r.isEmpty());
    actRedo->setToolTip(r.isEmpty() ? tr("Redo") : tr("Redo \"%1\"").arg(r));
}

void TfrmImageViewer::actResizeAndRotateExecute() {
    EnsureFullImage();
    bool flipH = false, flipV = false, rotate = false;
    double angle = 0;
    int w = FImage.Width(), h = FImage.Height();
    if (!ResizeRotateDialog(flipH, flipV, rotate, angle, w, h, this)) return;
    if (w != FImage.Width() || h != FImage.Height())
        Edit(tr("Resize"), TEditKind::Other, [w, h](TRGBImage& i) { i.Resize(w, h); });
    if (flipH)
        actFlipHorizontal->trigger();
    else if (flipV)
        actFlipVertical->trigger();
    else if (rotate)
        Edit(tr("Rotate"), TEditKind::Other,
             [angle](TRGBImage& i) { i.Rotate(angle * 3.1415926 / 180); });
}

void TfrmImageViewer::actCopyToExecute() {
    // The dialog's filters are the writable formats in order; the current file's format is
    // selected at first, the first format when the file has none.
    const QList<TImageFormat>& formats = TRGBImage::WritableFormats();
    const QStringList types = sdMain->nameFilters();
    const qsizetype shown = formats.indexOf(TRGBImage::FormatOf(FCurrentFile));
    sdMain->selectNameFilter(types.value(std::max<qsizetype>(shown, 0)));
    sdMain->setDefaultSuffix(QString());
    const QFileInfo current(FCurrentFile);
    if (!FCurrentFile.isEmpty()) {
        sdMain->setDirectory(current.absolutePath());
        sdMain->selectFile(current.completeBaseName());
    }
    if (sdMain->exec() != QDialog::Accepted || sdMain->selectedFiles().isEmpty()) return;
    const qsizetype chosen = types.indexOf(sdMain->selectedNameFilter());
    const QString target = sdMain->selectedFiles().first() + QLatin1Char('.') +
                           TRGBImage::FormatExtension(formats.value(chosen, formats.first()));
    if (QFileInfo::exists(target) &&
        ShowMessageBox(tr("File \"%1\" already exists. Overwrite?").arg(target),
                       TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    EnsureFullImage();
    if (!SaveEditedPicture(FImage, target, FTrail))
        ShowMessageBox(tr("Error saving the file.") + QLatin1Char(' ') + codecs::lastWriteError(),
                       TMsgKind::mkError);
}

void TfrmImageViewer::actDeleteImageExecute() {
    if (!FPictureList) return;
    const int before = FPictureList->ItemCount();
    FPictureList->DeletePicture(FIndex, true);
    if (FPictureList->ItemCount() == before) return; // refused, or the file stayed
    // The picture's file is gone: its unsaved edits go with it rather than bring it back.
    FChangedIndex = -1;
    if (FPictureList->ItemCount() == 0) {
        FCurrentFile.clear();
        close();
        return;
    }
    if (FIndex >= FPictureList->ItemCount()) FIndex = FIndex - 1;
    ShowPicture(FPictureList->FileName(FIndex));
    UpdatePosition();
}

void TfrmImageViewer::actCopyToClipboardExecute() {
    EnsureFullImage();
    FImage.CopyToClipboard();
}

void TfrmImageViewer::actCloseAndEditExecute() {
    // The editor is started once the window has closed, so that it opens the picture with the
    // edits the user chose to save, and never while this window could still write the file.
    const QString file = FCurrentFile;
    if (file.isEmpty()) return;
    if (close()) FEditAfterClose = file;
}

void TfrmImageViewer::sbFiltersClick() {
    pmFilters->popup(sbFilters->mapToGlobal(sbFilters->rect().bottomLeft()));
}

} // namespace quillo
