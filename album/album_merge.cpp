// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_merge.h"

#include "album/album.h"
#include "album/album_image.h"

#include <QHash>

namespace quillo {

namespace {

// Keyed by the exact file name. The pictures stay owned by Album, so the map must not outlive
// them; should a name occur twice, the later picture wins.
QHash<QString, const TAlbumImage*> byFileName(const TAlbum& Album) {
    QHash<QString, const TAlbumImage*> map;
    for (int i = 0; i < Album.Images().Count(); ++i)
        map.insert(Album.Image(i)->GetImageFileName(), Album.Image(i));
    return map;
}

// Ours takes Theirs' value where Ours still holds Base's.
template <typename Value, typename Set>
bool take(const Value& ours, const Value& base, const Value& theirs, Set set) {
    // False means nothing was set: ours has changed since Base and wins, or both sides already
    // agree. With Base "A" and Theirs "B", ours "A" becomes "B", while ours "C" stays.
    if (ours != base || ours == theirs) return false;
    set(theirs);
    return true;
}

bool mergePicture(TAlbumImage& ours, const TAlbumImage& base, const TAlbumImage& theirs) {
    bool changed = false;
    // The |= runs every take; a short-circuiting || would stop merging after the first property
    // that changed.
    changed |= take(ours.Caption(), base.Caption(), theirs.Caption(),
                    [&](const QString& v) { ours.SetCaption(v); });
    changed |=
        take(ours.Added(), base.Added(), theirs.Added(), [&](TDateTime v) { ours.SetAdded(v); });
    changed |= take(ours.Place(), base.Place(), theirs.Place(),
                    [&](const QString& v) { ours.SetPlace(v); });
    changed |= take(ours.Date(), base.Date(), theirs.Date(), [&](TDateTime v) { ours.SetDate(v); });
    changed |= take(ours.Keywords(), base.Keywords(), theirs.Keywords(),
                    [&](const QString& v) { ours.SetKeywords(v); });
    changed |= take(ours.Description(), base.Description(), theirs.Description(),
                    [&](const QString& v) { ours.SetDescription(v); });
    return changed;
}

// The result belongs to the caller until it is added to a list. No change handler is attached yet,
// so these setters do not reach the album.
TAlbumImage* copyPicture(TAlbum& album, const TAlbumImage& from) {
    auto* image = new TAlbumImage(&album, from.Added());
    image->SetImageFileName(from.GetImageFileName());
    image->SetCaption(from.Caption());
    image->SetAdded(from.Added());
    image->SetPlace(from.Place());
    image->SetDate(from.Date());
    image->SetKeywords(from.Keywords());
    image->SetDescription(from.Description());
    image->Tag = from.Tag;
    image->Name = from.Name;
    return image;
}

} // namespace

bool MergeAlbumChanges(TAlbum& Ours, const TAlbum& Base, const TAlbum& Theirs) {
    bool changed = false;
    changed |= take(Ours.Description(), Base.Description(), Theirs.Description(),
                    [&](const QString& v) { Ours.SetDescription(v); });
    changed |= take(Ours.AlbumType(), Base.AlbumType(), Theirs.AlbumType(),
                    [&](TAlbumType v) { Ours.SetAlbumType(v); });
    changed |= take(Ours.Keywords(), Base.Keywords(), Theirs.Keywords(),
                    [&](const QString& v) { Ours.SetKeywords(v); });
    changed |= take(Ours.Date(), Base.Date(), Theirs.Date(), [&](TDateTime v) { Ours.SetDate(v); });

    const auto base = byFileName(Base);
    const auto theirs = byFileName(Theirs);
    QHash<QString, TAlbumImage*> ours;
    // Backwards, because Delete(i) shifts only the pictures behind i, which are already done.
    for (int i = Ours.Images().Count() - 1; i >= 0; --i) {
        TAlbumImage* image = Ours.Image(i);
        const QString name = image->GetImageFileName();
        // Null when the name is missing. A picture that Base lacks is our own addition and is left
        // alone, even when Theirs has one of the same name.
        const TAlbumImage* was = base.value(name);
        const TAlbumImage* now = theirs.value(name);
        if (was && !now) { // removed by them
            Ours.Images().Delete(i);
            changed = true;
            continue;
        }
        if (was && now) changed |= mergePicture(*image, *was, *now);
        ours.insert(name, image);
    }
    // With a and b in Base, a and c in Ours, b and d in Theirs, the loop above removed a and kept
    // c. Here b is skipped because we removed it, and d is appended, leaving c and d.
    for (int i = 0; i < Theirs.Images().Count(); ++i) {
        const TAlbumImage* image = Theirs.Image(i);
        const QString name = image->GetImageFileName();
        if (ours.contains(name) || base.contains(name)) continue; // ours, or removed by us
        TAlbumImage* copy = copyPicture(Ours, *image);
        // Attached only after copying, so later edits report to the album but the copying itself
        // does not.
        copy->SetOnChange([&Ours](TPictureItem* sender) { Ours.ImageChanged(sender); });
        Ours.Images().Add(copy);
        changed = true;
    }
    return changed;
}

} // namespace quillo
