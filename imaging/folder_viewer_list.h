// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of one folder as the image viewer's list, for a picture opened from the desktop
// or the command line: the files of the folder whose extension is one of the program's picture
// extensions, in name order; or, for several pictures named at once, just those, in the order
// given. Deleting asks, removes the file and its entry.
// Thread: UI thread only.
#include "imaging/viewer_list.h"

#include <QStringList>

namespace quillo {

class TFolderViewerList : public TViewerList {
public:
    // The folder of FileName; Index() is FileName's position (0 when it is not a listed file).
    explicit TFolderViewerList(const QString& FileName);
    // One picture: its folder, as above. Several: those files (missing ones left out); Index()
    // is 0.
    static TFolderViewerList ForFiles(const QStringList& FileNames);
    int Index() const { return FIndex; }

    int ItemCount() const override { return int(FFiles.size()); }
    QString FileName(int Index) const override { return FFiles.value(Index); }
    void DeletePicture(int Index, bool Confirm) override;
    void Reload(int) override {}

private:
    TFolderViewerList() = default;
    QStringList FFiles;
    int FIndex = 0;
};

} // namespace quillo
