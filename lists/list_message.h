// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages posted to a picture list's window: the folder scan's worker posts the first three,
// the list posts WM_THUMBNAILREADY to itself. Posted QEvents, handled on the UI thread in order.
//   WM_PICTURESADDED   append entries for every picture not yet shown (coalesced: a poster
//                      keeps one waiting at most, see Pending)
//   WM_CLEARPICTURES   remove all entries
//   WM_PICTURESDONE    the scan ended
//   WM_THUMBNAILREADY  Item's thumbnail is complete; Item is an identity only, to be looked up
//                      among the list's pictures before any use (it may be gone already)
#include <QEvent>
#include <atomic>

namespace quillo {

class TPictureItem;

constexpr QEvent::Type WM_PICTURESADDED = QEvent::Type(QEvent::User + 0x401);
constexpr QEvent::Type WM_CLEARPICTURES = QEvent::Type(QEvent::User + 0x402);
constexpr QEvent::Type WM_PICTURESDONE = QEvent::Type(QEvent::User + 0x403);
constexpr QEvent::Type WM_THUMBNAILREADY = QEvent::Type(QEvent::User + 0x404);

class TListMessage : public QEvent {
public:
    // Pending, when given, is the poster's "one is waiting" flag: it is cleared when the message
    // is handled (Acknowledge) or dropped undelivered, so the poster may post again.
    TListMessage(QEvent::Type type, TPictureItem* item = nullptr,
                 std::atomic<bool>* pending = nullptr)
        : QEvent(type), Item(item), Pending(pending) {}
    ~TListMessage() override { Acknowledge(); }

    void Acknowledge() {
        if (Pending) Pending->store(false);
        Pending = nullptr;
    }

    TPictureItem* const Item;

private:
    std::atomic<bool>* Pending;
};

} // namespace quillo
