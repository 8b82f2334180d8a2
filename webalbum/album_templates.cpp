// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/album_templates.h"

#include "base/helper.h"

#include <QDir>

namespace quillo {

void TAlbumTemplates::LoadFromFolder(const QString& Root) {
    FItems.clear();
    const QString root = AddBackslash(Root);
    const QStringList entries = QDir(root).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Entries may also be plain files. Listing such a path as a folder finds nothing, so it adds
    // no template and needs no check here.
    for (const QString& entry : entries)
        LoadTemplateFolder(root + entry);
}

void TAlbumTemplates::LoadTemplateFolder(const QString& Folder) {
    const QString folder = AddBackslash(Folder);
    // The first regular file of the name: a FIFO, device or socket so named is no template.
    const QFileInfoList files =
        QDir(folder).entryInfoList(QStringList{QStringLiteral("*.neotmpl")},
                                   QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        if (!file.isFile()) continue;
        // The template is constructed before it is appended, so a constructor that throws leaves
        // the list as it was.
        FItems.push_back(std::make_unique<TTemplate>(folder + file.fileName()));
        return;
    }
}

TTemplate* TAlbumTemplates::GetTemplate(int index) const {
    // Checked before the cast: -1 as a size_t would be a huge index far beyond the vector's end.
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[size_t(index)].get();
}

} // namespace quillo
