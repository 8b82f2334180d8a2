// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmImageViewer: the side panel with the picture's facts and histogram, and the adjustments.
#include "base/globals.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "imaging/adjustments.h"
#include "imaging/frm_adjust.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/info_panel.h"
#include "imaging/picture_view.h"

#include <QAction>
#include <QScrollArea>
#include <QTimer>

namespace quillo {

void TfrmImageViewer::CreatePanelActions() {
    actAdjust = MakeAction(tr("Adjustments..."), QKeySequence(Qt::ControlModifier | Qt::Key_J), -1);
    actInfoPanel =
        MakeAction(tr("Picture Information"), QKeySequence(Qt::ControlModifier | Qt::Key_I), -1);
    // In light ink under a dark palette (light text on a dark window), as the other pictures.
    const bool dark = palette().color(QPalette::Window).lightness() <
                      palette().color(QPalette::WindowText).lightness();
    actInfoPanel->setIcon(QIcon(dark ? QStringLiteral(":/quillo/viewer_info_dark.svg")
                                     : QStringLiteral(":/quillo/viewer_info.svg")));
    actInfoPanel->setCheckable(true);
    connect(actAdjust, &QAction::triggered, this, [this] { Run([this] { actAdjustExecute(); }); });
    connect(actInfoPanel, &QAction::toggled, this, [this](bool On) { ShowInfoPanel(On); });
}

QWidget* TfrmImageViewer::CreateInfoPanel() {
    pnlInfo = new TInfoPanel;
    sbInfo = new QScrollArea(this);
    sbInfo->setObjectName(QStringLiteral("sbInfo"));
    sbInfo->setWidget(pnlInfo);
    sbInfo->setWidgetResizable(true);
    sbInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbInfo->setFixedWidth(pnlInfo->maximumWidth() + 16);
    const bool shown = Options && Options->Option(OptionKey::ImageViewerInfoPanel).AsBoolean();
    sbInfo->setVisible(shown);
    {
        const QSignalBlocker quiet(actInfoPanel); // the setting is already so
        actInfoPanel->setChecked(shown);
    }
    connect(imgMain, &TPictureView::PictureChanged, this, [this] { InfoPanelChanged(); });
    return sbInfo;
}

void TfrmImageViewer::ShowInfoPanel(bool Show) {
    sbInfo->setVisible(Show);
    if (Options) Options->Option(OptionKey::ImageViewerInfoPanel).SetAsBoolean(Show);
    if (Show) InfoPanelChanged();
}

void TfrmImageViewer::InfoPanelChanged() {
    // A hidden panel is brought up to date when it shows; several changes in one go (a new
    // picture whose full decode follows at once) give one update.
    if (!sbInfo->isVisibleTo(this) || FInfoPending) return;
    FInfoPending = true;
    QTimer::singleShot(0, this, [this] {
        FInfoPending = false;
        if (FInfoFile != FCurrentFile) {
            FInfoFile = FCurrentFile;
            pnlInfo->ShowFile(FCurrentFile, imgMain->PictureSize());
        }
        if (const TRGBImage* shown = imgMain->Shown())
            pnlInfo->ShowPixels(*shown, imgMain->HasFull());
        else
            pnlInfo->ShowPixels(TRGBImage(), false);
    });
}

void TfrmImageViewer::actAdjustExecute() {
    if (FCurrentFile.isEmpty() || !imgMain->Shown()) return;
    TfrmAdjust dialog(this);
    dialog.OnChange = [this](const TAdjustments& Values) {
        if (Values.IsIdentity())
            imgMain->SetLiveFilter({});
        else
            imgMain->SetLiveFilter([Values](QImage& Part) { ApplyAdjustments(Part, Values); });
    };
    const bool accepted = dialog.exec() == QDialog::Accepted;
    imgMain->SetLiveFilter({});
    const TAdjustments values = dialog.Values();
    if (!accepted || values.IsIdentity()) return;
    Edit(tr("Adjustments"), TEditKind::Other,
         [values](TRGBImage& Image) { ApplyAdjustments(Image, values); });
}

} // namespace quillo
