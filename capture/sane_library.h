// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SANE functions the scanner code uses, from libsane opened on first use
// (base/run_time_library.h) rather than linked. Names follow SANE's without "sane_".
//
// Thread: Open may be called from any thread; the table is made once and never changes.
#include <QString>
#include <sane/sane.h>

namespace quillo {

struct TSaneLibrary {
    SANE_Status (*init)(SANE_Int*, SANE_Auth_Callback);
    void (*exit)();
    SANE_Status (*get_devices)(const SANE_Device***, SANE_Bool);
    SANE_Status (*open)(SANE_String_Const, SANE_Handle*);
    void (*close)(SANE_Handle);
    const SANE_Option_Descriptor* (*get_option_descriptor)(SANE_Handle, SANE_Int);
    SANE_Status (*control_option)(SANE_Handle, SANE_Int, SANE_Action, void*, SANE_Int*);
    SANE_Status (*get_parameters)(SANE_Handle, SANE_Parameters*);
    SANE_Status (*start)(SANE_Handle);
    SANE_Status (*read)(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*);
    void (*cancel)(SANE_Handle);
    SANE_String_Const (*strstatus)(SANE_Status);

    // The table, libsane opened the first time; nullptr when it cannot be opened or lacks a
    // function (Error then says why).
    static const TSaneLibrary* Open(QString* Error = nullptr);
};

} // namespace quillo
