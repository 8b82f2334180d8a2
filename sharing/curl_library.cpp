// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/curl_library.h"

#include "base/exception.h"
#include "base/run_time_library.h"

#include <QCoreApplication>

namespace quillo {

namespace {

QUILLO_RUN_TIME_RESOLVER(resolve, TCurlLibrary, QUILLO_CURL_FUNCTIONS)

} // namespace

const TCurlLibrary& TCurlLibrary::Open() {
    // Debian ships libcurl built on OpenSSL and on GnuTLS; both speak the same interface.
    static TRunTimeLibrary library({{"curl", "4"}, {"curl-gnutls", "4"}});
    static const TCurlLibrary functions = resolve(library);
    if (!library.IsComplete())
        throw Exception(QCoreApplication::translate(
                            "MailSending", "The mail library (libcurl) could not be loaded: %1")
                            .arg(library.Error()));
    return functions;
}

} // namespace quillo
