// SPDX-License-Identifier: GPL-3.0-or-later
// Album creation commands of the main window: the new album wizard, a new album from the folder
// selected in the folder tree, and a new album from the search results.
#include "album/album.h"
#include "album/album_creation.h"
#include "album/albums.h"
#include "app/frm_main.h"
#include "app/frm_new_album_wizard.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "base/progress.h"
#include "lists/album_list.h"
#include "lists/search_image.h"
#include "lists/search_list.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QTreeView>
#include <memory>

namespace quillo {

void TfrmMain::actNewPhotoAlbumExecute() {
    if (!FAlbums) return;
    // The wizard edits an album that is not on disk yet: renames only check the name.
    auto album = std::make_unique<TAlbum>(FAlbums->RootPath());
    album->SetTitle(UniqueAlbumName(*FAlbums, QStringLiteral("Untitled Album")));
    QString picturesFolder;
    if (!RunNewAlbumWizard(album.get(), picturesFolder)) return;
    album->CreateNew(album->Title());
    TAlbum* added = album.release();
    FAlbumList->AddAlbum(added);
    if (!picturesFolder.isEmpty()) AddPicturesFromFolder(*added, picturesFolder);
}

void TfrmMain::actNewAlbumFromFolderExecute() {
    if (!FAlbums || !stvBrowser || !FFolderModel) return;
    const QModelIndex node = stvBrowser->currentIndex();
    if (!node.isValid()) return;
    const QString display = FFolderModel->fileName(node);
    if (ShowMessageBox(QStringLiteral("This will create a new album with all the pictures from "
                                      "the folder \"%1\". Continue?")
                           .arg(display),
                       TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    const QString path = AddBackslash(FFolderModel->filePath(node));
    if (!QFileInfo(path).isDir())
        throw Exception(QStringLiteral("Couldn't find a directory \"") + path +
                        QStringLiteral("\"."));
    const QString name =
        FAlbums->FindByTitle(display) ? UniqueAlbumName(*FAlbums, display) : display;
    auto album = std::make_unique<TAlbum>(FAlbums->RootPath());
    try {
        album->CreateNew(name);
    } catch (const Exception&) {
        // A name the file system or the album check refuses ("/" for the root folder).
        album->CreateNew(UniqueAlbumName(*FAlbums, QStringLiteral("Untitled Album")));
    }
    album->SetDescription(QStringLiteral("Created by %1 from folder %2.").arg(ProgramName, path));
    TAlbum* added = album.release();
    FAlbumList->AddAlbum(added);
    AddPicturesFromFolder(*added, path);
}

void TfrmMain::actCreateAlbumFromSearchExecute() {
    if (!FAlbums || !FSearchList || FSearchList->ResultCount() == 0) return;
    if (ShowMessageBox(QStringLiteral("This will create a new album from the search results. "
                                      "Continue?"),
                       TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    ProgressGuard progress(QStringLiteral("Creating the album"), false);
    auto album = std::make_unique<TAlbum>(FAlbums->RootPath());
    album->CreateNew(UniqueAlbumName(*FAlbums, QStringLiteral("Search Results")));
    album->SetDescription(QStringLiteral("Created by %1 from search results.").arg(ProgramName));
    TAlbum* added = album.release();
    FAlbumList->AddAlbum(added);
    // The files and captions are taken first: adding to the album shown may re-sync the list.
    QList<QPair<QString, QString>> pictures;
    for (int i = 0; i < FSearchList->ResultCount(); ++i)
        pictures.append({FSearchList->Result(i)->FileName(), FSearchList->Result(i)->Caption()});
    for (int i = 0; i < pictures.size(); ++i) {
        SetProgress(int(i * 100 / pictures.size()));
        SetProgressText(QStringLiteral("Adding image ") + pictures[i].second +
                        QStringLiteral("..."));
        added->AddImage(pictures[i].first, pictures[i].second);
    }
}

} // namespace quillo
