// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/web_addresses.h"

#include <QDesktopServices>
#include <QUrl>

namespace quillo {

namespace {
// Passes a web address to the opener held in one function-local slot, or to QDesktopServices while
// that slot is empty; swapping the slot's content redirects later calls.
OpenWebAddressHook& hookSlot() {
    static OpenWebAddressHook hook;
    return hook;
}
} // namespace

OpenWebAddressHook SetOpenWebAddressHook(OpenWebAddressHook Hook) {
    return std::exchange(hookSlot(), std::move(Hook));
}

void OpenWebAddress(const QString& Url) {
    if (const OpenWebAddressHook& hook = hookSlot())
        hook(Url);
    else
        QDesktopServices::openUrl(QUrl(Url));
}

} // namespace quillo
