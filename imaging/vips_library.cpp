// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/vips_library.h"

#include "base/message_handler.h"
#include "base/run_time_library.h"

#include <QCoreApplication>

namespace quillo {

namespace {

QUILLO_RUN_TIME_RESOLVER(resolve, TVipsLibrary, QUILLO_VIPS_FUNCTIONS)

// libvips' warnings ("VIPS-WARNING **: ...") join the other libraries' messages.
void logVips(const gchar* Domain, GLogLevelFlags, const gchar* Message, gpointer) {
    qCInfo(lcLibraries, "%s: %s", Domain, Message);
}

} // namespace

const TVipsLibrary* TVipsLibrary::Open(QString* Error) {
    static TRunTimeLibrary library({{"vips", "42"}});
    static const TVipsLibrary functions = resolve(library);
    static const bool started = [] {
        if (!library.IsComplete()) return false;
        functions.log_set_handler("VIPS", GLogLevelFlags(G_LOG_LEVEL_MASK), logVips, nullptr);
        if (functions.init("quillo") != 0) return false;
        // Our two decode workers are the parallelism; cached operations would keep pictures.
        functions.concurrency_set(1);
        functions.cache_set_max(0);
        return true;
    }();
    if (started) return &functions;
    if (Error)
        *Error = library.IsComplete()
                     ? QCoreApplication::translate("Imaging", "libvips did not start")
                     : library.Error();
    return nullptr;
}

} // namespace quillo
