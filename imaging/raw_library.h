// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The LibRaw functions the raw codec uses (its C interface), from LibRaw opened the first time
// a raw file is met (base/run_time_library.h) rather than linked: its relocations were part of
// every start of both programs. Names follow LibRaw's without "libraw_".
//
// Thread: Open may be called from any thread; the table is made once and never changes. The
// library is LibRaw's thread-safe build: each libraw_data_t is used by one thread at a time.
#include "base/run_time_library.h"

#include <QString>
#include <libraw/libraw.h>

namespace quillo {

// One line per function: X(member, the library's function).
#define QUILLO_RAW_FUNCTIONS(X)                                                                    \
    X(init, libraw_init)                                                                           \
    X(close, libraw_close)                                                                         \
    X(open_file, libraw_open_file)                                                                 \
    X(unpack, libraw_unpack)                                                                       \
    X(unpack_thumb, libraw_unpack_thumb)                                                           \
    X(dcraw_process, libraw_dcraw_process)                                                         \
    X(dcraw_make_mem_image, libraw_dcraw_make_mem_image)                                           \
    X(dcraw_clear_mem, libraw_dcraw_clear_mem)                                                     \
    X(strerror, libraw_strerror)

struct TRawLibrary {
    QUILLO_RAW_FUNCTIONS(QUILLO_RUN_TIME_MEMBER)

    // The table, LibRaw opened the first time; nullptr when it cannot be opened or lacks a
    // function (Error then says why).
    static const TRawLibrary* Open(QString* Error = nullptr);
};

} // namespace quillo
