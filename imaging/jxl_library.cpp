// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/jxl_library.h"

namespace quillo {

namespace {

QUILLO_RUN_TIME_RESOLVER(resolve, TJxlLibrary, QUILLO_JXL_FUNCTIONS)

} // namespace

const TJxlLibrary* TJxlLibrary::Open(QString* Error) {
    // Function statics are initialised once, even with concurrent callers; library comes first
    // because resolve() looks the functions up in it.
    static TRunTimeLibrary library({{"jxl", "0.7"}});
    static const TJxlLibrary functions = resolve(library);
    return library.IfComplete(functions, Error);
}

} // namespace quillo
