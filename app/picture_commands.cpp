// SPDX-License-Identifier: GPL-3.0-or-later
// TPictureCommands: the picture commands over the focused list and the album shown.
#include "app/picture_commands.h"

#include "album/album.h"
#include "album/picture_item.h"
#include "app/frm_album_image_properties.h"
#include "base/exception.h"
#include "base/helper.h"
#include "imaging/rgb_image.h"
#include "lists/image_explorer.h"
#include "lists/picture_list.h"
#include "platform/wallpaper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelection>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QUrl>
#include <memory>

namespace quillo {

namespace {

// Loads the picture of List's selected entry for the clipboard or the wallpaper; false without
// one. A picture that cannot be read is reported rather than passed on empty.
bool loadSelectedPicture(const TPictureList* List, TRGBImage& Image) {
    TPictureItem* picture = List ? List->SelectedPicture() : nullptr;
    if (!picture) return false;
    if (!Image.LoadFromFile(picture->FileName()))
        throw Exception(QCoreApplication::translate("App", "Cannot read the picture \"%1\".")
                            .arg(picture->FileName()));
    return true;
}

// Puts the pixels of Image and, unless empty, the files on the clipboard: "text/uri-list" for
// every desktop, "x-special/gnome-copied-files" ("copy" and one address a line) for the file
// managers that paste only that.
void toClipboard(const TRGBImage& Image, const QList<QUrl>& Files) {
    auto data = std::make_unique<QMimeData>();
    data->setImageData(Image.ToDisplayImage());
    if (!Files.isEmpty()) {
        data->setUrls(Files);
        QByteArray copied = "copy";
        for (const QUrl& file : Files)
            copied += '\n' + file.toEncoded();
        data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    }
    QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard owns it
}

// Selects again, as a new listing of the list's folder brings them in, the entries of the files
// that were selected before it, and makes the current one current again. It goes once every
// file is back, when the list lists another folder, or when a newer refresh replaces it; a file
// that is gone simply never comes back.
class TSelectionKeeper : public QObject {
public:
    static constexpr const char* kName = "quilloSelectionKeeper";

    explicit TSelectionKeeper(TImageExplorer* List)
        : QObject(List), FList(List), FFolder(List->Folder()) {
        setObjectName(QLatin1String(kName));
        for (int index : List->SelectedIndexes())
            if (TPictureItem* picture = List->Picture(index)) FFiles.insert(picture->FileName());
        if (TPictureItem* current = List->Picture(List->currentIndex().row()))
            FCurrent = current->FileName();
        connect(List->model(), &QAbstractItemModel::rowsInserted, this,
                &TSelectionKeeper::Inserted);
    }

private:
    void Inserted(const QModelIndex&, int First, int Last) {
        if (FList->Folder() != FFolder) {
            deleteLater();
            return;
        }
        QItemSelectionModel* selection = FList->selectionModel();
        for (int row = First; row <= Last; ++row) {
            const TPictureItem* picture = FList->Picture(row);
            if (!picture) continue;
            const QModelIndex entry = FList->model()->index(row, 0);
            if (picture->FileName() == FCurrent) {
                selection->setCurrentIndex(entry, QItemSelectionModel::NoUpdate);
                FCurrent.clear();
            }
            if (FFiles.remove(picture->FileName()))
                selection->select(entry, QItemSelectionModel::Select);
        }
        if (FFiles.isEmpty() && FCurrent.isEmpty()) deleteLater();
    }

