// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/dropped_files.h"

#include "album/album.h"
#include "album/album_creation.h"
#include "base/globals.h"
#include "base/mask_match.h"
#include "base/progress.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillo {

TDroppedFiles SortDroppedFiles(const QList<QUrl>& Urls) {
    static const QStringList extensions = SplitExtensions(PictureExtensions);
    TDroppedFiles files;
    for (const QUrl& url : Urls) {
        if (!url.isLocalFile()) {
            files.Refused << url.toDisplayString();
            continue;
        }
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        // Tested before the name, so a folder called "trip.jpg" counts as a folder. A path that
        // does not exist is neither folder nor file and ends up in Refused.
        if (info.isDir())
            files.Folders << path;
        else if (info.isFile() && MatchesPictureMask(info.fileName(), QString(), extensions))
            files.Pictures << path;
        else
            files.Refused << path;
    }
    return files;
}

QStringList AddDroppedFiles(TAlbum& Album, const TDroppedFiles& Files) {
    // Refused entries come first in the result, followed by pictures that failed to copy.
    QStringList notAdded = Files.Refused;
    if (!Files.Pictures.isEmpty()) {
        ProgressGuard progress(QCoreApplication::translate("DroppedFiles", "Copying images..."),
                               false);
        WithinUpdate(Album, [&] {
            int done = 0;
            for (const QString& file : Files.Pictures) {
                // A failed copy is noted and the loop carries on with the next file.
                // completeBaseName cuts at the last dot only: "lake.old.jpg" gets the caption
                // "lake.old".
                if (!Album.AddImage(file, QFileInfo(file).completeBaseName())) notAdded << file;
                // Multiplies before dividing, as integer division would otherwise give 0 until the
                // last file: three files report 33, 66 and 100.
                SetProgress(++done * 100 / int(Files.Pictures.size()));
            }
        });
    }
    for (const QString& folder : Files.Folders)
        AddPicturesFromFolder(Album, folder);
    return notAdded;
}

QString DroppedFilesMessage(const QStringList& NotAdded) {
    QStringList lines;
    for (const QString& file : NotAdded)
        lines << QCoreApplication::translate("DroppedFiles", "Cannot copy \"%1\" into the album.")
                     .arg(file);
    // Joining puts the line break between messages only, so the text has none at its end.
    return lines.join(QLatin1Char('\n'));
}

} // namespace quillo
