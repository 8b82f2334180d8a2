// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An observer of the settings store. Its handler runs for every change of any option; it reads
// Options->LastChanged() to learn which. A change made from inside the handler does not call the
// same viewer again (other viewers are still called).
// Thread: UI thread only. Owned by whoever registers it, who also unregisters it.
#include <functional>

namespace quillo {

class TOptionsViewer {
public:
    using TNotifyEvent = std::function<void(TOptionsViewer* Sender)>;

    TOptionsViewer() = default;
    explicit TOptionsViewer(TNotifyEvent Handler) : FOnChange(std::move(Handler)) {}

    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
    bool Busy() const { return FBusy; }
    void Notify();

private:
    TNotifyEvent FOnChange;
    bool FBusy = false;
};

} // namespace quillo
