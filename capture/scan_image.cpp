// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/scan_image.h"

#include "album/album.h"
#include "base/exception.h"
#include "capture/capture_file.h"
#include "capture/capture_log.h"
#include "capture/frm_scan_progress.h"
#include "capture/frm_select_source.h"
#include "capture/scan_choice.h"
#include "lists/picture_list.h"

#include <QCoreApplication>

namespace quillo {

// Runs the dialogs of one scan and carries the request between them in FRequest. SelectSource
// fills it from the chooser, Acquire scans with it and gives back a file name, and AcquireToAlbum
// chains the two on a local object, stopping with nullptr at the first step that yields nothing.
bool TScanImage::SelectSource() {
    TfrmSelectSource chooser(LoadScanChoice(), FOwner);
    if (chooser.exec() != QDialog::Accepted) return false;
    FRequest = chooser.Request();
    if (FRequest.Device.isEmpty()) return false;
    SaveScanChoice(FRequest);
    return true;
}

QString TScanImage::Acquire() {
    // An accepted chooser without a device leaves Device empty too, so the whole request is
    // replaced here, not the device alone.
    if (FRequest.Device.isEmpty()) FRequest = LoadScanChoice();
    TfrmScanProgress progress(FRequest, FOwner);
    if (progress.exec() != QDialog::Accepted) {
        if (progress.Result().Status == TScanStatus::ssFailed)
            qCWarning(lcCapture).noquote() << "scan failed:" << progress.Result().Error;
        return {};
    }
    return progress.Result().FileName;
}

TAlbumImage* TScanImage::AcquireToAlbum(QWidget* Owner, TAlbum& Album, TPictureList* List) {
    TScanImage scan(Owner);
    if (!scan.SelectSource()) return nullptr;
    const QString file = scan.Acquire();
    if (file.isEmpty()) return nullptr;
    TAlbumImage* image = AddTempFileToAlbum(Album, file, QStringLiteral("untitled"));
    if (!image)
        throw Exception(
            QCoreApplication::translate("Capture", "Cannot copy the picture into the album \"%1\".")
                .arg(Album.Title()));
    if (List && List->ItemCount() > 0) {
        // The count check above keeps the row from becoming -1 for an empty list.
        const QModelIndex last = List->model()->index(List->ItemCount() - 1, 0);
        List->selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect);
        List->scrollTo(last);
    }
    return image;
}

} // namespace quillo
