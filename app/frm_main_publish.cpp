// SPDX-License-Identifier: GPL-3.0-or-later
// Publishing and settings commands of the main window: "Create as Web Page...", "Burn on
// CD...", "Send by E-mail...", "Settings...", and the services the publishing wizard reaches
// through its seam.
#include "album/album.h"
#include "app/frm_main.h"
#include "base/globals.h"
#include "sharing/delivery_services.h"
#include "sharing/frm_settings.h"
#include "sharing/mail_archive.h"
#include "webalbum/album_delivery.h"
#include "webalbum/frm_web_album_wizard.h"
#include "webalbum/images_list_builder.h"

namespace quillo {

void TfrmMain::RegisterPublishingServices() {
    TAlbumDelivery delivery = AlbumDelivery();
    delivery.ShowEmailSettings = [] { ShowSettings(TSettingsTab::Email); };
    AddSharingServices(delivery);
    SetAlbumDelivery(std::move(delivery));
    RemoveLeftoverMailArchives(); // handed to a mail program by an earlier run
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

// Packs the album into a private folder of its own and opens the wizard's e-mail job on it.
// The archive goes when the wizard closes, unless it was handed to the mail program, which
// reads it later: then it goes when the program ends.
void TfrmMain::actSendByEmailExecute() {
    const TAlbum* album = CurrentAlbum();
    if (!album) return;
    const MailArchive archive(*album);
    ShowAlbumWizard(TAlbumWizardJob::ajEmail, album->Title(), nullptr, archive.path(),
                    AppFolder + QStringLiteral("Templates"));
}

void TfrmMain::actSettingsExecute() {
    ShowSettings();
}

} // namespace quillo
