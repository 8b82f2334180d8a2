// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/folder_viewer_list.h"

#include "base/globals.h"
#include "base/messagebox.h"
#include "base/natural_order.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace quillo {

// Builds the viewer's list of absolute file paths, either from the folder around one picture or
// from several names given together, and drops entries as files are deleted. ForFiles hands a
// single name to the folder constructor and otherwise fills an empty list itself, leaving the
// start position FIndex at 0.
TFolderViewerList::TFolderViewerList(const QString& FileName) {
    const QFileInfo picture(FileName);
    QStringList patterns;
    for (const QString& ext : PictureExtensions.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        patterns << QLatin1Char('*') + ext;
    QDir folder = picture.absoluteDir();
    folder.setNameFilters(patterns);
    const QFileInfoList entries = folder.entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo& e : entries)
        FFiles << e.absoluteFilePath();
    SortNatural(FFiles); // one folder: the names decide
    // A picture named explicitly is shown even when its extension is not in the list.
    FIndex = int(FFiles.indexOf(picture.absoluteFilePath()));
    if (FIndex < 0 && picture.isFile()) {
        FFiles.prepend(picture.absoluteFilePath());
        FIndex = 0;
    }
    // A name that is no existing file is still at -1 here; the list then starts at 0, even when it
    // is empty.
    FIndex = std::max(FIndex, 0);
}

TFolderViewerList TFolderViewerList::ForFiles(const QStringList& FileNames) {
    if (FileNames.size() == 1) return TFolderViewerList(FileNames.first());
    TFolderViewerList list;
    for (const QString& name : FileNames) {
        const QFileInfo file(name);
        // Compared as absolute paths, so a relative and a full name of one file give one entry, at
        // the place of the first.
        if (file.isFile() && !list.FFiles.contains(file.absoluteFilePath()))
            list.FFiles << file.absoluteFilePath();
    }
    return list;
}

void TFolderViewerList::DeletePicture(int Index, bool Confirm) {
    if (Index < 0 || Index >= FFiles.size()) return;
    const QString file = FFiles[Index];
    const QString name = QFileInfo(file).fileName();
    if (Confirm && ShowMessageBox(QCoreApplication::translate(
                                      "Imaging", "This will remove the file \"%1\". Continue?")
                                      .arg(name),
                                  TMsgKind::mkQuestion) != TMsgResult::mrYes)
        return;
    // A file that has already gone counts as deleted: remove is skipped and just the entry goes.
    if (QFile target(file); QFileInfo::exists(file) && !target.remove()) {
        ShowMessageBox(QCoreApplication::translate("Imaging", "Error deleting \"%1\".").arg(name) +
                           QLatin1Char(' ') + target.errorString(),
                       TMsgKind::mkWarning);
        return;
    }
    // A refused or failed deletion has returned by now, with the list as it was.
    FFiles.removeAt(Index);
}

} // namespace quillo
