// Publishing and settings commands of the main window: "Create as Web Page...", "Burn on
// CD...", "Send by E-mail...", "Settings...", and the services the publishing wizard reaches
// through its seam.
#include "album/album.h"
#include "album/album_archive.h"
#include "app/frm_main.h"
#include "base/globals.h"
#include "sharing/delivery_services.h"
#include "sharing/frm_settings.h"
#include "webalbum/album_delivery.h"
#include "webalbum/frm_web_album_wizard.h"
#include "webalbum/images_list_builder.h"

#include <QDir>

namespace quillo {

void TfrmMain::RegisterPublishingServices() {
    TAlbumDelivery delivery = AlbumDelivery();
    delivery.ShowEmailSettings = [] { ShowSettings(); };
    AddSharingServices(delivery);
    SetAlbumDelivery(std::move(delivery));
}

void TfrmMain::actCreateAsWebPageExecute() {
    const TAlbum* album = CurrentAlbum();
    if (!album) return;
    const TImagesList pictures = ImagesListOfAlbum(*album);
    ShowAlbumWizard(TAlbumWizardJob::ajWebAlbum, album->Title(), &pictures, QString(),
                    AppFolder + QStringLiteral("Templates"));
}

void TfrmMain::actBurnOnCDExecute() {
    const TAlbum* album = CurrentAlbum();
    if (!album) return;
    const TImagesList pictures = ImagesListOfAlbum(*album, TImagesListTexts::NoAlbumTexts);
    ShowAlbumWizard(TAlbumWizardJob::ajBurnCD, album->Title(), &pictures, QString(),
                    AppFolder + QStringLiteral("Templates"));
}

// Packs the album into "<temporary folder>/<album name>.alb" (an older file of that name is
// replaced) and opens the wizard's e-mail job on it. The SMTP route removes the archive once it
// is sent; the mail program reads it later, so that route leaves it.
void TfrmMain::actSendByEmailExecute() {
    const TAlbum* album = CurrentAlbum();
    if (!album) return;
    const QString archive =
        QDir(QDir::tempPath()).filePath(album->Title() + QStringLiteral(".alb"));
    ExportAlbum(*album, archive);
    ShowAlbumWizard(TAlbumWizardJob::ajEmail, album->Title(), nullptr, archive,
                    AppFolder + QStringLiteral("Templates"));
}

void TfrmMain::actSettingsExecute() {
    ShowSettings();
}

} // namespace quillo
