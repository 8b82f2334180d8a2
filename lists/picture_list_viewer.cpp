// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/picture_list_viewer.h"

#include "album/picture_item.h"
#include "imaging/frm_image_viewer.h"
#include "lists/picture_list.h"
#include "platform/external_editor.h"

#include <QFileInfo>
#include <QPointer>

namespace quillo {

// Passes the viewer's calls on to the list by entry index, and installs the opener that shows the
// viewer and then, if it returns a file name, starts the editor on that file.
int TPictureListViewerSource::ItemCount() const {
    return FList->ItemCount();
}

QString TPictureListViewerSource::FileName(int Index) const {
    TPictureItem* p = FList->Picture(Index);
    return p ? p->FileName() : QString();
}

void TPictureListViewerSource::DeletePicture(int Index, bool Confirm) {
    FList->DeletePicture(Index, Confirm);
}

void TPictureListViewerSource::Reload(int Index) {
    if (TPictureItem* p = FList->Picture(Index)) p->Reload();
}

void InstallImageViewer() {
    TPictureList::SetViewerOpener([](TPictureList* List, int Index) {
        TPictureListViewerSource source(List);
        const QString edit = ShowImageViewer(source, Index, List->window());
        if (edit.isEmpty()) return;
        // The callback may run after the list was destroyed; the QPointer is then null, where a
        // plain pointer would dangle.
        const QPointer<TPictureList> list = List;
        LaunchEditor(edit, List->window(), [list, edit] {
            if (!list) return;
            // Looked up by file name, since entries may have moved or gone while the editor was
            // open.
            for (int i = 0; i < list->ItemCount(); ++i) {
                TPictureItem* p = list->Picture(i);
                if (!p || p->FileName() != edit) continue;
                if (QFileInfo::exists(edit))
                    p->Reload();
                else
                    list->DeletePicture(i, false);
                break;
            }
        });
    });
}

} // namespace quillo
