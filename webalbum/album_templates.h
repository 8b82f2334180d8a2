// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The template catalogue: every direct subfolder of the templates root that holds a ".neotmpl"
// file contributes one template, in the order the folder enumeration returns them (no sorting).
// The catalogue owns its templates; LoadFromFolder and destruction free them, so templates
// obtained before a reload must not be used after it. Thread: UI thread (the main thread in
// quillo-cli); a running publishing job reads its template on its worker, so no reload then.
#include "webalbum/template.h"

#include <memory>
#include <vector>

namespace quillo {

class TAlbumTemplates {
public:
    TAlbumTemplates() = default;
    TAlbumTemplates(const TAlbumTemplates&) = delete;
    TAlbumTemplates& operator=(const TAlbumTemplates&) = delete;

    // Discards all templates, then loads each entry of Root. A missing root leaves the catalogue
    // empty. A template that fails to parse throws; the templates loaded before it stay.
    void LoadFromFolder(const QString& Root);
    // Appends the template of the first "*.neotmpl" file found directly in Folder, if any.
    void LoadTemplateFolder(const QString& Folder);

    int Count() const { return int(FItems.size()); }
    // nullptr for an index outside 0..Count()-1.
    TTemplate* GetTemplate(int index) const;

private:
    std::vector<std::unique_ptr<TTemplate>> FItems;
};

} // namespace quillo
