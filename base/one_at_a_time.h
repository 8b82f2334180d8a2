// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Only one run of this kind at a time" for runs that have no window object of their own to
// ask (a window class derives from TOnlyInstance instead, only_instance.h): each kind keeps an
// open flag, and a TOneAtATime sets it for its own lifetime when it was clear. A second request
// while the first run is on gets a guard that is not Acquired() and does nothing.
//     static bool open = false;          // one flag per kind
//     TOneAtATime once(open);
//     if (!once.Acquired()) return;       // already open
//     Opener(List, Index);                // the flag is cleared on every way out
// Thread: UI thread (the flags are plain).
namespace quillo {

class TOneAtATime {
public:
    explicit TOneAtATime(bool& OpenFlag) : FFlag(OpenFlag), FAcquired(!OpenFlag) {
        if (FAcquired) FFlag = true;
    }
    ~TOneAtATime() {
        if (FAcquired) FFlag = false;
    }
    TOneAtATime(const TOneAtATime&) = delete;
    TOneAtATime& operator=(const TOneAtATime&) = delete;

    bool Acquired() const { return FAcquired; }

private:
    bool& FFlag;
    const bool FAcquired;
};

} // namespace quillo
