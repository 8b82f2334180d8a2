// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/picture_pages.h"

#include "base/exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <algorithm>

namespace quillo {

// Counts a picture's pages through Qt's image reader and turns a count above one into an
// exception, so a caller must run the check before it writes.
int PicturePageCount(const QString& FileName) {
    if (FileName.isEmpty()) return 1;
    QImageReader reader(FileName);
    // Qt answers 0 or -1 when it has no count; raised to 1, such files pass RefuseSeveralPages.
    return std::max(1, reader.imageCount());
}

QString SeveralPagesMessage(const QString& FileName, int Pages) {
    return QCoreApplication::translate(
               "Imaging", "\"%1\" holds %2 pages, and only its first page can be edited: the "
                          "file was left as it was, and nothing was written.")
        .arg(QDir::toNativeSeparators(FileName))
        .arg(Pages);
}

void RefuseSeveralPages(const QString& FileName) {
    if (const int pages = PicturePageCount(FileName); pages > 1)
        throw Exception(SeveralPagesMessage(FileName, pages));
}

} // namespace quillo
