// SPDX-License-Identifier: GPL-3.0-or-later
// TAlbumCommands: the album commands, album creation and the album archives.
#include "app/album_commands.h"

#include "album/album.h"
#include "album/album_archive.h"
#include "album/album_creation.h"
#include "album/albums.h"
#include "album/frm_album_properties.h"
#include "app/frm_album_viewer.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "base/progress.h"
#include "capture/frm_capture_screen.h"
#include "lists/album_list.h"
#include "lists/search_image.h"
#include "lists/search_list.h"
#include "platform/trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <memory>

namespace quillo {

// Only stores the callbacks; none of them is called until a command runs.
TAlbumCommands::TAlbumCommands(TAlbumCommandTargets Targets) : F(std::move(Targets)) {}

// Gives null when the list does not exist as well as when it reports no selected album, so each
// caller tests the result before using it.
TAlbum* TAlbumCommands::SelectedAlbum() const {
    TAlbumList* list = F.AlbumList();
    return list ? list->SelectedAlbum() : nullptr;
}

// ---- album creation ----

void TAlbumCommands::actNewPhotoAlbumExecute() {
    TAlbums* albums = F.Albums();
    if (!albums) return;
    // The wizard edits an album that is not on disk yet: renames only check the name.
    auto album = std::make_unique<TAlbum>(albums->RootPath());
    // The proposed title is set before the wizard opens. Whatever title the album has when the
    // wizard ends is the one passed to CreateNew below.
    album->SetTitle(UniqueAlbumName(*albums, QCoreApplication::translate("App", "Untitled Album")));
    QString picturesFolder;
    // On cancel the unique_ptr frees the album, which has not been added to the list.
    if (!F.RunNewAlbumWizard(album.get(), picturesFolder)) return;
    album->CreateNew(album->Title());
    // Ownership is given up only after CreateNew has returned, so an exception there still frees
    // the album. The raw pointer is kept because the pictures are added after the album has joined
    // the list.
    TAlbum* added = album.release();
    F.AlbumList()->AddAlbum(added);
    if (!picturesFolder.isEmpty()) AddPicturesFromFolder(*added, picturesFolder);
}

void TAlbumCommands::actNewAlbumFromFolderExecute() {
    TAlbums* albums = F.Albums();
    if (!albums) return;
    const TSelectedFolder folder = F.SelectedFolder();
    if (folder.Path.isEmpty()) return;
    const QString display = folder.Name;
    if (ShowMessageBox(QCoreApplication::translate(
                           "App", "This will create a new album with all the pictures from "
                                  "the folder \"%1\". Continue?")
                           .arg(display),
                       TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    const QString path = AddBackslash(folder.Path);
    // Checked after the question and before any album is created, so a folder that has disappeared
    // ends the command with nothing to undo.
    if (!QFileInfo(path).isDir())
        throw Exception(
            QCoreApplication::translate("App", "Couldn't find a directory \"%1\".").arg(path));
    // The folder's name is used as it is unless an album already has that title; only then is a
    // unique variant asked for.
    const QString name = albums->FindByTitle(display) ? UniqueAlbumName(*albums, display) : display;
    auto album = std::make_unique<TAlbum>(albums->RootPath());
    try {
        // Only Exception leads to the second attempt, which uses the same album object under a
        // fallback name. That attempt is outside the try block, so its own failure reaches the
        // caller and the unique_ptr frees the album.
        album->CreateNew(name);
    } catch (const Exception&) {
        // A name the file system or the album check refuses ("/" for the root folder).
        album->CreateNew(
            UniqueAlbumName(*albums, QCoreApplication::translate("App", "Untitled Album")));
    }
    album->SetDescription(
        QCoreApplication::translate("App", "Created by %1 from folder %2.").arg(ProgramName, path));
    TAlbum* added = album.release();
    F.AlbumList()->AddAlbum(added);
    AddPicturesFromFolder(*added, path);
}

void TAlbumCommands::actCreateAlbumFromSearchExecute() {
    TAlbums* albums = F.Albums();
    TSearchList* results = F.SearchResults();
    // An empty result list ends the command before the question, so no empty album is made from
    // it.
    if (!albums || !results || results->ResultCount() == 0) return;
    if (ShowMessageBox(QCoreApplication::translate(
                           "App", "This will create a new album from the search results. "
                                  "Continue?"),
                       TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    // Held in a named variable so that it lasts until the function ends, through the whole copying
    // loop and also when an exception leaves it.
    ProgressGuard progress(QCoreApplication::translate("App", "Creating the album"), false);
    auto album = std::make_unique<TAlbum>(albums->RootPath());
    album->CreateNew(
        UniqueAlbumName(*albums, QCoreApplication::translate("App", "Search Results")));
    album->SetDescription(
        QCoreApplication::translate("App", "Created by %1 from search results.").arg(ProgramName));
    TAlbum* added = album.release();
    F.AlbumList()->AddAlbum(added);
    // The files and captions are taken first: adding to the album shown may re-sync the list.
    QList<QPair<QString, QString>> pictures;
    // From here on the loop works on its own copies of the names and captions and no longer reads
    // the result list.
    for (int i = 0; i < results->ResultCount(); ++i)
        pictures.append({results->Result(i)->FileName(), results->Result(i)->Caption()});
    for (int i = 0; i < pictures.size(); ++i) {
        // The percentage counts pictures already finished: with four pictures it shows 0, 25, 50
        // and 75. The division cannot be by zero, since the loop body runs only when there are
        // pictures.
        SetProgress(int(i * 100 / pictures.size()));
        SetProgressText(
            QCoreApplication::translate("App", "Adding image %1...").arg(pictures[i].second));
        // The album is already in the list at this point, so an exception here ends the loop but
        // leaves the album there with the pictures added before it.
        added->AddImage(pictures[i].first, pictures[i].second);
    }
}

// ---- the selected album ----

void TAlbumCommands::actEditDescriptionExecute() {
    TAlbum* album = SelectedAlbum();
    if (!album) return;
    ShowAlbumProperties(album);
    // The header is refreshed whether or not the properties were changed, as ShowAlbumProperties
    // reports nothing back here. The viewer may be absent, hence the test.
    if (TfrmAlbumViewer* viewer = F.AlbumViewer()) viewer->RefreshHeader();
}

void TAlbumCommands::actViewPreviousAlbumExecute() {
    TAlbumList* list = F.AlbumList();
    if (!list) return;
    const int index = list->ItemIndex();
    // Does nothing at the first entry (0) or without a selection (-1); it does not wrap round to
    // the end.
    if (index > 0) list->SelectAlbum(list->AlbumAt(index - 1));
}

void TAlbumCommands::actViewNextAlbumExecute() {
    TAlbumList* list = F.AlbumList();
    if (!list) return;
    const int index = list->ItemIndex();
    // Without a selection the first album is chosen, provided there is one. Otherwise the index
    // moves on by one and stops at the end: with three entries, 1 leads to 2, and 2 stays.
    if (index < 0 && list->ItemCount() > 0)
        list->SelectAlbum(list->AlbumAt(0));
    else if (index >= 0 && index < list->ItemCount() - 1)
        list->SelectAlbum(list->AlbumAt(index + 1));
}

void TAlbumCommands::actRepairAlbumExecute() {
    TAlbum* album = SelectedAlbum();
    // An album that is not damaged is left alone, even if the command is run while its action
    // should be disabled.
    if (!album || !album->Damaged()) return;
    // Repair comes before the message is built, so the picture count shown is the one after the
    // repair. If it throws, no success message appears.
    const QString aside = album->Repair();
    ShowMessageBox(QCoreApplication::translate(
                       "App", "Album \"%1\" was repaired; it holds %2 picture(s). Its damaged "
                              "album file was kept as \"%3\".")
                       .arg(album->Title())
                       .arg(album->Images().Count())
                       .arg(aside),
                   TMsgKind::mkInformation);
}

// Asks once for an empty album and twice for one with pictures. Nothing is changed until the last
// question is answered with yes; any other answer leaves the album and the viewer as they were.
void TAlbumCommands::actDeleteAlbumExecute() {
    TAlbum* album = SelectedAlbum();
    if (!album) return;
    // The questions say whether the album goes to the desktop's Trash or is deleted for good.
    const bool toTrash = HasTrash(album->AlbumPath());
    if (ShowMessageBox((toTrash ? QCoreApplication::translate(
                                      "App", "This will move the album \"%1\" to the Trash. "
                                             "Proceed?")
                                : QCoreApplication::translate(
                                      "App", "This will remove the album \"%1\". Proceed?"))
                           .arg(album->Title()),
                       TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
        return;
    const int pictures = album->Images().Count();
    if (pictures > 0 &&
        ShowMessageBox((toTrash ? QCoreApplication::translate(
                                      "App", "Album \"%1\" has %2 picture(s). If you delete "
                                             "the album, the pictures will be moved to the "
                                             "Trash, as well. Proceed?")
                                : QCoreApplication::translate(
                                      "App", "Album \"%1\" has %2 picture(s). If you delete "
                                             "the album, the pictures will be deleted, as "
                                             "well. Proceed?"))
                           .arg(album->Title())
                           .arg(pictures),
                       TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
        return;
    // The viewer lets go of the album before it is freed.
    TfrmAlbumViewer* viewer = F.AlbumViewer();
    // The viewer is cleared only if it shows this very album; another album on display stays
    // there.
    if (viewer && viewer->Album() == album) viewer->SetAlbum(nullptr);
    TfrmCaptureScreen::ForgetAlbum(album);
    // Shown again also when the folder could not be moved or deleted (the album then stays).
    const auto shown = qScopeGuard([this] { F.AlbumShownChanged(); });
    TAlbumList* list = F.AlbumList();
    // DeleteAlbum takes a position, so the pointer is turned into an index first. The album
    // pointer must not be used after this call. The guard above was set up beforehand so that it
    // runs after the deletion, on a normal return and on an exception alike.
    list->DeleteAlbum(list->IndexOfAlbum(album));
}

// ---- album archives ----

void TAlbumCommands::actExportPhotoAlbumExecute() {
    TAlbum* album = SelectedAlbum();
    if (!album) return;
    const QString chosen = F.ChooseExportFile(album->Title());
    if (chosen.isEmpty()) return;
    // The file name is settled before the existence test, because the archive is written under
    // this name and not necessarily under the one chosen in the dialog. The overwrite question
    // must be about the file that will really be replaced.
    const QString archive = ArchiveFileName(chosen);
    if (QFileInfo::exists(archive) &&
        ShowMessageBox(QCoreApplication::translate(
                           "App", "File \"%1\" already exists. Continue and overwrite the file?")
                           .arg(QDir::toNativeSeparators(QFileInfo(archive).absoluteFilePath())),
                       TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    // Written by a job beside the UI thread; the album list is the window it reports to.
    TAlbumList* list = F.AlbumList();
    // Without a list there is no window to report to, so the export runs here and the command
    // returns only when it is done. An exception from it then goes to the caller instead of the
    // callback below.
    if (!list) {
        ExportAlbum(*album, archive);
        return;
    }
    StartExportAlbum(*album, archive, list, [](const std::optional<QString>& error) {
        // Three cases arrive here: no error value, an empty text and a message. Only a message
        // opens a box; the first two end quietly.
        if (error && !error->isEmpty()) ShowMessageBox(*error, TMsgKind::mkError);
    });
}

void TAlbumCommands::actImportPhotoAlbumExecute() {
    const QString archive = F.ChooseImportFile();
    // The collection is asked for after the dialog has closed, so the pointer is not held across
    // it.
    TAlbums* albums = F.Albums();
    if (archive.isEmpty() || !albums) return;
    TAlbumList* list = F.AlbumList();
    if (!list) {
        // Without a list the import runs to its end here, and there is nothing in which to select
        // the new album.
        ImportAlbum(*albums, archive);
        return;
    }
    // Read by a job beside the UI thread; the new album is selected once it is in the list.
    StartImportAlbum(*albums, archive, list,
                     [list](TAlbum* album, const std::optional<QString>& error) {
                         // The error and the album are tested separately: a message is shown even
                         // if an album came with it, and that album is still selected afterwards.
                         // A null album ends the callback after any message.
                         if (error && !error->isEmpty()) ShowMessageBox(*error, TMsgKind::mkError);
                         if (!album) return;
                         list->viewport()->update();
                         list->SelectAlbum(album);
                     });
}

} // namespace quillo
