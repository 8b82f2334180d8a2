// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browse_for_folder.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace quillo {

// Runs Qt's modal folder dialog with Path as both starting point and result, assigning it just
// once a folder has been picked, since a cancelled dialog returns an empty string.
bool BrowseForFolder(const QString& Title, const QString& RootPath, QString& Path) {
    const QString start = QFileInfo(Path).isDir() ? Path : RootPath;
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Title,
                                                             start, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) return false;
    Path = chosen;
    return true;
}

} // namespace quillo
