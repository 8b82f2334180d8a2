// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmImageViewer: the tools drawn on the picture. The crop tool keeps a rectangle (handles,
// free or fixed aspect, portrait or landscape) until Enter or "Apply" crops the picture to it
// through the history. A JPEG still holding its file's blocks is offered the rectangle widened
// to them, so that saving keeps the blocks without a new compression. The red-eye tool applies
// each box dragged around an eye at once, one history step per box.
#include "base/globals.h"
#include "base/messagebox.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "imaging/crop_overlay.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/lossless_jpeg.h"
#include "imaging/picture_view.h"
#include "imaging/redeye.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace quillo {

void TfrmImageViewer::CreateTools() {
    actCrop = MakeAction(tr("Crop"), QKeySequence(Qt::Key_C), -1);
    connect(actCrop, &QAction::triggered, this, [this] { Run([this] { StartCrop(); }); });
    actRedEye = MakeAction(tr("Red-Eye Reduction"), QKeySequence(Qt::Key_R), -1);
    connect(actRedEye, &QAction::triggered, this, [this] { Run([this] { StartRedEye(); }); });
    // Light ink under a dark palette, as the other pictures of the bar.
    const QString ink = palette().color(QPalette::Window).lightness() <
                                palette().color(QPalette::WindowText).lightness()
                            ? QStringLiteral("_dark")
                            : QString();
    actCrop->setIcon(QIcon(QStringLiteral(":/quillo/viewer_crop%1.svg").arg(ink)));
    actRedEye->setIcon(QIcon(QStringLiteral(":/quillo/viewer_redeye%1.svg").arg(ink)));
    pmFilters->insertActions(pmFilters->actions().value(0), {actCrop, actRedEye});
    // On the bar too, with the edits, before Filters.
    QAction* filters = nullptr;
    for (QAction* a : tbViewer->actions())
        if (tbViewer->widgetForAction(a) == sbFilters) filters = a;
    tbViewer->insertActions(filters, {actCrop, actRedEye});
    tbViewer->insertSeparator(filters);
    pmFilters->insertSeparator(pmFilters->actions().value(2));

    // The bar's parts of one tool only carry its name.
    const auto only = [](QAction* Part, const char* Tool) {
        Part->setProperty("tool", QLatin1String(Tool));
        return Part;
    };
    tbTool = new QToolBar(this);
    tbTool->setObjectName(QStringLiteral("tbTool"));
    only(tbTool->addWidget(new QLabel(tr("Aspect: "), tbTool)), "crop");
    cbCropAspect = new QComboBox(tbTool);
    cbCropAspect->setObjectName(QStringLiteral("cbCropAspect"));
    cbCropAspect->addItems(CropTool::aspectNames());
    only(tbTool->addWidget(cbCropAspect), "crop");
    actCropPortrait = only(tbTool->addAction(tr("Portrait")), "crop");
    actCropPortrait->setCheckable(true);
    actCropPortrait->setToolTip(tr("Swap landscape and portrait"));
    only(tbTool->addWidget(new QLabel(tr("Drag a box around each red eye. "), tbTool)), "redeye");
    tbTool->addSeparator();
    actToolApply = only(tbTool->addAction(tr("Apply")), "crop");
    actToolApply->setToolTip(tr("Crop to the rectangle (Enter)"));
    actToolCancel = tbTool->addAction(tr("Cancel"));
    actToolCancel->setToolTip(tr("Leave the tool (Esc)"));
    tbTool->hide();
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(1, tbTool);

    connect(cbCropAspect, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FTool || Index < 0) return;
        FTool->tool().setAspect(CropAspect(Index));
        FTool->toolChanged();
    });
    connect(actCropPortrait, &QAction::toggled, this, [this](bool On) {
        if (!FTool || FTool->tool().portrait() == On) return;
        FTool->tool().setPortrait(On);
        FTool->toolChanged();
    });
    connect(actToolApply, &QAction::triggered, this, [this] { Run([this] { ApplyCrop(); }); });
    connect(actToolCancel, &QAction::triggered, this, [this] { LeaveTool(); });
}

