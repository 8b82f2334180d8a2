/*
 * Fills the template catalogue from disk: LoadFromFolder clears it and hands each entry of the
 * root to LoadTemplateFolder, which appends at most one template, while GetTemplate lends pointers
 * the catalogue still owns.
 */
#include "webalbum/album_templates.h"

#include "base/helper.h"

#include <QDir>

namespace quillo {

void TAlbumTemplates::LoadFromFolder(const QString& Root) {
    FItems.clear();
    const QString root = AddBackslash(Root);
    const QStringList entries = QDir(root).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Plain files are listed too, but no template is found inside them, so they add nothing.
    for (const QString& entry : entries)
        LoadTemplateFolder(root + entry);
}

void TAlbumTemplates::LoadTemplateFolder(const QString& Folder) {
    const QString folder = AddBackslash(Folder);
    const QStringList files =
        QDir(folder).entryList(QStringList{QStringLiteral("*.neotmpl")},
                               QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    if (files.isEmpty()) return;
    FItems.push_back(std::make_unique<TTemplate>(folder + files.first()));
}

TTemplate* TAlbumTemplates::GetTemplate(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[size_t(index)].get();
}

} // namespace quillo
