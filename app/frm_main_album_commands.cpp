// SPDX-License-Identifier: GPL-3.0-or-later
// TfrmMain: the album commands, the archive commands and help.
#include "app/frm_main.h"

#include "album/album.h"
#include "album/album_archive.h"
#include "album/albums.h"
#include "album/frm_album_properties.h"
#include "app/frm_album_viewer.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/messagebox.h"
#include "base/web_addresses.h"
#include "capture/frm_capture_screen.h"
#include "lists/album_list.h"
#include "lists/picture_list.h"
#include "lists/search_list.h"
#include "platform/trash.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

namespace quillo {

namespace {

// The manual's first page, beside the program.
QString helpContentsFile() {
    // The two strings are simply joined, so AppFolder has to end with a separator: "/opt/app/"
    // gives "/opt/app/help/index.html".
    return AppFolder + QStringLiteral("help/index.html");
}

} // namespace

// Works on the album selected in the list, which need not be the one the viewer shows. The
// viewer's header is refreshed in either case once ShowAlbumProperties() returns, because the
// title it shows may have been edited.
void TfrmMain::ShowSelectedAlbumProperties() {
    TAlbum* album = FAlbumList ? FAlbumList->SelectedAlbum() : nullptr;
    if (!album) return;
    ShowAlbumProperties(album);
    if (frmAlbumViewer) frmAlbumViewer->RefreshHeader();
}

// Moves one entry up. Index 3 selects entry 2, while the first entry (0) and no selection (-1)
// both fail the test and leave the list as it is.
void TfrmMain::actViewPreviousAlbumExecute() {
    if (!FAlbumList) return;
    const int index = FAlbumList->ItemIndex();
    if (index > 0) FAlbumList->SelectAlbum(FAlbumList->AlbumAt(index - 1));
}

// Moves one entry down without wrapping round: in a list of five, index 3 selects entry 4 and
// index 4 stays. Unlike the way back, it also works with nothing selected and then starts at the
// first entry; an empty list is left alone.
void TfrmMain::actViewNextAlbumExecute() {
    if (!FAlbumList) return;
    const int index = FAlbumList->ItemIndex();
    if (index < 0 && FAlbumList->ItemCount() > 0)
        FAlbumList->SelectAlbum(FAlbumList->AlbumAt(0));
    else if (index >= 0 && index < FAlbumList->ItemCount() - 1)
        FAlbumList->SelectAlbum(FAlbumList->AlbumAt(index + 1));
}

// A damaged album's file is kept aside, what was read stays and the folder's unlisted pictures
// join it; the album can be changed again.
void TfrmMain::actRepairAlbumExecute() {
    // Repair is meant for damaged albums only, so a sound album or an empty selection ends the
    // command without a message.
    TAlbum* album = FAlbumList ? FAlbumList->SelectedAlbum() : nullptr;
    if (!album || !album->Damaged()) return;
    const QString aside = album->Repair();
    // The count is read after Repair(), so it includes the pictures that joined the album during
    // the repair.
    ShowMessageBox(QStringLiteral("Album \"%1\" was repaired; it holds %2 picture(s). Its damaged "
                                  "album file was kept as \"%3\".")
                       .arg(album->Title())
                       .arg(album->Images().Count())
                       .arg(aside),
                   TMsgKind::mkInformation);
}

// Asks first and changes nothing until the questions are answered with Yes. After that the order
// matters: whatever still refers to the album lets go of it, and only then does the list delete
// it.
void TfrmMain::actDeleteAlbumExecute() {
    TAlbum* album = FAlbumList ? FAlbumList->SelectedAlbum() : nullptr;
    if (!album) return;
    // The questions say whether the album goes to the desktop's Trash or is deleted for good.
    const bool toTrash = HasTrash(album->AlbumPath());
    if (ShowMessageBox((toTrash ? QStringLiteral("This will move the album \"%1\" to the Trash. "
                                                 "Proceed?")
                                : QStringLiteral("This will remove the album \"%1\". Proceed?"))
                           .arg(album->Title()),
                       TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
        return;
    // An album with pictures needs a second Yes: with 12 pictures the user is asked twice, with
    // none only once.
    const int pictures = album->Images().Count();
    if (pictures > 0 &&
        ShowMessageBox((toTrash ? QStringLiteral("Album \"%1\" has %2 picture(s). If you delete "
                                                 "the album, the pictures will be moved to the "
                                                 "Trash, as well. Proceed?")
                                : QStringLiteral("Album \"%1\" has %2 picture(s). If you delete "
                                                 "the album, the pictures will be deleted, as "
                                                 "well. Proceed?"))
                           .arg(album->Title())
                           .arg(pictures),
                       TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
        return;
    // The viewer lets go of the album before it is freed.
    if (frmAlbumViewer && frmAlbumViewer->Album() == album) frmAlbumViewer->SetAlbum(nullptr);
    // The capture window is handed an album when it opens and may outlast this command, so it has
    // to drop the pointer before the album goes.
    TfrmCaptureScreen::ForgetAlbum(album);
    // Shown again also when the folder could not be moved or deleted (the album then stays).
    const auto shown = qScopeGuard([this] { UpdateAlbumDisplay(); });
    // DeleteAlbum() takes a position, so the index is looked up here, after the message boxes, and
    // not kept from before them. The guard above runs after this call, also when it throws.
    FAlbumList->DeleteAlbum(FAlbumList->IndexOfAlbum(album));
}

void TfrmMain::actHelpContentsExecute() {
    const QString file = helpContentsFile();
    if (!QFileInfo(file).isFile())
        throw Exception(QStringLiteral("Cannot find the help file \"%1\".").arg(file));
    OpenWebAddress(QUrl::fromLocalFile(file).toString());
}

void TfrmMain::actHelpIndexExecute() {}

// ---- album archives ----

QString TfrmMain::odlgImportAlbumExecute() {
    return QFileDialog::getOpenFileName(
        this, QStringLiteral("Import Photo Album"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("Compressed Album Files (*.alb);;All Files (*.*)"));
}

QString TfrmMain::sdlgExportAlbumExecute(const QString& ProposedName) {
    // The command asks before overwriting, with its own text.
    return QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Photo Album"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(ProposedName),
        QStringLiteral("Compressed Album File (*.alb)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
}

// Asks for a name, derives the archive's file name from it and writes the selected album there. A
// cancelled dialog or any answer but Yes to the overwrite question leaves the disk untouched.
void TfrmMain::actExportPhotoAlbumExecute() {
    TAlbum* album = FAlbumList ? FAlbumList->SelectedAlbum() : nullptr;
    if (!album) return;
    const QString chosen = sdlgExportAlbumExecute(album->Title());
    if (chosen.isEmpty()) return;
    // The existence test, the question and the export all use this derived name and not the text
    // chosen, so the user is asked about the very file that would be written.
    const QString archive = ArchiveFileName(chosen);
    if (QFileInfo::exists(archive) &&
        ShowMessageBox(
            QStringLiteral("File \"%1\" already exists. Continue and overwrite the file?")
                .arg(QDir::toNativeSeparators(QFileInfo(archive).absoluteFilePath())),
            TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    ExportAlbum(*album, archive);
}

void TfrmMain::actImportPhotoAlbumExecute() {
    const QString archive = odlgImportAlbumExecute();
    if (archive.isEmpty() || !FAlbums) return;
    // The result is tested for null before it is used. An error thrown by the import skips the
    // repaint and the selection below.
    TAlbum* album = ImportAlbum(*FAlbums, archive);
    if (FAlbumList && album) {
        FAlbumList->viewport()->update();
        FAlbumList->SelectAlbum(album);
    }
}

} // namespace quillo
