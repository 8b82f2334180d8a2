#include "capture/sane_library.h"

#include "base/run_time_library.h"

namespace quillo {

namespace {

struct Loaded {
    TSaneLibrary Functions{};
    QString Error;
};

Loaded load() {
    static TRunTimeLibrary library({{"sane", 1}});
    Loaded l;
    TSaneLibrary& f = l.Functions;
    library.Resolve("sane_init", f.init);
    library.Resolve("sane_exit", f.exit);
    library.Resolve("sane_get_devices", f.get_devices);
    library.Resolve("sane_open", f.open);
    library.Resolve("sane_close", f.close);
    library.Resolve("sane_get_option_descriptor", f.get_option_descriptor);
    library.Resolve("sane_control_option", f.control_option);
    library.Resolve("sane_get_parameters", f.get_parameters);
    library.Resolve("sane_start", f.start);
    library.Resolve("sane_read", f.read);
    library.Resolve("sane_cancel", f.cancel);
    library.Resolve("sane_strstatus", f.strstatus);
    if (!library.IsComplete()) l.Error = library.Error();
    return l;
}

} // namespace

const TSaneLibrary* TSaneLibrary::Open(QString* Error) {
    static const Loaded loaded = load();
    if (loaded.Error.isEmpty()) return &loaded.Functions;
    if (Error) *Error = loaded.Error;
    return nullptr;
}

} // namespace quillo
