// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/program_file_filter.h"

#include <QFileInfo>
#include <QFileSystemModel>

namespace quillo {

// Switches a proxy model between all rows and just folders and executables; after a change,
// invalidateFilter has the rows judged by filterAcceptsRow again.
void TProgramFileFilter::SetProgramsOnly(bool On) {
    if (On == FProgramsOnly) return;
    FProgramsOnly = On;
    invalidateFilter();
}

bool TProgramFileFilter::filterAcceptsRow(int SourceRow, const QModelIndex& SourceParent) const {
    if (!FProgramsOnly) return true;
    // Another kind of source model passes whole, as it offers no fileInfo.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QFileInfo file = files->fileInfo(files->index(SourceRow, 0, SourceParent));
    return file.isDir() || file.isExecutable();
}

} // namespace quillo
