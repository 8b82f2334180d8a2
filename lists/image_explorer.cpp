#include "lists/image_explorer.h"

#include "base/messagebox.h"
#include "lists/picture_item.h"
#include "lists/picture_list_model.h"
#include "lists/pictures.h"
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
    FSearchThread = std::make_unique<TSearchThread>(this, FFolderPictures.get());
    SetPicturesLock(FSearchThread->CollectionLock());
    FSearchThread->start(QThread::NormalPriority);
}

TImageExplorer::~TImageExplorer() {
    FSearchThread->Stop();
    // The thread may be waiting for this window to handle a clear; it sees the stop within
    // 10 ms and then frees nothing more.
    while (!FSearchThread->Done())
        QThread::msleep(10);
    FSearchThread->wait();
    // Messages still queued point at the thread's flags: they go before the thread does.
    QCoreApplication::removePostedEvents(this);
    FSearchThread.reset();
    SetPicturesLock(nullptr);
    FFolderPictures.reset();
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
        ShowMessageBox(QStringLiteral("The file \"%1\" already exists.").arg(newPath),
                       TMsgKind::mkInformation);
        NewCaption = old;
        return;
    }
    if (!p->RenameTo(newPath)) NewCaption = old;
}

} // namespace quillo
