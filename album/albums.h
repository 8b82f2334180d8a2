// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The collection of the user's albums: one TAlbum per visible subfolder of the albums root
// (the documents folder + "My Albums/"), in the order found or added.
// Ownership: owns its albums; deleting an entry deletes the album's folder too.
// Failure: an album that cannot be opened at load time is reported with one warning box and
// stays in the collection as Open left it; LoadError keeps the box's message.
// Thread: UI thread only.
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quillo {

class TAlbum;

class TAlbums {
public:
    using TNotifyEvent = std::function<void(TAlbums* Sender)>;
    using TAlbumChangeEvent = std::function<void(TAlbums* Sender, TAlbum* Album)>;

    // The user's albums root, created when missing, then LoadAlbums.
    TAlbums();
    // The same with another root folder (tests, benchmarks).
    explicit TAlbums(const QString& RootPath);
    ~TAlbums();
    TAlbums(const TAlbums&) = delete;
    TAlbums& operator=(const TAlbums&) = delete;

    // The documents folder + "My Albums/".
    static QString DefaultRootPath();

    const QString& RootPath() const { return FRootPath; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TAlbum* Items(int Index) const;

    // Takes ownership; raises OnChange. Does not look for the album among those present.
    void Add(TAlbum* Album);
    // Deletes the album's folder (to the Trash where there is one: TAlbum::DeleteFolder), frees
    // the album, raises OnChange. A failure leaves the album in the collection.
    void Delete(int Index);
    int IndexOf(const TAlbum* Album) const;
    // The first album whose title matches with ASCII letters compared without case.
    TAlbum* FindByTitle(const QString& Title) const;
    void AlbumChanged(TAlbum* Sender);
    void LoadAlbums();
    // Why Album could not be opened when the collection was loaded; empty when it opened.
    QString LoadError(const TAlbum* Album) const;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
    const TAlbumChangeEvent& OnAlbumChange() const { return FOnAlbumChange; }
    void SetOnAlbumChange(TAlbumChangeEvent Handler) { FOnAlbumChange = std::move(Handler); }

private:
    std::vector<std::unique_ptr<TAlbum>> FItems;
    std::vector<std::pair<const TAlbum*, QString>> FLoadErrors;
    QString FRootPath;
    TNotifyEvent FOnChange;
    TAlbumChangeEvent FOnAlbumChange;
};

// Equal when ASCII letters are compared without case and every other character exactly.
bool SameTextAscii(const QString& A, const QString& B);

} // namespace quillo
