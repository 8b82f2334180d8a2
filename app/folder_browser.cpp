// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/folder_browser.h"

#include "base/helper.h"
#include "controls/hot_label.h"
#include "lists/image_explorer.h"
#include "lists/search_thread.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace quillo {

namespace {

// The mask of "Go...": a text beginning with "." matches that ending, any other text a name
// beginning; "*" and an empty text match every picture.
QString searchMaskOf(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("*")) return text;
    if (text.startsWith(QLatin1Char('.'))) return QLatin1Char('*') + text;
    return text + QLatin1Char('*');
}

// How long the folder tree keeps the home folder in view while it fills.
constexpr int kFollowHomeMs = 5000;

} // namespace

TFolderBrowser::TFolderBrowser(const TControls& Controls, QObject* Parent)
    : QObject(Parent), F(Controls) {
    F.Tree->viewport()->installEventFilter(this); // right-click selects
    F.Tree->installEventFilter(this);
    connect(F.Tree, &QAbstractItemView::clicked, this, [this] { FolderSelected(true); });
    connect(F.Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { FolderSelected(true); });
    connect(F.Go, &QPushButton::clicked, this, &TFolderBrowser::btnGoClick);
    connect(F.Mask, &QLineEdit::returnPressed, F.Go, &QPushButton::click);
    F.Explorer->OnChange = [this](TPictureList*) { ExplorerChanged(); };
    F.Explorer->OnFinished = [this](TPictureList*) { ExplorerFinished(); };
}

QString TFolderBrowser::SelectedFolder() const {
    const QModelIndex i = F.Tree->currentIndex();
    return i.isValid() ? AddBackslash(F.Folders->filePath(i)) : QString();
}

void TFolderBrowser::UpdateFolderView() {
    FolderSelected(true);
}

void TFolderBrowser::FolderSelected(bool Scan) {
    const QModelIndex i = F.Tree->currentIndex();
    bool isFolder = false;
    if (i.isValid()) {
        const QString path = SelectedFolder();
        if (QFileInfo(path).isDir()) {
            F.Caption->setText(tr("Images in folder: %1").arg(path));
            if (Scan) {
                F.Explorer->SetMask(QString());
                F.Explorer->SetFolder(path, false);
            }
            isFolder = true;
        } else {
            F.Caption->setText(F.Folders->fileName(i));
        }
    }
    F.Go->setEnabled(isFolder || FScanning);
    F.CreateAlbum->setEnabled(isFolder);
}

void TFolderBrowser::SelectHomeFolder() {
    const QModelIndex home = F.Folders->index(QDir::homePath());
    if (!home.isValid()) return;
    F.Tree->setCurrentIndex(home);
    for (QModelIndex p = home.parent(); p.isValid(); p = p.parent())
        F.Tree->expand(p);
    F.Tree->scrollTo(home, QAbstractItemView::PositionAtCenter);
    // The model lists and sorts folders in the background, so rows arrive above the home
    // folder and push it away: it is brought back into view until the user takes over the tree
    // or a few seconds have passed.
    FFollowHome = true;
    auto follow = [this] {
        if (!FFollowHome) return;
        QTimer::singleShot(0, this, [this] {
            if (FFollowHome)
                F.Tree->scrollTo(F.Tree->currentIndex(), QAbstractItemView::PositionAtCenter);
        });
    };
    connect(F.Folders, &QAbstractItemModel::rowsInserted, this, follow);
    connect(F.Folders, &QAbstractItemModel::layoutChanged, this, follow);
    QTimer::singleShot(kFollowHomeMs, this, [this] { FFollowHome = false; });
}

void TFolderBrowser::ExplorerChanged() {
    // A stop that came before the scan had begun is repeated once the scan shows entries.
    if (FStopRequested && FScanning && F.Explorer->SearchThread()->Scanning())
        F.Explorer->SetFolder(QString(), false);
    const int n = F.Explorer->ItemCount();
    const QString text = n > 0       ? tr("%1 images").arg(n)
                         : FScanning ? tr("Searching, please wait...")
                                     : QString();
    if (OnStatusText) OnStatusText(text);
}

void TFolderBrowser::btnGoClick() {
    if (FScanning) {
        FStopRequested = true;
        F.Explorer->SetFolder(QString(), false);
        return;
    }
    F.Tree->setFocus();
    FolderSelected(false);
    const QString folder = SelectedFolder();
    if (folder.isEmpty()) return;
    FScanning = true;
    FStopRequested = false;
    F.Go->setText(tr("Stop"));
    F.Go->setEnabled(true);
    // Forgetting the folder first makes the same folder with a new mask a new scan.
    F.Explorer->SetFolder(QString(), false);
    F.Explorer->SetMask(searchMaskOf(F.Mask->text()));
    F.Explorer->SetFolder(folder, true);
    ExplorerChanged();
}

void TFolderBrowser::ExplorerFinished() {
    if (!FScanning) return;
    // The end of a scan this search replaced is not the end of the search.
    if (F.Explorer->SearchThread()->Scanning()) return;
    FScanning = false;
    FStopRequested = false;
    F.Go->setText(tr("Go..."));
    F.Go->setEnabled(F.Tree->currentIndex().isValid());
    ExplorerChanged();
}

bool TFolderBrowser::eventFilter(QObject* Watched, QEvent* Event) {
    // Only input events are looked at. The tree and its viewport pass their other events through
    // here too, also while the tree is being destroyed, when it can no longer be asked for its
    // viewport; input never arrives then.
    const QEvent::Type type = Event->type();
    if (type != QEvent::Wheel && type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return QObject::eventFilter(Watched, Event);
    const bool onTree = Watched == F.Tree || Watched == F.Tree->viewport();
    switch (type) {
    case QEvent::Wheel:
    case QEvent::KeyPress:
        if (onTree) FFollowHome = false;
        break;
    case QEvent::MouseButtonPress:
        if (Watched != F.Tree->viewport()) break;
        FFollowHome = false;
        // A right click selects the folder under the pointer before its menu opens.
        if (static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton) {
            const QModelIndex i =
                F.Tree->indexAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
            if (i.isValid()) F.Tree->setCurrentIndex(i);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}

} // namespace quillo
