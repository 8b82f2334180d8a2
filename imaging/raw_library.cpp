// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/raw_library.h"

namespace quillo {

namespace {

// Fills the table of library functions once and shares it with later callers; the library static
// precedes the table because resolve reads it.
QUILLO_RUN_TIME_RESOLVER(resolve, TRawLibrary, QUILLO_RAW_FUNCTIONS)

} // namespace

const TRawLibrary* TRawLibrary::Open(QString* Error) {
    static TRunTimeLibrary library({{"raw_r", "20"}});
    static const TRawLibrary functions = resolve(library);
    return library.IfComplete(functions, Error);
}

} // namespace quillo
