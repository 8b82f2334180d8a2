// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/options_viewer.h"

namespace quillo {

// Runs the viewer's handler and drops calls that arrive while it is running, which stops a handler
// that changes options from recursing.
void TOptionsViewer::Notify() {
    if (FBusy) return;
    // Clears the flag also when the handler throws.
    struct BusyGuard {
        bool& busy;
        ~BusyGuard() { busy = false; }
    } guard{FBusy};
    FBusy = true;
    if (FOnChange) FOnChange(this);
}

} // namespace quillo
