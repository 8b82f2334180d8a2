#pragma once
// The picture list of one folder (optionally its whole subtree), filtered by an extension list
// and a file-name mask. Its scanning thread (TSearchThread) finds the files and fills the
// explorer's own collection; the list follows through the posted messages. OnFinished comes
// after each scan, after an abort, and at once when the same scan is requested again.
// Captions edited in place rename the files.
// Thread: UI thread; the scanning thread lives as long as the explorer.
#include "lists/picture_list.h"

#include <memory>

namespace quillo {

class TSearchThread;

class TImageExplorer : public TPictureList {
    Q_OBJECT
public:
    explicit TImageExplorer(QWidget* Owner = nullptr);
    ~TImageExplorer() override;

    // "|"-separated extensions such as ".jpg|.png".
    void SetExtensions(const QString& List);
    const QString& Extensions() const { return FExtensions; }
    // Empty means "*"; without a '.' the extensions are appended (see MatchesPictureMask).
    void SetMask(const QString& Mask);
    const QString& Mask() const { return FMask; }
    // An empty Path stops the running scan. A new path or recursion flag starts a scan; the
    // same request again only raises OnFinished.
    void SetFolder(const QString& Path, bool Recursive);
    const QString& Folder() const { return FFolder; }
    bool Recursive() const { return FRecursive; }

    // The scanning thread, for owners that tune it (benchmarks).
    TSearchThread* SearchThread() const { return FSearchThread.get(); }

    // Renames the entry's file to NewCaption in the same folder; refuses (and sets NewCaption
    // back) when that name is taken, holds a folder separator or the move fails.
    void CaptionEdited(int Index, QString& NewCaption) override;

private:
    std::unique_ptr<TPictures> FFolderPictures;
    std::unique_ptr<TSearchThread> FSearchThread;
    QString FExtensions;
    QString FMask;
    QString FFolder;
    bool FRecursive = false;
};

} // namespace quillo
