// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The libvips functions the big-picture reader uses, from libvips opened on first use
// (base/run_time_library.h) rather than linked: it brings some hundred libraries of its own, and
// only pictures too big to decode whole need it. Names follow libvips' without "vips_"; the two
// GLib functions come through libvips' own dependencies.
//
// Thread: Open may be called from any thread; the table is made once, libvips is started once
// (one worker thread per pipeline, no operation cache), and the table never changes.
#include "base/run_time_library.h"

#include <QString>
// GLib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <vips/vips.h>
#pragma pop_macro("signals")

namespace quillo {

// One line per function: X(member, the library's function).
#define QUILLO_VIPS_FUNCTIONS(X)                                                                   \
    X(init, vips_init)                                                                             \
    X(cache_set_max, vips_cache_set_max)                                                           \
    X(concurrency_set, vips_concurrency_set)                                                       \
    X(source_new_from_descriptor, vips_source_new_from_descriptor)                                 \
    X(source_new_from_memory, vips_source_new_from_memory)                                         \
    X(image_new_from_source, vips_image_new_from_source)                                           \
    X(thumbnail_source, vips_thumbnail_source)                                                     \
    X(colourspace, vips_colourspace)                                                               \
    X(cast_uchar, vips_cast_uchar)                                                                 \
    X(flatten, vips_flatten)                                                                       \
    X(array_double_new, vips_array_double_new)                                                     \
    X(area_unref, vips_area_unref)                                                                 \
    X(image_hasalpha, vips_image_hasalpha)                                                         \
    X(image_get_width, vips_image_get_width)                                                       \
    X(image_get_height, vips_image_get_height)                                                     \
    X(image_get_bands, vips_image_get_bands)                                                       \
    X(image_write_to_memory, vips_image_write_to_memory)                                           \
    X(error_buffer, vips_error_buffer)                                                             \
    X(error_clear, vips_error_clear)                                                               \
    X(object_unref, g_object_unref)                                                                \
    X(free, g_free)                                                                                \
    X(log_set_handler, g_log_set_handler)

struct TVipsLibrary {
    QUILLO_VIPS_FUNCTIONS(QUILLO_RUN_TIME_MEMBER)

    // The table, libvips opened and started the first time; nullptr when it cannot be opened,
    // lacks a function or does not start (Error then says why).
    static const TVipsLibrary* Open(QString* Error = nullptr);
};

} // namespace quillo
