// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SANE functions the scanner code uses, from libsane opened on first use
// (base/run_time_library.h) rather than linked. Names follow SANE's without "sane_".
//
// Thread: Open may be called from any thread; the table is made once and never changes.
#include "base/run_time_library.h"

#include <QString>
#include <sane/sane.h>

namespace quillo {

// One line per function: X(member, the library's function).
#define QUILLO_SANE_FUNCTIONS(X)                                                                   \
    X(init, sane_init)                                                                             \
    X(exit, sane_exit)                                                                             \
    X(get_devices, sane_get_devices)                                                               \
    X(open, sane_open)                                                                             \
    X(close, sane_close)                                                                           \
    X(get_option_descriptor, sane_get_option_descriptor)                                           \
    X(control_option, sane_control_option)                                                         \
    X(get_parameters, sane_get_parameters)                                                         \
    X(start, sane_start)                                                                           \
    X(read, sane_read)                                                                             \
    X(cancel, sane_cancel)                                                                         \
    X(strstatus, sane_strstatus)

struct TSaneLibrary {
    QUILLO_SANE_FUNCTIONS(QUILLO_RUN_TIME_MEMBER)

    // The table, libsane opened the first time; nullptr when it cannot be opened or lacks a
    // function (Error then says why).
    static const TSaneLibrary* Open(QString* Error = nullptr);
};

} // namespace quillo
