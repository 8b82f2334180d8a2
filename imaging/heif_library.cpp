// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/heif_library.h"

namespace quillo {

namespace {

QUILLO_RUN_TIME_RESOLVER(resolve, THeifLibrary, QUILLO_HEIF_FUNCTIONS)

} // namespace

const THeifLibrary* THeifLibrary::Open(QString* Error) {
    // Both statics are initialised once, even with concurrent callers; library comes first because
    // the table is resolved from it.
    static TRunTimeLibrary library({{"heif", "1"}});
    static const THeifLibrary functions = resolve(library);
    return library.IfComplete(functions, Error);
}

} // namespace quillo
