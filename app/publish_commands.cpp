// SPDX-License-Identifier: GPL-3.0-or-later
// TPublishCommands: the publishing wizard's jobs over the album shown, and the settings.
#include "app/publish_commands.h"

#include "album/album.h"
#include "base/globals.h"
#include "base/messagebox.h"
#include "sharing/delivery_services.h"
#include "sharing/frm_settings.h"
#include "sharing/mail_archive.h"
#include "webalbum/album_delivery.h"
#include "webalbum/frm_web_album_wizard.h"
#include "webalbum/images_list_builder.h"

#include <QCoreApplication>
#include <memory>

namespace quillo {

// Each wizard command fetches the album shown and returns at once when there is none. The web page
// and CD jobs build a picture list and lend it to the wizard by address, while the e-mail job
// passes no list but the path of an archive packed beforehand. RegisterPublishingServices comes
// before them, since it installs the delivery services.
TPublishCommands::TPublishCommands(TPublishCommandTargets Targets) : F(std::move(Targets)) {}

void TPublishCommands::RegisterPublishingServices() {
    // The changes are made on a local copy and take effect together in SetAlbumDelivery.
    TAlbumDelivery delivery = AlbumDelivery();
    delivery.ShowEmailSettings = [] { ShowSettings(TSettingsTab::Email); };
    AddSharingServices(delivery);
    SetAlbumDelivery(std::move(delivery));
    RemoveLeftoverMailArchives(); // handed to a mail program by an earlier run
}

void TPublishCommands::actCreateAsWebPageExecute() {
    const TAlbum* album = F.Album();
    if (!album) return;
    const TImagesList pictures = ImagesListOfAlbum(*album);
    ShowAlbumWizard(TAlbumWizardJob::ajWebAlbum, album->Title(), &pictures, QString(),
                    AppFolder + QStringLiteral("Templates"));
}

void TPublishCommands::actBurnOnCDExecute() {
    const TAlbum* album = F.Album();
    if (!album) return;
    // NoAlbumTexts is what sets this list apart from the web page job's, which takes the default.
    const TImagesList pictures = ImagesListOfAlbum(*album, TImagesListTexts::NoAlbumTexts);
    ShowAlbumWizard(TAlbumWizardJob::ajBurnCD, album->Title(), &pictures, QString(),
                    AppFolder + QStringLiteral("Templates"));
}

void TPublishCommands::actSendByEmailExecute() {
    const TAlbum* album = F.Album();
    if (!album) return;
    // Packed by a job beside the UI thread; the wizard opens on the finished archive.
    MailArchive::Start(*album, QCoreApplication::instance(),
                       [title = album->Title()](const std::shared_ptr<MailArchive>& archive,
                                                const QString& error) {
                           // No archive and an empty error text ends the command quietly, without
                           // a box.
                           if (!archive) {
                               if (!error.isEmpty()) ShowMessageBox(error, TMsgKind::mkError);
                               return;
                           }
                           // The title was copied into the callback and the album pointer was not,
                           // so nothing here depends on the album still being there when packing
                           // ends.
                           ShowAlbumWizard(TAlbumWizardJob::ajEmail, title, nullptr,
                                           archive->path(),
                                           AppFolder + QStringLiteral("Templates"));
                       });
}

void TPublishCommands::actSettingsExecute() {
    ShowSettings();
}

} // namespace quillo
