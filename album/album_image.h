// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One picture of an album: a copy of the user's picture inside the album folder, with its own
// caption, place, dates, keywords and description. Every change reaches the album, which writes
// its album file at once.
// Ownership: owned by the album's TPictures; refers to its album without owning it.
// Thread: UI thread only.
#include "album/picture_item.h"
#include "base/datetime.h"

#include <functional>

namespace quillo {

class TAlbum;

class TAlbumImage : public TPictureItem {
public:
    // Added and Date start as the current time.
    explicit TAlbumImage(TAlbum* Album);
    // The same with the current time given: reading many pictures asks for it once.
    TAlbumImage(TAlbum* Album, TDateTime Now);
    ~TAlbumImage() override;

    // Called with every album picture just before it is freed, whatever frees it (a deleted
    // picture or album, a cut, an edit from outside): holders of pointers to album pictures
    // (the search results) forget them here. Listeners must not free pictures themselves.
    // UI thread only, like the pictures.
    using TFreedListener = std::function<void(TAlbumImage* Image)>;
    static int AddFreedListener(TFreedListener Listener);
    static void RemoveFreedListener(int Id);

    TAlbum* Album() const { return FAlbum; }

    // Names the file inside the album folder; the full path follows the album's folder.
    // Raises no change event.
    QString GetImageFileName() const { return FImageFileName; }
    void SetImageFileName(const QString& Value);

    TDateTime Added() const { return FAdded; }
    void SetAdded(TDateTime Value);
    const QString& Place() const { return FPlace; }
    void SetPlace(const QString& Value);
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value);
    const QString& Keywords() const { return FKeywords; }
    void SetKeywords(const QString& Value);
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Value);

    // Caption, file type, pixel size, place, date and description, lines joined by "\r\n".
    // Blocks until the picture has been decoded once.
    QString GetInfoText() override;

    // Does nothing while the picture is being read from the album file.
    void Changed() override;

    // Component name and the stored designer position, kept only for files from elsewhere.
    QString Name;
    qint32 Tag = 0;

private:
    friend class TAlbumReader;

    TAlbum* FAlbum;
    QString FImageFileName;
    TDateTime FAdded;
    QString FPlace;
    TDateTime FDate;
    QString FKeywords;
    QString FDescription;
    bool FLoading = false;
};

} // namespace quillo
