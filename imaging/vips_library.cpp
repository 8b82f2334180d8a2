// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/vips_library.h"

#include "base/message_handler.h"
#include "base/run_time_library.h"

namespace quillo {

namespace {

TVipsLibrary resolve(TRunTimeLibrary& Library) {
    TVipsLibrary f{};
    Library.Resolve("vips_init", f.init);
    Library.Resolve("vips_cache_set_max", f.cache_set_max);
    Library.Resolve("vips_concurrency_set", f.concurrency_set);
    Library.Resolve("vips_source_new_from_descriptor", f.source_new_from_descriptor);
    Library.Resolve("vips_source_new_from_memory", f.source_new_from_memory);
    Library.Resolve("vips_image_new_from_source", f.image_new_from_source);
    Library.Resolve("vips_thumbnail_source", f.thumbnail_source);
    Library.Resolve("vips_colourspace", f.colourspace);
    Library.Resolve("vips_cast_uchar", f.cast_uchar);
    Library.Resolve("vips_flatten", f.flatten);
    Library.Resolve("vips_array_double_new", f.array_double_new);
    Library.Resolve("vips_area_unref", f.area_unref);
    Library.Resolve("vips_image_hasalpha", f.image_hasalpha);
    Library.Resolve("vips_image_get_width", f.image_get_width);
    Library.Resolve("vips_image_get_height", f.image_get_height);
    Library.Resolve("vips_image_get_bands", f.image_get_bands);
    Library.Resolve("vips_image_write_to_memory", f.image_write_to_memory);
    Library.Resolve("vips_error_buffer", f.error_buffer);
    Library.Resolve("vips_error_clear", f.error_clear);
    Library.Resolve("g_object_unref", f.object_unref);
    Library.Resolve("g_free", f.free);
    Library.Resolve("g_log_set_handler", f.log_set_handler);
    return f;
}

// libvips' warnings ("VIPS-WARNING **: ...") join the other libraries' messages.
void logVips(const gchar* Domain, GLogLevelFlags, const gchar* Message, gpointer) {
    qCInfo(lcLibraries, "%s: %s", Domain, Message);
}

} // namespace

const TVipsLibrary* TVipsLibrary::Open(QString* Error) {
    static TRunTimeLibrary library({{"vips", 42}});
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
        *Error = library.IsComplete() ? QStringLiteral("libvips did not start") : library.Error();
    return nullptr;
}

} // namespace quillo
