/*
 * Fills a table of SANE function pointers from a library opened at run time and hands it out only
 * when complete. The library and the table are function-local statics, so the first caller does
 * the work and later callers share the result.
 */
#include "capture/sane_library.h"

#include "base/run_time_library.h"

namespace quillo {

namespace {

TSaneLibrary resolve(TRunTimeLibrary& Library) {
    TSaneLibrary f{};
    Library.Resolve("sane_init", f.init);
    Library.Resolve("sane_exit", f.exit);
    Library.Resolve("sane_get_devices", f.get_devices);
    Library.Resolve("sane_open", f.open);
    Library.Resolve("sane_close", f.close);
    Library.Resolve("sane_get_option_descriptor", f.get_option_descriptor);
    Library.Resolve("sane_control_option", f.control_option);
    Library.Resolve("sane_get_parameters", f.get_parameters);
    Library.Resolve("sane_start", f.start);
    Library.Resolve("sane_read", f.read);
    Library.Resolve("sane_cancel", f.cancel);
    Library.Resolve("sane_strstatus", f.strstatus);
    return f;
}

} // namespace

const TSaneLibrary* TSaneLibrary::Open(QString* Error) {
    // Must come before the table, which is resolved from it; being static, it also outlives the
    // calls made through the pointers.
    static TRunTimeLibrary library({{"sane", 1}});
    static const TSaneLibrary functions = resolve(library);
    if (library.IsComplete()) return &functions;
    if (Error) *Error = library.Error();
    return nullptr;
}

} // namespace quillo