bool TfrmImageViewer::OpenTool(bool Crop) {
    if (FCurrentFile.isEmpty()) return false;
    EnsureFullImage();
    if (!FImage.HasImage()) return false;
    LeaveTool();
    FTool = new CropOverlay(imgMain, Crop ? CropOverlay::Mode::Crop : CropOverlay::Mode::Box);
    const QLatin1String tool(Crop ? "crop" : "redeye");
    for (QAction* part : tbTool->actions()) {
        const QString owner = part->property("tool").toString();
        part->setVisible(owner.isEmpty() || owner == tool);
    }
    // The red-eye tool's boxes are applied as they are drawn: leaving it cancels nothing.
    actToolCancel->setText(Crop ? tr("Cancel") : tr("Done"));
    tbTool->show();
    return true;
}

void TfrmImageViewer::StartCrop() {
    if (!OpenTool(true)) return;
    FTool->tool().setAspect(CropAspect(std::max(cbCropAspect->currentIndex(), 0)));
    actCropPortrait->setChecked(FTool->tool().portrait());
}

void TfrmImageViewer::StartRedEye() {
    if (!OpenTool(false)) return;
    FTool->OnBox = [this](const QRect& Box) {
        Run([this, Box] {
            Edit(actRedEye->text(), TEditKind::Other,
                 [Box](TRGBImage& Image) { ReduceRedEye(Image, Box); });
        });
    };
}

void TfrmImageViewer::LeaveTool() {
    if (!FTool) return;
    delete FTool;
    FTool = nullptr;
    tbTool->hide();
}

void TfrmImageViewer::ApplyCrop() {
    if (!FTool || FTool->mode() != CropOverlay::Mode::Crop) return;
    QRect rect = FTool->tool().rect();
    const QSize shown(FImage.Width(), FImage.Height());
    LeaveTool();
    if (rect == QRect(QPoint(0, 0), shown) || rect.isEmpty()) return; // nothing cut off
    // Where the file's own blocks would be kept on saving, the rectangle may be widened out to
    // them (its left and top edges; a crop on them is saved without loss).
    if (FTrail.OrientationOnly(FCurrentFile) &&
        TRGBImage::FormatOf(FCurrentFile) == TImageFormat::Jpg) {
        const QPoint offset = FTrail.Crop.isEmpty() ? QPoint() : FTrail.Crop.topLeft();
        const QSize block = JpegCropBlock(FCurrentFile, FTrail.Orientation());
        const QRect snapped = SnapToBlocks(rect.translated(offset), block).translated(-offset);
        if (!block.isEmpty() && snapped != rect && QRect(QPoint(0, 0), shown).contains(snapped) &&
            ShowMessageBox(
                tr("The crop can be saved without loss when its left and top edges lie on the "
                   "picture's %1 x %2 pixel blocks. Widen it to %3 x %4 pixels?")
                    .arg(block.width())
                    .arg(block.height())
                    .arg(snapped.width())
                    .arg(snapped.height()),
                TMsgKind::mkQuestion) == TMsgResult::mrYes)
            rect = snapped;
    }
    Edit(tr("Crop"), FTrail.Cropped(rect, shown),
         [rect](TRGBImage& Image) { CropPicture(Image, rect); });
    if (!Options || Options->Option(OptionKey::BestFit).AsBoolean()) BestFit();
}

bool TfrmImageViewer::HandleToolKey(QKeyEvent* Event) {
    if (!FTool || (Event->modifiers() & ~Qt::KeypadModifier)) return false;
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FTool->mode() == CropOverlay::Mode::Crop)
            Run([this] { ApplyCrop(); });
        else
            LeaveTool();
        return true;
    case Qt::Key_Escape:
        LeaveTool();
        return true;
    default:
        return false;
    }
}

} // namespace quillo
