// Publishing and settings commands of the main window: "Create as Web Page...", "Burn on
// CD...", "Settings...", and the services the publishing wizard reaches through its seam.
#include "album/album.h"
#include "app/frm_main.h"
#include "base/globals.h"
#include "sharing/frm_settings.h"
#include "webalbum/album_delivery.h"
#include "webalbum/frm_web_album_wizard.h"
#include "webalbum/images_list_builder.h"

namespace quillo {

void TfrmMain::RegisterPublishingServices() {
    TAlbumDelivery delivery = AlbumDelivery();
    delivery.ShowEmailSettings = [] { ShowSettings(); };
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

void TfrmMain::actSettingsExecute() { ShowSettings(); }

} // namespace quillo