    TImageExplorer* FList;
    QString FFolder;
    QSet<QString> FFiles;
    QString FCurrent;
};

QList<QUrl> selectedFiles(const TPictureList* List) {
    QList<QUrl> files;
    for (int index : List->SelectedIndexes())
        if (TPictureItem* picture = List->Picture(index))
            files << QUrl::fromLocalFile(QFileInfo(picture->FileName()).absoluteFilePath());
    return files;
}

} // namespace

TPictureCommands::TPictureCommands(TPictureCommandTargets Targets) : F(std::move(Targets)) {}

void TPictureCommands::actDeleteImageExecute() {
    // The search results follow by themselves when album pictures are freed.
    if (TPictureList* l = F.FocusedList()) l->DeleteSelected(true, true);
}

void TPictureCommands::actRenameImageExecute() {
    TPictureList* l = F.FocusedList();
    if (!l || l->ItemIndex() < 0) return;
    l->EditCaption(l->ItemIndex());
}

void TPictureCommands::actViewEditImageExecute() {
    TPictureList* l = F.FocusedList();
    if (!l || l == F.SearchResults() || l->ItemIndex() < 0) return;
    l->ShowViewer(l->ItemIndex());
}

void TPictureCommands::actEditImageExecute() {
    TPictureList* l = F.FocusedList();
    if (!l || l == F.SearchResults()) return;
    const int index = l->ItemIndex();
    TPictureItem* picture = l->Picture(index);
    if (!picture) return;
    const QString fileName = picture->FileName();
    // The window takes no input while the editor runs; the list is looked at again after it.
    const QPointer<TPictureList> list = l;
    F.LaunchEditor(fileName, [this, list, index, picture, fileName] {
        if (!list) return;
        if (TImageExplorer* explorer = F.Explorer(); list == explorer) {
            explorer->SetFolder(QString(), false);
            F.FolderChanged();
            return;
        }
        // The album viewer list: the editor may have changed or removed the picture.
        if (list->Picture(index) != picture) return;
        if (QFileInfo::exists(fileName))
            picture->Reload();
        else
            list->DeletePicture(index, false);
    });
}

void TPictureCommands::actPropertiesExecute() {
    TPictureList* viewer = F.AlbumViewer();
    TAlbum* album = F.Album();
    if (!viewer || F.FocusedList() != viewer || !album || !viewer->SelectedPicture()) return;
    ShowPictureProperties(album, viewer);
    if (viewer->currentIndex().isValid()) viewer->update(viewer->currentIndex());
}

void TPictureCommands::actCopyExecute() {
    TRGBImage image;
    if (loadSelectedPicture(F.FocusedList(), image))
        toClipboard(image, selectedFiles(F.FocusedList()));
}

void TPictureCommands::actCutExecute() {
    TPictureList* viewer = F.AlbumViewer();
    if (!viewer || F.FocusedList() != viewer || !F.Album()) return;
    // A picture that could not be copied is not deleted.
    TRGBImage image;
    if (loadSelectedPicture(viewer, image)) toClipboard(image, {});
    viewer->DeleteSelected(false, false);
}

void TPictureCommands::actPasteExecute() {
    TPictureList* viewer = F.AlbumViewer();
    TAlbum* album = F.Album();
    if (!viewer || F.FocusedList() != viewer || !album) return;
    TRGBImage image;
    image.PasteFromClipboard();
    if (!image.HasImage()) return;
    const QString placeholder = MakeTempFileName();
    const QString jpeg = placeholder + QStringLiteral(".jpg");
    const auto cleanup = qScopeGuard([&] {
        QFile::remove(jpeg);
        QFile::remove(placeholder + QStringLiteral(".tmp"));
    });
    if (!image.SaveAsJPG(jpeg))
        throw Exception(
            QCoreApplication::translate("App", "Cannot write the file \"%1\".").arg(jpeg));
    if (!album->AddImage(jpeg, QStringLiteral("untitled")))
        throw Exception(
            QCoreApplication::translate("App", "Cannot copy the picture into the album \"%1\".")
                .arg(album->Title()));
    const int last = viewer->ItemCount() - 1;
    if (last < 0) return;
    const QModelIndex entry = viewer->model()->index(last, 0);
    viewer->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    viewer->scrollTo(entry);
}

void TPictureCommands::actSelectAllExecute() {
    if (TPictureList* l = F.FocusedList()) l->selectAll();
}

void TPictureCommands::actClearSelectionExecute() {
    if (TPictureList* l = F.FocusedList()) l->clearSelection();
}

void TPictureCommands::actInvertSelectionExecute() {
    TPictureList* l = F.FocusedList();
    if (!l || l->ItemCount() == 0) return;
    const QItemSelection all(l->model()->index(0, 0), l->model()->index(l->ItemCount() - 1, 0));
    l->selectionModel()->select(all, QItemSelectionModel::Toggle);
}

void TPictureCommands::actRefreshExecute() {
    TImageExplorer* explorer = F.Explorer();
    if (explorer && !explorer->Folder().isEmpty() && explorer->isVisible() &&
        !F.FolderSearchRunning()) {
        qDeleteAll(explorer->findChildren<QObject*>(QLatin1String(TSelectionKeeper::kName),
                                                    Qt::FindDirectChildrenOnly));
        if (explorer->selectionModel()->hasSelection() || explorer->currentIndex().isValid())
            new TSelectionKeeper(explorer); // a child of the list
        // The same request would only be answered as done: a listing anew needs a stop first.
        const QString folder = explorer->Folder();
        const bool recursive = explorer->Recursive();
        explorer->SetFolder(QString(), false);
        explorer->SetFolder(folder, recursive);
    }
    // The album's entries stay (and with them the selection); their pictures are decoded again.
    TPictureList* viewer = F.AlbumViewer();
    if (viewer && F.Album()) {
        for (int i = 0; i < viewer->ItemCount(); ++i)
            if (TPictureItem* picture = viewer->Picture(i)) picture->Reload();
        viewer->viewport()->update();
    }
}

void TPictureCommands::actSetAsWallpaperExecute() {
    TRGBImage image;
    if (!loadSelectedPicture(F.FocusedList(), image)) return;
    const QString bitmap = GetTempFolder() + QStringLiteral("wallpaper.bmp");
    if (!image.SaveAsBMP(bitmap))
        throw Exception(
            QCoreApplication::translate("App", "Cannot write the file \"%1\".").arg(bitmap));
    SetWallpaper(bitmap);
}

} // namespace quillo
