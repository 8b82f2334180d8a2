// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image viewer opened on a picture list: the list seen through the viewer's TViewerList,
// and the opener that TPictureList::ShowViewer calls for every list (folder pictures, album
// pictures, search results).
// Thread: UI thread only.
#include "imaging/viewer_list.h"

namespace quillo {

class TPictureList;

class TPictureListViewerSource : public TViewerList {
public:
    explicit TPictureListViewerSource(TPictureList* List) : FList(List) {}
    int ItemCount() const override;
    QString FileName(int Index) const override;
    void DeletePicture(int Index, bool Confirm) override;
    void Reload(int Index) override;

private:
    TPictureList* FList;
};

// Makes TPictureList::ShowViewer open the image viewer. After "Close and Edit" the picture is
// opened in the picture editor (waiting for it); then its thumbnail is rebuilt, or, when the
// editor removed the file, the picture leaves the list.
void InstallImageViewer();

} // namespace quillo
