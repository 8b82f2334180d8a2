// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The libvips functions the big-picture reader uses, from libvips opened on first use
// (base/run_time_library.h) rather than linked: it brings some hundred libraries of its own, and
// only pictures too big to decode whole need it. Names follow libvips' without "vips_"; the two
// GLib functions come through libvips' own dependencies.
//
// Thread: Open may be called from any thread; the table is made once, libvips is started once
// (one worker thread per pipeline, no operation cache), and the table never changes.
#include <QString>
// GLib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <vips/vips.h>
#pragma pop_macro("signals")

namespace quillo {

struct TVipsLibrary {
    int (*init)(const char*);
    void (*cache_set_max)(int);
    void (*concurrency_set)(int);
    VipsSource* (*source_new_from_descriptor)(int);
    VipsSource* (*source_new_from_memory)(const void*, size_t);
    VipsImage* (*image_new_from_source)(VipsSource*, const char*, ...);
    int (*thumbnail_source)(VipsSource*, VipsImage**, int, ...);
    int (*colourspace)(VipsImage*, VipsImage**, VipsInterpretation, ...);
    int (*cast_uchar)(VipsImage*, VipsImage**, ...);
    int (*flatten)(VipsImage*, VipsImage**, ...);
    VipsArrayDouble* (*array_double_new)(const double*, int);
    void (*area_unref)(VipsArea*);
    gboolean (*image_hasalpha)(VipsImage*);
    int (*image_get_width)(const VipsImage*);
    int (*image_get_height)(const VipsImage*);
    int (*image_get_bands)(const VipsImage*);
    void* (*image_write_to_memory)(VipsImage*, size_t*);
    const char* (*error_buffer)();
    void (*error_clear)();
    void (*object_unref)(gpointer);
    void (*free)(gpointer);
    guint (*log_set_handler)(const gchar*, GLogLevelFlags, GLogFunc, gpointer);

    // The table, libvips opened and started the first time; nullptr when it cannot be opened,
    // lacks a function or does not start (Error then says why).
    static const TVipsLibrary* Open(QString* Error = nullptr);
};

} // namespace quillo
