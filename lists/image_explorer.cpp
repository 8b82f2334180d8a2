// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/image_explorer.h"

#include "album/picture_item.h"
#include "album/pictures.h"
#include "base/messagebox.h"
#include "lists/image_item.h"
#include "lists/list_message.h"
#include "lists/picture_list_model.h"
#include "lists/search_thread.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace quillo {

TImageExplorer::TImageExplorer(QWidget* Owner)
    : TPictureList(Owner), FFolderPictures(std::make_unique<TPictures>()) {
    SetPictures(FFolderPictures.get());
    SetThumbWidth(64);
    SetThumbHeight(64);
    FSearchThread = std::make_unique<TSearchThread>(this);
    FSearchThread->start(QThread::NormalPriority);
}

TImageExplorer::~TImageExplorer() {
    FSearchThread->Stop();
    FSearchThread->wait();
    // Messages still queued point at the thread's flags: they go before the thread does.
    QCoreApplication::removePostedEvents(this);
    FSearchThread.reset();
    // The entries go before the items they show.
    Model()->RemoveAll();
    FFolderPictures.reset();
}

void TImageExplorer::customEvent(QEvent* Event) {
    switch (int(Event->type())) {
    case WM_CLEARPICTURES:
        TPictureList::customEvent(Event); // the entries first, then the items they showed
        FFolderPictures->Clear();
        ++FShownScan;
        // Names of this scan may have waited behind an earlier added message that could not
        // take them yet; they get entries like any others.
        TakeFoundPictures();
        if (FFolderPictures->Count() > 0)
            QCoreApplication::postEvent(this, new TListMessage(WM_PICTURESADDED));
        break;
    default:
        TPictureList::customEvent(Event);
    }
}

void TImageExplorer::TakeFoundPictures() {
    for (const QString& name : FSearchThread->TakeFound(FShownScan))
        FFolderPictures->Add(new TImageItem(name));
}

void TImageExplorer::SetExtensions(const QString& List) {
    if (List == FExtensions) return;
    FExtensions = List;
    FSearchThread->SetExtensions(List);
}

void TImageExplorer::SetMask(const QString& Mask) {
    if (Mask == FMask) return;
    FMask = Mask;
    FSearchThread->SetMask(Mask);
}

void TImageExplorer::SetFolder(const QString& Path, bool Recursive) {
    if (Path.isEmpty()) {
        FFolder.clear();
        FSearchThread->Abort();
        return;
    }
    if (Path != FFolder || (Recursive != FRecursive && QFileInfo(Path).isDir())) {
        FFolder = Path;
        FRecursive = Recursive;
        FSearchThread->Abort();
        FSearchThread->StartScan(Path, Recursive);
        return;
    }
    DoFinished();
}

void TImageExplorer::CaptionEdited(int Index, QString& NewCaption) {
    TPictureItem* p = Picture(Index);
    const QString old = Model()->Caption(Index);
    if (!p || NewCaption == old) return;
    // The caption is a file name: a separator would move the file elsewhere.
    if (NewCaption.isEmpty() || NewCaption.contains(QLatin1Char('/')) ||
        NewCaption == QLatin1String(".") || NewCaption == QLatin1String("..")) {
        NewCaption = old;
        return;
    }
    const QString newPath = QFileInfo(p->FileName()).absolutePath() + QLatin1Char('/') + NewCaption;
    if (QFileInfo::exists(newPath)) {
        ShowMessageBox(tr("The file \"%1\" already exists.").arg(newPath), TMsgKind::mkInformation);
        NewCaption = old;
        return;
    }
    if (!p->RenameTo(newPath)) NewCaption = old;
}

} // namespace quillo
