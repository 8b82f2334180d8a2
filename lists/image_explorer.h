// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture list of one folder (optionally its whole subtree), filtered by an extension list
// and a file-name mask. The scanning thread (TSearchThread) finds the files; the explorer makes
// their items, owns them and frees them, all on the UI thread, as the thread's posted messages
// arrive. OnFinished comes after each scan, after an abort, and at once when the same scan is
// requested again. Captions edited in place rename the files. Thread: UI thread; the scanning
// thread lives as long as the explorer, and once the explorer is destroyed nothing of the scan is
// delivered any more.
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

protected:
    void customEvent(QEvent* Event) override;
    void TakeFoundPictures() override;

private:
    std::unique_ptr<TPictures> FFolderPictures;
    std::unique_ptr<TSearchThread> FSearchThread;
    QString FExtensions;
    QString FMask;
    QString FFolder;
    bool FRecursive = false;
    // The scan whose items are shown: the number of WM_CLEARPICTURES handled.
    quint64 FShownScan = 0;
};

} // namespace quillo
